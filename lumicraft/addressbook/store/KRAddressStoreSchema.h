#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The tables of the address store: one per entity, named as the entities, one column per attribute
// (NULL = absent) besides "id INTEGER PRIMARY KEY AUTOINCREMENT", so an id is never given again after
// a delete. The layout version is kept in PRAGMA user_version.
namespace KRAddressStoreSchema {

inline constexpr int currentVersion = 1;

inline const QString addressTable = QStringLiteral("AddressData");
inline const QString senderTable = QStringLiteral("SenderData");
inline const QString addressFontTable = QStringLiteral("AddressFontData");
inline const QString senderFontTable = QStringLiteral("SenderFontData");
inline const QString postcodeTable = QStringLiteral("PostcodeData");

// The five tables.
const QStringList& tableNames();
// The attribute columns of a table, without "id"; empty for an unknown name.
const QStringList& columns(const QString& table);
// The table of that name compared without case, or a null string.
QString tableNamed(const QString& name);
// The column of the table of that name compared without case, or a null string.
QString columnNamed(const QString& table, const QString& name);

// "INSERT INTO table (columns) VALUES (?, ...), ..." of every attribute column in order, for that
// many rows.
QString insertStatement(const QString& table, int rowCount = 1);

// Creates the tables and the postcode index in an empty database and sets the version, in one
// transaction; false (and nothing created) on failure.
bool create(QSqlDatabase& database);

}  // namespace KRAddressStoreSchema
