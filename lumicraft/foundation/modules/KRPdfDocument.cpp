#include "KRPdfDocument.h"

#include "KRModuleLoader.h"

std::unique_ptr<KRPdfDocument> KRPdfDocument::open(const QString& path)
{
    static const KRPdfReader* const reader = KRModuleLoader::load<KRPdfReader>("libLumicraftPdfReader.so");
    return reader ? reader->open(path) : nullptr;
}
