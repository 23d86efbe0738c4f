// JSON text as UTF-8: read it whole, and as a dictionary and an array.
#include "WNJSONDeserialization.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    WNJSONDeserialization reader;
    reader.objectWithJSONString(text);
    reader.dictionaryWithJSONString(text);
    reader.arrayWithJSONString(text);
    return 0;
}
