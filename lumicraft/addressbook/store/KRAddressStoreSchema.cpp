/*
 * Builds the store's SQL text from one set of column lists. The CREATE and INSERT statements both
 * walk columns(), so a table's layout and the order of its bound values stay the same. Names from
 * outside are matched against those lists and answered in the schema's own spelling, and create()
 * runs the statements in one transaction.
 */
#include "KRAddressStoreSchema.h"

#include "KRStoreRow.h"

#include <QSqlQuery>

namespace KRAddressStoreSchema {

namespace {

const QStringList fontColumns{QStringLiteral("fontName"), QStringLiteral("color"), QStringLiteral("colorCode")};

// Columns holding numbers; every other column holds text.
bool isIntegerColumn(const QString& column)
{
    return column == QLatin1String("printLog") || column == QLatin1String("show") || column == QLatin1String("colorCode");
}

// Joins the id and the typed columns; PostcodeData gives (id INTEGER PRIMARY KEY AUTOINCREMENT,
// "postcode" TEXT, "address" TEXT).
QString createStatement(const QString& table)
{
    QStringList definitions{QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (const QString& column : columns(table))
        definitions << QStringLiteral("\"%1\" %2").arg(column, isIntegerColumn(column) ? "INTEGER" : "TEXT");
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(table, definitions.join(QStringLiteral(", ")));
}

}  // namespace

const QStringList& tableNames()
{
    static const QStringList names{addressTable, senderTable, addressFontTable, senderFontTable, postcodeTable};
    return names;
}

const QStringList& columns(const QString& table)
{
    static const QStringList sender = KRStoreColumns::addressTextColumns() + QStringList{QStringLiteral("show")};
    static const QStringList postcode{QStringLiteral("postcode"), QStringLiteral("address")};
    static const QStringList none;
    if (table == addressTable)
        return KRStoreColumns::addressColumns();
    if (table == senderTable)
        return sender;
    if (table == addressFontTable || table == senderFontTable)
        return fontColumns;
    if (table == postcodeTable)
        return postcode;
    return none;
}

QString tableNamed(const QString& name)
{
    for (const QString& table : tableNames()) {
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    return QString();
}

// An unknown table has an empty column list, so it gives a null string as an unknown column does.
QString columnNamed(const QString& table, const QString& name)
{
    for (const QString& column : columns(table)) {
        if (column.compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    return QString();
}

// Each row takes one placeholder per column: PostcodeData with rowCount 2 ends in VALUES (?, ?),
// (?, ?), so four values must be bound, row after row.
QString insertStatement(const QString& table, int rowCount)
{
    const QStringList& attributes = columns(table);
    QStringList quoted;
    for (const QString& column : attributes)
        quoted << QLatin1Char('"') + column + QLatin1Char('"');
    const QString row = QLatin1Char('(') + QStringList(attributes.size(), QStringLiteral("?")).join(QStringLiteral(", "))
        + QLatin1Char(')');
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(table, quoted.join(QStringLiteral(", ")), QStringList(rowCount, row).join(QStringLiteral(", ")));
}

bool create(QSqlDatabase& database)
{
    if (!database.transaction())
        return false;
    QSqlQuery query(database);
    bool done = true;
    // Once a statement fails, done stays false and the short-circuit skips the rest.
    for (const QString& table : tableNames())
        done = done && query.exec(createStatement(table));
    done = done && query.exec(QStringLiteral("CREATE INDEX PostcodeData_postcode ON PostcodeData (postcode)"));
    // The version is written inside the transaction too, so a rollback takes it back together with
    // the tables.
    done = done && query.exec(QStringLiteral("PRAGMA user_version = %1").arg(currentVersion));
    query.finish();
    if (done && database.commit())
        return true;
    database.rollback();
    return false;
}

}  // namespace KRAddressStoreSchema
