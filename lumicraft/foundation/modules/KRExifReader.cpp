#include "KRExifReader.h"

#include "KRModuleLoader.h"

const KRExifReader* KRExifReader::shared()
{
    static const KRExifReader* const reader = KRModuleLoader::load<KRExifReader>("libLumicraftPhotoMetadata.so");
    return reader;
}
