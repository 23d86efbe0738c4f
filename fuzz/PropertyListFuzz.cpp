// Property-list data of any form: read it, and write what was read back in both forms.
#include "WNPropertyListSerialization.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QVariant tree
        = WNPropertyListSerialization::propertyListWithData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (tree.isValid()) {
        for (auto format : {WNPropertyListSerialization::Format::Xml, WNPropertyListSerialization::Format::Binary}) {
            const QByteArray written = WNPropertyListSerialization::dataWithPropertyList(tree, format);
            if (!written.isEmpty())
                WNPropertyListSerialization::propertyListWithData(written);
        }
    }
    return 0;
}
