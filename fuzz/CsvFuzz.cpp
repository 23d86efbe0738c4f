// Comma-separated text as UTF-8.
#include "WNCSVParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Bytes that are not UTF-8 become U+FFFD here, so any input reaches the parser.
    WNCSVParser parser(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    parser.csvArray();
    return 0;
}
