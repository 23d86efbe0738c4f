#pragma once

#include "KRStoreRow.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringEncoder>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// The INSERT of a number of rows of every attribute column of a table, prepared once on the SQLite
// connection under an open QSqlDatabase and run once per group of rows: the texts are written as
// UTF-8 into one buffer kept from run to run and bound from there, so that neither side allocates
// per value. Meant for many rows inside one transaction of that connection; finalised when
// destroyed, so it must not outlive the connection.
//
//     KRStoreInsertStatement insert(store.database(), table, 1);
//     for (...) { values.clear(); record.appendAddressValues(values); id = insert.insert(values); }
class KRStoreInsertStatement
{
public:
    // Prepares the statement for rowCount rows; isPrepared() tells whether that worked.
    KRStoreInsertStatement(const QSqlDatabase& database, const QString& table, int rowCount);
    ~KRStoreInsertStatement();
    KRStoreInsertStatement(const KRStoreInsertStatement&) = delete;
    KRStoreInsertStatement& operator=(const KRStoreInsertStatement&) = delete;

    bool isPrepared() const { return mStatement != nullptr; }

    // Inserts the rows of the values (I), row after row in the order of the table's columns: a null
    // value or a null string is NULL, a string text, anything else an integer. The id of the last
    // new row, or none; the rows before it have the ids just below it (the table's ids only grow).
    std::optional<qint64> insert(const KRStoreValues& values);

private:
    // Binds the value; a text is written to utf8 (IO), which moves past it.
    bool bind(int place, const QVariant& value, char*& utf8);

    sqlite3* mConnection = nullptr;
    sqlite3_stmt* mStatement = nullptr;
    int mValueCount = 0;
    QStringEncoder mEncoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    QByteArray mUtf8;
};
