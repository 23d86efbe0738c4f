// PPD text: open it and ask for what the printer interface reads from it.
#include "CMorvanePPDFileType.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMorvanePPDFileType file;
    if (file.setPPDData(std::string(reinterpret_cast<const char*>(data), size)) != 0)
        return 0;
    file.attributesForKeyword("cupsICCProfile");
    file.attributeForKeywordAndSpecifier("cupsICCProfile", "RGB..720dpi");
    file.pageSizeCount();
    return 0;
}
