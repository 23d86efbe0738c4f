// JSON text as UTF-8: read it whole from the bytes and from the decoded text, and as a dictionary
// and an array.
#include "WNJSONDeserialization.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    WNJSONDeserialization reader;
    // Both entries read the same text alike.
    if (reader.objectWithJSONData(bytes) != reader.objectWithJSONString(text))
        __builtin_trap();
    reader.dictionaryWithJSONString(text);
    reader.arrayWithJSONString(text);
    return 0;
}
