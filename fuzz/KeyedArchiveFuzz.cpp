// A keyed archive: decode its root with a few classes allowed, and archive the result again.
#include "KRKeyedArchiver.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QSet<QString> allowed{QStringLiteral("KRSettings"), QStringLiteral("KRRoot"), QStringLiteral("MSheetSpec")};
    const auto root = KRKeyedArchiver::rootObject(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), allowed);
    if (root)
        KRKeyedArchiver::archivedData(*root);
    return 0;
}
