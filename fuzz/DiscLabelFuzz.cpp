// An older disc-label document: open it from a file as the import does, and load its sheet.
#include "FuzzInputFile.h"
#include "KRDiscora2File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const auto document = KRDiscora2File::initWithFilePath(writeFuzzInput(QStringLiteral("document.discora2"), data, size)))
        document->load();
    return 0;
}
