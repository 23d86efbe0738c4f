#pragma once

#include "KRAddressXMLStoreReader.h"
#include "KRStoreRow.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QSqlError;
class QSqlQuery;

// One open connection to the address store file "LumicraftSQLite.storedata" of a folder: opening
// (folder 0700, file 0600; wider modes of the user's own are narrowed to that, narrower ones kept;
// WAL; the tables made on first use; read-only where the folder or file cannot be written, reading a
// private copy of the file and its write-ahead log when the log holds rows; read-only and never
// changed when SQLite finds the file damaged), the one-time import of an older XML store, and row
// access with bound values only. Table and column names come from the schema, never from outside
// text. Used on the thread that opened it.
class KRAddressStore
{
public:
    struct Row
    {
        qint64 id = 0;
        KRStoreRow values;
    };

    static inline const QString storeFileName = QStringLiteral("LumicraftSQLite.storedata");
    static inline const QString xmlStoreFileName = QStringLiteral("Lumicraft.storedata");

    // Opens the store in the folder, creating the folder when missing; none when the folder path is
    // not a folder or cannot be made, or the store cannot be opened. An XML store in the folder is
    // imported into a new store file, then removed; when it does not read there is no store, and
    // when the new file cannot be written the XML rows serve this run read-only.
    static std::unique_ptr<KRAddressStore> open(const QString& folder);
    // A further connection to an existing store file, for the thread that calls it; none when the
    // file does not open.
    static std::unique_ptr<KRAddressStore> openExisting(const QString& filePath);
    ~KRAddressStore();
    KRAddressStore(const KRAddressStore&) = delete;
    KRAddressStore& operator=(const KRAddressStore&) = delete;

    // Why the last transaction() was refused before its work ran.
    enum class Failure {
        None,
        Busy,      // another connection held the write lock past the busy timeout
        ReadOnly,  // the store cannot be written
        Other,
    };

    // How long a write waits for another connection's write lock: a connection of a worker thread
    // waits long, the interface thread's own connection (open()) only briefly, then answers Busy.
    static constexpr int busyTimeoutMilliseconds = 10000;
    static constexpr int interfaceBusyTimeoutMilliseconds = 25;

    // Every write answers false on a read-only store (a newer layout, an XML store kept this run, or
    // a folder or file that cannot be written).
    bool isReadOnly() const { return mReadOnly; }
    // Read-only because the folder or the file cannot be written (a read-only file system, say).
    bool isOnReadOnlyLocation() const { return mReadOnlyLocation; }
    // Why, for the user, when the store's folder (or, not made, the nearest folder above it) is
    // another user's: that folder and its owner, named; empty otherwise.
    const QString& readOnlyLocationReason() const { return mReadOnlyLocationReason; }
    // SQLite found the file damaged, on opening it or on a later read: no rows are read and the file
    // is never written (it is kept as it is, for the user to recover).
    bool isDamaged() const { return mDamaged; }
    Failure lastFailure() const { return mLastFailure; }
    const QString& filePath() const { return mFilePath; }

    // Runs the work in one transaction holding the write lock from its start: committed when it
    // answers true, rolled back otherwise; lastFailure() tells why it could not start.
    bool transaction(const std::function<bool()>& work);

    // Rows of a table in id order (the store's order); empty when the read fails, and empty with
    // isDamaged() when it meets a damaged file.
    QList<Row> rows(const QString& table);
    // The row of lowest id; none when the table is empty or the read fails.
    std::optional<Row> firstRow(const QString& table);
    // The rows whose column equals the value exactly, in id order.
    QList<Row> rowsWhere(const QString& table, const QString& column, const QVariant& value);
    // Whether the table has a row.
    bool hasRows(const QString& table);

    // Writes inside a transaction(): the new row's id, or none.
    std::optional<qint64> insertRow(const QString& table, const KRStoreRow& row);
    // Inserts the rows in order, in groups through statements prepared once; false at the first
    // failure.
    bool insertRows(const QString& table, const QList<KRStoreRow>& rows);
    // The same for count rows whose values valuesAt(index, values) appends, the table's columns in
    // order (KRAddressStoreSchema::columns), just before the group of the row goes in; values is
    // emptied before each group. inserted, when given, learns each row's new id.
    bool insertRows(const QString& table, qsizetype count,
                    const std::function<void(qsizetype index, KRStoreValues& values)>& valuesAt,
                    const std::function<void(qsizetype index, qint64 id)>& inserted = {});
    // Overwrites every column of the row of that id; true also when no row has the id.
    bool updateRow(const QString& table, qint64 id, const KRStoreRow& row);
    bool deleteRow(const QString& table, qint64 id);
    bool deleteAllRows(const QString& table);

    QSqlDatabase database() const;

private:
    KRAddressStore(QString connectionName, QString filePath, bool readOnly);
    // `notWritable`, when given, is set when the file opened but cannot be written.
    static std::unique_ptr<KRAddressStore> openFile(const QString& filePath, bool readOnly, int busyTimeout,
                                                    bool* notWritable = nullptr);
    // The file read-only, or an empty book when the path is empty; marked as on a read-only location.
    static std::unique_ptr<KRAddressStore> openOnReadOnlyLocation(const QString& filePath);
    bool openReadOnlyFile();
    // A copy of the file and its write-ahead log in a private folder, opened read-only: SQLite can
    // read the log only where it can make the log's index file.
    static std::unique_ptr<KRAddressStore> openPrivateCopy(const QString& filePath);
    // Marks the store damaged (and so read-only) when the error is SQLite's word for a damaged file.
    void noteDamageIn(const QSqlError& error);
    QList<Row> rowsOfQuery(QSqlQuery& query, const QString& table);
    static std::unique_ptr<KRAddressStore> importXMLStore(const QString& folder);
    static std::unique_ptr<KRAddressStore> openInMemory(const KRAddressXMLStoreReader::Tables& tables);
    bool insertTables(const KRAddressXMLStoreReader::Tables& tables);

    QString mConnectionName;
    QString mFilePath;
    bool mReadOnly = false;
    bool mReadOnlyLocation = false;
    QString mReadOnlyLocationReason;
    bool mDamaged = false;
    // The private folder of a copy read in place of the file (openPrivateCopy), removed on closing.
    QString mCopyFolder;
    Failure mLastFailure = Failure::None;
};
