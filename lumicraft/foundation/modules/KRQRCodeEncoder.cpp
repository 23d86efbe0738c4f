#include "KRQRCodeEncoder.h"

#include "KRModuleLoader.h"

const KRQRCodeEncoder* KRQRCodeEncoder::shared()
{
    static const KRQRCodeEncoder* const encoder = KRModuleLoader::load<KRQRCodeEncoder>("libLumicraftQRCode.so");
    return encoder;
}
