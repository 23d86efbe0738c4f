#pragma once

#include <QString>

#include <optional>

// The identity string of a stored row ("addressbook://AddressData/p12"): its table and id. Parsed
// back to the id for a keyed lookup; the text itself never reaches a statement.
namespace KRAddressIdentity {

QString identityWithTable(const QString& table, qint64 id);
// The id when the text names a row of that table; none for any other text.
std::optional<qint64> idWithIdentity(const QString& identity, const QString& table);

}  // namespace KRAddressIdentity
