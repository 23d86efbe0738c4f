/*
 * Opens documents through a reader that is loaded once; a failed load is remembered, so later
 * calls answer null too.
 */
#include "KRPdfDocument.h"

#include "WNModuleLoader.h"

std::unique_ptr<KRPdfDocument> KRPdfDocument::open(const QString& path)
{
    static const KRPdfReader* const reader = WNModuleLoader::load<KRPdfReader>("libLumicraftPdfReader.so");
    return reader ? reader->open(path) : nullptr;
}
