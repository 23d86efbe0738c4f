/*
 * Asks for the metadata module once and keeps the answer, null included, for later calls.
 */
#include "KRExifReader.h"

#include "WNModuleLoader.h"

const KRExifReader* KRExifReader::shared()
{
    static const KRExifReader* const reader = WNModuleLoader::load<KRExifReader>("libLumicraftPhotoMetadata.so");
    return reader;
}
