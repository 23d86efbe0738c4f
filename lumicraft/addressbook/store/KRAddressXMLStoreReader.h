#pragma once

#include "KRStoreRow.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// Reader of the older XML form of the address store ("Lumicraft.storedata"): a "database" element
// holding "object" elements whose "type" names the entity, each holding "attribute" elements whose
// "name" names the attribute and whose text is its value. Entity and attribute names are compared
// without case; unknown entities, attributes and elements are skipped. Rows keep file order.
class KRAddressXMLStoreReader
{
public:
    using Tables = QHash<QString, QList<KRStoreRow>>;  // table name → rows

    // The rows per table; none when the file is not a regular file of at most 256 MB, cannot be
    // read, is not well-formed XML or has no
    // "database" root element, or nests elements inside a value deeper than any older program did.
    static std::optional<Tables> read(const QString& path);
};
