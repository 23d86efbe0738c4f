/*
 * Asks for the QR module once and keeps the answer, null included, for later calls.
 */
#include "KRQRCodeEncoder.h"

#include "WNModuleLoader.h"

const KRQRCodeEncoder* KRQRCodeEncoder::shared()
{
    static const KRQRCodeEncoder* const encoder = WNModuleLoader::load<KRQRCodeEncoder>("libLumicraftQRCode.so");
    return encoder;
}
