#pragma once

#include "KRStoreRow.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringEncoder>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// The INSERT of every attribute column of a table, prepared once on the SQLite connection under an
// open QSqlDatabase and run once per row: the texts of a row are written as UTF-8 into one buffer
// kept from row to row and bound from there, so that neither side allocates per value. Meant for
// many rows inside one transaction of that connection; finalised when destroyed, so it must not
// outlive the connection.
//
//     KRStoreInsertStatement insert(store.database(), table);
//     for (...) { values.clear(); record.appendAddressValues(values); id = insert.insert(values); }
class KRStoreInsertStatement
{
public:
    // Prepares the statement; isPrepared() tells whether that worked.
    KRStoreInsertStatement(const QSqlDatabase& database, const QString& table);
    ~KRStoreInsertStatement();
    KRStoreInsertStatement(const KRStoreInsertStatement&) = delete;
    KRStoreInsertStatement& operator=(const KRStoreInsertStatement&) = delete;

    bool isPrepared() const { return mStatement != nullptr; }

    // Inserts one row of the values (I), in the order of the table's columns: a null value or a
    // null string is NULL, a string text, anything else an integer. The new row's id, or none.
    std::optional<qint64> insert(const KRStoreValues& values);

private:
    // Binds the value; a text is written to utf8 (IO), which moves past it.
    bool bind(int place, const QVariant& value, char*& utf8);

    sqlite3* mConnection = nullptr;
    sqlite3_stmt* mStatement = nullptr;
    int mColumnCount = 0;
    QStringEncoder mEncoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    QByteArray mUtf8;
};
