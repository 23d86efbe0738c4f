/*
 * Opens an SQLite address store in the way its folder allows and reads and writes its rows by
 * table and column name. open() picks the path: the store file, a conversion of the older XML
 * store, or a read-only view where the location cannot be written. Each object owns one named Qt
 * connection, which database() looks up again. Writes belong inside transaction(), which refuses a
 * read-only store; row reads go through rowsOfQuery(). noteDamageIn() affects both sides: once it
 * has found damage, reads give nothing and transactions are refused.
 */
#include "KRAddressStore.h"

#include "KRAddressStoreSchema.h"
#include "KRSqliteHandle.h"
#include "KRStoreInsertStatement.h"

#include "KRLocalization.h"
#include "KRPath.h"
#include "KRRunHome.h"
#include "KRUsersFolder.h"
#include "WNLog.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Primary SQLite result codes. Mask an error code with 0xff before comparing, since the driver may
// report an extended code.
constexpr int sqliteBusy = 5;
constexpr int sqliteLocked = 6;
constexpr int sqliteReadOnly = 8;
constexpr int sqliteCorrupt = 11;
constexpr int sqliteNotADatabase = 26;
const QFileDevice::Permissions ownerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QFileDevice::Permissions ownerOnlyFolder = ownerOnlyFile | QFileDevice::ExeOwner;

QString newConnectionName()
{
    // Qt replaces a connection when another is added under the same name, so every store needs its
    // own. The counter is atomic because stores may be opened on several threads.
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("KRAddressStore-%1").arg(counter.fetchAndAddRelaxed(1));
}

// The folder exists afterwards as a folder; a new one is made private to the user.
bool prepareFolder(const QString& folder)
{
    const QFileInfo info(folder);
    // An existing folder keeps its permissions here; tightenStoreModes() narrows them afterwards.
    // A plain file of that name makes the opening fail.
    if (info.exists())
        return info.isDir();
    if (!KRUsersFolder::make(folder))
        return false;
    return QFile::setPermissions(folder, ownerOnlyFolder);
}

// Whether this process may write there: false on a read-only file system or an immutable file,
// whoever runs it (the system's own check, which also holds for the superuser).
bool isWritable(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// A folder or plain file the user owns loses every access `mode` does not give; access it lacks stays
// lacking, so a store its owner made read-only stays read-only (and opens so). Anything else (another
// owner, a link, a location that cannot be changed) stays as it is.
void tightenOwnMode(const QString& path, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info
    {
    };
    // lstat() looks at a link itself and not at its target, so the type check below leaves links
    // alone. A missing file, such as a log not made yet, also ends here without a message.
    if (::lstat(name.constData(), &info) != 0 || info.st_uid != ::geteuid())
        return;
    if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode))
        return;
    const mode_t current = info.st_mode & 07777;
    // The AND can only take bits away: a file of mode 0644 with mask 0600 becomes 0600, while 0400
    // stays 0400 and does not gain write access.
    const mode_t narrowed = current & mode;
    if (narrowed != current && ::chmod(name.constData(), narrowed) != 0)
        WNLog::sharedObject().writeLog(QStringLiteral("W:The access of %1 could not be narrowed to its owner.").arg(path));
}

void tightenStoreModes(const QString& folder, const QString& storePath)
{
    tightenOwnMode(folder, 0700);
    for (const char* suffix : {"", "-wal", "-shm"})
        tightenOwnMode(storePath + QLatin1String(suffix), 0600);
}

KRAddressStore::Failure failureOf(const QSqlError& error)
{
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, which is reported as Busy.
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case sqliteBusy:
    case sqliteLocked: return KRAddressStore::Failure::Busy;
    case sqliteReadOnly: return KRAddressStore::Failure::ReadOnly;
    default: return KRAddressStore::Failure::Other;
    }
}

// An empty file private to the user, so that the store never exists with wider permissions.
bool createPrivateFile(const QString& path)
{
    QFile file(path);
    // NewOnly makes the open fail when the file exists, so a store already there is never
    // truncated.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    return file.setPermissions(ownerOnlyFile);
}

bool isDamageError(const QSqlError& error)
{
    const int code = error.nativeErrorCode().toInt() & 0xff;
    return code == sqliteCorrupt || code == sqliteNotADatabase;
}

// The write-ahead log beside the file holds frames not yet copied into it.
bool hasLogWithFrames(const QString& filePath)
{
    // QFileInfo gives size 0 for a missing file, so no log and an empty log both answer false.
    return QFileInfo(filePath + QStringLiteral("-wal")).size() > 0;
}

QString selectStatement(const QString& table)
{
    // The id comes first in the result, so schema column i is read at position i + 1;
    // rowsOfQuery() depends on this.
    QStringList quoted;
    for (const QString& column : KRAddressStoreSchema::columns(table))
        quoted << QLatin1Char('"') + column + QLatin1Char('"');
    return QStringLiteral("SELECT id, %1 FROM %2").arg(quoted.join(QStringLiteral(", ")), table);
}

void bindRow(QSqlQuery& query, const QString& table, const KRStoreRow& row)
{
    // Values are bound by position, so the statement's placeholders must stand in the order of
    // KRAddressStoreSchema::columns().
    const QStringList& columns = KRAddressStoreSchema::columns(table);
    for (int i = 0; i < columns.size(); ++i)
        query.bindValue(i, row.value(columns.at(i)));
}

}  // namespace

// Only notes the values; the functions that create a store add the Qt connection under this name
// themselves.
KRAddressStore::KRAddressStore(QString connectionName, QString filePath, bool readOnly)
    : mConnectionName(std::move(connectionName))
    , mFilePath(std::move(filePath))
    , mReadOnly(readOnly)
{
}

KRAddressStore::~KRAddressStore()
{
    {
        // The inner block ends the life of this handle before removeDatabase(), which needs a
        // connection nobody holds any more. The argument false keeps the lookup from opening the
        // connection again.
        QSqlDatabase db = QSqlDatabase::database(mConnectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(mConnectionName);
    // Only a store from openPrivateCopy() has a copy folder. It goes last, when the connection has
    // closed its files.
    if (!mCopyFolder.isEmpty())
        KRPath::removeDirectoryWithPath(mCopyFolder);
}

std::unique_ptr<KRAddressStore> KRAddressStore::open(const QString& folder)
{
    const QString storePath = QDir(folder).filePath(storeFileName);
    // A run that keeps another user's HOME (root after su or sudo) makes and changes nothing of that
    // user's; a user's own run that meets a folder another user left there says whose it is. A run
    // that has no home at all says why (the owner of the device standing for it is no cause).
    const QString homeLacked = KRRunHome::lackedHomeCause(folder);
    if (!homeLacked.isEmpty() || KRUsersFolder::belongsToAnotherUser(folder)) {
        const bool exists = QFileInfo::exists(folder);
        const QString owner = KRUsersFolder::ownerName(folder);
        WNLog::sharedObject().writeLog(
            !homeLacked.isEmpty()
                ? QStringLiteral("W:The address store folder %1 cannot be made: %2 The address book opens read-only.")
                      .arg(folder, homeLacked)
                : exists ? QStringLiteral("W:The address store folder %1 belongs to %2 and cannot be written; the address book "
                                          "opens read-only.")
                               .arg(folder, owner)
                         : QStringLiteral("W:The address store folder %1 was not made: the folder it would be made in belongs "
                                          "to %2; the address book opens read-only.")
                               .arg(folder, owner));
        // An empty path stands for "no store file here" and leads to an empty in-memory book, so
        // the caller still gets an object that can say why it is read-only.
        std::unique_ptr<KRAddressStore> store = openOnReadOnlyLocation(QFileInfo::exists(storePath) ? storePath : QString());
        if (store)
            store->mReadOnlyLocationReason = !homeLacked.isEmpty()
                ? homeLacked
                : KRLocalizedString(QStringLiteral("save_failed_folder_of_other_user"))
                      .arg(QDir::toNativeSeparators(KRUsersFolder::nearestExistingPath(folder)), owner);
        return store;
    }
    if (!prepareFolder(folder))
        return nullptr;
    // Runs before anything is opened, so that SQLite meets the files with their narrowed access.
    tightenStoreModes(folder, storePath);
    const bool exists = QFileInfo::exists(storePath);
    // A store file that exists already wins: importing the XML again would replace newer rows.
    if (QFileInfo::exists(QDir(folder).filePath(xmlStoreFileName)) && !exists)
        return importXMLStore(folder);
    if (!isWritable(folder) || (exists && !isWritable(storePath))) {
        WNLog::sharedObject().writeLog(
            QStringLiteral("W:The address store folder %1 cannot be written; the address book opens read-only.").arg(folder));
        return openOnReadOnlyLocation(exists ? storePath : QString());
    }
    if (!exists && !createPrivateFile(storePath))
        return nullptr;
    // openFile() sets this only when the switch to write-ahead logging fails. That case is tried
    // again read-only; any other failure gives no store.
    bool notWritable = false;
    std::unique_ptr<KRAddressStore> store = openFile(storePath, false, interfaceBusyTimeoutMilliseconds, &notWritable);
    return !store && notWritable ? openOnReadOnlyLocation(storePath) : std::move(store);
}

std::unique_ptr<KRAddressStore> KRAddressStore::openFile(const QString& filePath, bool readOnly, int busyTimeout,
                                                         bool* notWritable)
{
    std::unique_ptr<KRAddressStore> store(new KRAddressStore(newConnectionName(), filePath, readOnly));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), store->mConnectionName);
    db.setDatabaseName(filePath);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout);
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    // Qt applies connect options when the connection opens, so they have to be set before open().
    db.setConnectOptions(options);
    if (!db.open())
        return nullptr;
    QSqlQuery query(db);
    // SQLite does not read the file when it opens it, so this first statement is where a damaged
    // or foreign file shows. A damaged one is still returned as a store, which then reads as empty
    // and refuses writes; any other error gives none.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        store->noteDamageIn(query.lastError());
        return store->isDamaged() ? std::move(store) : nullptr;
    }
    const int version = query.value(0).toInt();
    // Ends the read, because the journal mode cannot be changed while a statement is still
    // running.
    query.finish();
    if (version > KRAddressStoreSchema::currentVersion) {
        // Written by a later version of the program: read, never changed.
        if (readOnly)
            return store;
        store.reset();
        // Goes one level deep at most: with readOnly set, the second call returns before any
        // statement that writes.
        return openFile(filePath, true, busyTimeout);
    }
    if (readOnly)
        return store;
    // With write-ahead logging, readers go on seeing the committed rows while another connection
    // writes. Setting the mode may write to the file, so it also shows here whether the file can
    // be changed.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL"))) {
        WNLog::sharedObject().writeLog(
            QStringLiteral("W:The address store %1 cannot be written: %2").arg(filePath, query.lastError().text()));
        if (notWritable)
            *notWritable = true;
        return nullptr;
    }
    query.finish();
    // A new empty file reports version 0, which is how the tables come to be made on first use.
    if (version == 0 && !KRAddressStoreSchema::create(db)) {
        WNLog::sharedObject().writeLog(
            QStringLiteral("E:The address store %1 could not be set up: %2").arg(filePath, db.lastError().text()));
        return nullptr;
    }
    return store;
}

std::unique_ptr<KRAddressStore> KRAddressStore::openOnReadOnlyLocation(const QString& filePath)
{
    // Nothing to read: an empty book that says why it cannot be written.
    std::unique_ptr<KRAddressStore> store;
    // Three cases: no file gives an empty book; a log with frames needs a private copy, as the
    // newest rows may be only in the log; otherwise the file itself is read in place.
    if (filePath.isEmpty())
        store = openInMemory({});
    else if (hasLogWithFrames(filePath))
        store = openPrivateCopy(filePath);
    else
        store.reset(new KRAddressStore(newConnectionName(), filePath, true));
    // Only the store built directly on the file still lacks a connection here; the in-memory store
    // and the private copy were opened by their own functions.
    if (store && !filePath.isEmpty() && store->mCopyFolder.isEmpty() && !store->openReadOnlyFile()) {
        WNLog::sharedObject().writeLog(QStringLiteral("E:The address store %1 could not be read.").arg(filePath));
        return nullptr;
    }
    if (store)
        store->mReadOnlyLocation = true;
    return store;
}

bool KRAddressStore::openReadOnlyFile()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mConnectionName);
    // Nothing here can change the file, so SQLite reads it without the lock and index files it
    // could not make beside it.
    db.setDatabaseName(QString::fromUtf8(QUrl::fromLocalFile(mFilePath).toEncoded()) + QStringLiteral("?mode=ro&immutable=1"));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    if (!db.open())
        return false;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("PRAGMA user_version")))
        return true;
    noteDamageIn(query.lastError());
    // Damage counts as opened, so the caller gets a store that answers with empty lists; any other
    // error counts as a failure.
    return mDamaged;
}

std::unique_ptr<KRAddressStore> KRAddressStore::openPrivateCopy(const QString& filePath)
{
    const QString folder = KRPath::makeUniqueTemporaryFolder(QStringLiteral("AddressStore"));
    if (folder.isEmpty())
        return nullptr;
    const QString copyPath = QDir(folder).filePath(storeFileName);
    std::unique_ptr<KRAddressStore> store;
    const QString logPath = QStringLiteral("-wal");
    // The log must lie beside the copy under the matching name, or SQLite would not find its
    // frames.
    if (QFile::copy(filePath, copyPath) && QFile::copy(filePath + logPath, copyPath + logPath)
        && QFile::setPermissions(copyPath, ownerOnlyFile) && QFile::setPermissions(copyPath + logPath, ownerOnlyFile))
        store = openFile(copyPath, false, interfaceBusyTimeoutMilliseconds);
    if (!store) {
        KRPath::removeDirectoryWithPath(folder);
        return nullptr;
    }
    store->mCopyFolder = folder;
    // Messages should name the user's own file and not the temporary one. The connection is not
    // affected, as it is already open on the copy.
    store->mFilePath = filePath;
    store->mReadOnly = true;
    return store;
}

void KRAddressStore::noteDamageIn(const QSqlError& error)
{
    // Errors of other kinds are ignored, and only the first damage is acted on and logged, so
    // callers may pass on the last error without checking it.
    if (!isDamageError(error) || mDamaged)
        return;
    mDamaged = true;
    mReadOnly = true;
    // The last connection to a file in WAL mode copies the log into the file when it closes: not
    // into a damaged one.
    if (sqlite3* connection = sqliteHandleOf(database()))
        sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    WNLog::sharedObject().writeLog(
        QStringLiteral("E:The address store %1 is damaged (%2); it is read no further and kept as it is.")
            .arg(mFilePath, error.text()));
}

QList<KRAddressStore::Row> KRAddressStore::rowsOfQuery(QSqlQuery& query, const QString& table)
{
    QList<Row> rows;
    if (mDamaged)
        return rows;
    query.setForwardOnly(true);
    if (!query.exec()) {
        noteDamageIn(query.lastError());
        return rows;
    }
    const QStringList& columns = KRAddressStoreSchema::columns(table);
    while (query.next()) {
        Row row;
        row.values.reserve(columns.size());
        row.id = query.value(0).toLongLong();
        for (int i = 0; i < columns.size(); ++i) {
            // A NULL column is left out of the row's values instead of being stored as an empty
            // entry.
            const QVariant value = query.value(i + 1);
            if (!value.isNull())
                row.values.insert(columns.at(i), value);
        }
        rows.append(row);
    }
    // next() returns false at the end of the rows and also on an error, so only the last error
    // tells whether the table was read to its end.
    noteDamageIn(query.lastError());
    // Part of a damaged table is no book to show or to write back.
    if (mDamaged)
        rows.clear();
    return rows;
}

std::unique_ptr<KRAddressStore> KRAddressStore::openExisting(const QString& filePath)
{
    // SQLite would create a missing file when opening for writing, so the check has to come first.
    // A store of a newer layout is still returned, but read-only.
    if (!QFileInfo(filePath).isFile())
        return nullptr;
    std::unique_ptr<KRAddressStore> store = openFile(filePath, false, busyTimeoutMilliseconds);
    return store && !store->isDamaged() ? std::move(store) : nullptr;
}

std::unique_ptr<KRAddressStore> KRAddressStore::importXMLStore(const QString& folder)
{
    const QString xmlPath = QDir(folder).filePath(xmlStoreFileName);
    const std::optional<KRAddressXMLStoreReader::Tables> tables = KRAddressXMLStoreReader::read(xmlPath);
    if (!tables) {
        WNLog::sharedObject().writeLog(
            QStringLiteral("E:The older address store %1 could not be read; it is kept.").arg(xmlPath));
        return nullptr;
    }
    const QString storePath = QDir(folder).filePath(storeFileName);
    const QString newPath = storePath + QStringLiteral(".new");
    // An interrupted conversion may have left this file behind, and createPrivateFile() refuses a
    // name that exists.
    QFile::remove(newPath);
    bool written = false;
    if (createPrivateFile(newPath)) {
        // The connection lives only in this block, so it is closed before the file is renamed.
        std::unique_ptr<KRAddressStore> fresh = openFile(newPath, false, busyTimeoutMilliseconds);
        written = fresh && fresh->insertTables(*tables);
        if (written) {
            // Back to a single file before the rename.
            QSqlQuery query(fresh->database());
            written = query.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        }
    }
    // The XML file is removed only once the new store has its final name. If the program stops
    // between the two steps, both files exist and open() takes the store file.
    if (written && QFile::rename(newPath, storePath)) {
        QFile::remove(xmlPath);
        return openFile(storePath, false, interfaceBusyTimeoutMilliseconds);
    }
    QFile::remove(newPath);
    WNLog::sharedObject().writeLog(
        QStringLiteral("E:The older address store %1 could not be converted; it serves this run read-only.").arg(xmlPath));
    // The XML file stays in place, so a later open() tries the conversion again.
    return openInMemory(*tables);
}

std::unique_ptr<KRAddressStore> KRAddressStore::openInMemory(const KRAddressXMLStoreReader::Tables& tables)
{
    // Starts out writable because insertTables() works through transaction(), which refuses a
    // read-only store. The flag is set once the rows are in.
    std::unique_ptr<KRAddressStore> store(new KRAddressStore(newConnectionName(), QString(), false));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), store->mConnectionName);
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open() || !KRAddressStoreSchema::create(db) || !store->insertTables(tables))
        return nullptr;
    store->mReadOnly = true;
    return store;
}

bool KRAddressStore::insertTables(const KRAddressXMLStoreReader::Tables& tables)
{
    // One transaction covers all tables, so a row that fails in the last table also undoes the
    // earlier ones.
    return transaction([&] {
        for (auto table = tables.begin(); table != tables.end(); ++table) {
            if (!insertRows(table.key(), table.value()))
                return false;
        }
        return true;
    });
}

QSqlDatabase KRAddressStore::database() const
{
    // Gives the connection without opening it. Qt allows its use only in the thread that created
    // it, so work on another thread needs a store of its own.
    return QSqlDatabase::database(mConnectionName, false);
}

bool KRAddressStore::transaction(const std::function<bool()>& work)
{
    mLastFailure = Failure::None;
    if (mReadOnly) {
        mLastFailure = Failure::ReadOnly;
        return false;
    }
    QSqlDatabase db = database();
    QSqlQuery begin(db);
    // IMMEDIATE takes the write lock at the start. Waiting for another writer, up to the busy
    // timeout, thus happens before any work is done and not halfway through it.
    const bool begun = begin.exec(QStringLiteral("BEGIN IMMEDIATE"));
    const QSqlError error = begin.lastError();
    begin.finish();
    if (!begun) {
        mLastFailure = failureOf(error);
        WNLog::sharedObject().writeLog(
            QStringLiteral("W:The address store %1 could not be written: %2").arg(mFilePath, error.text()));
        return false;
    }
    // A false from the work or a failed commit rolls everything back; mLastFailure then stays
    // None, since it is set only for a read-only store or a failed start.
    if (work() && db.commit())
        return true;
    db.rollback();
    return false;
}

QList<KRAddressStore::Row> KRAddressStore::rows(const QString& table)
{
    QSqlQuery query(database());
    query.prepare(selectStatement(table) + QStringLiteral(" ORDER BY id"));
    return rowsOfQuery(query, table);
}

std::optional<KRAddressStore::Row> KRAddressStore::firstRow(const QString& table)
{
    QSqlQuery query(database());
    query.prepare(selectStatement(table) + QStringLiteral(" ORDER BY id LIMIT 1"));
    const QList<Row> found = rowsOfQuery(query, table);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<KRAddressStore::Row> KRAddressStore::rowsWhere(const QString& table, const QString& column, const QVariant& value)
{
    QSqlQuery query(database());
    // The column name becomes part of the statement while the value is bound. A null value finds
    // nothing, because in SQL "= NULL" is not true for any row.
    query.prepare(selectStatement(table) + QStringLiteral(" WHERE \"%1\" = ? ORDER BY id").arg(column));
    query.addBindValue(value);
    return rowsOfQuery(query, table);
}

bool KRAddressStore::hasRows(const QString& table)
{
    QSqlQuery query(database());
    if (!mDamaged && query.exec(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(table)) && query.next())
        return true;
    // An empty table arrives here too; its error is no damage, so the call then changes nothing.
    noteDamageIn(query.lastError());
    return false;
}

std::optional<qint64> KRAddressStore::insertRow(const QString& table, const KRStoreRow& row)
{
    QSqlQuery query(database());
    if (!query.prepare(KRAddressStoreSchema::insertStatement(table)))
        return std::nullopt;
    bindRow(query, table, row);
    if (!query.exec())
        return std::nullopt;
    return query.lastInsertId().toLongLong();
}

bool KRAddressStore::insertRows(const QString& table, const QList<KRStoreRow>& rows)
{
    const QStringList& columns = KRAddressStoreSchema::columns(table);
    // Supplies the values in schema column order, the same order in which the rows are read and
    // updated.
    return insertRows(table, rows.size(), [&](qsizetype index, KRStoreValues& values) {
        for (const QString& column : columns)
            values.append(rows.at(index).value(column));
    });
}

bool KRAddressStore::insertRows(const QString& table, qsizetype count,
                                const std::function<void(qsizetype index, KRStoreValues& values)>& valuesAt,
                                const std::function<void(qsizetype index, qint64 id)>& inserted)
{
    // Rows go in by groups: the work SQLite does per statement (its end, the table's id counter) is
    // then done once a group.
    constexpr int rowsPerGroup = 64;
    KRStoreInsertStatement group(database(), table, rowsPerGroup);
    KRStoreInsertStatement single(database(), table, 1);
    if (!group.isPrepared() || !single.isPrepared())
        return false;
    KRStoreValues values;
    // 130 rows go in as two groups of 64 and then two single rows. A count of 0 inserts nothing
    // and returns true.
    for (qsizetype first = 0; first < count;) {
        const qsizetype rows = count - first >= rowsPerGroup ? rowsPerGroup : 1;
        values.clear();
        for (qsizetype index = first; index < first + rows; ++index)
            valuesAt(index, values);
        const std::optional<qint64> lastId = (rows == rowsPerGroup ? group : single).insert(values);
        // Groups inserted earlier are not undone here; that is left to the rollback of the
        // surrounding transaction().
        if (!lastId)
            return false;
        if (inserted) {
            for (qsizetype row = 0; row < rows; ++row)
                inserted(first + row, *lastId - (rows - 1) + row);
        }
        first += rows;
    }
    return true;
}

bool KRAddressStore::updateRow(const QString& table, qint64 id, const KRStoreRow& row)
{
    QStringList assignments;
    for (const QString& column : KRAddressStoreSchema::columns(table))
        assignments << QStringLiteral("\"%1\" = ?").arg(column);
    QSqlQuery query(database());
    query.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(table, assignments.join(QStringLiteral(", "))));
    bindRow(query, table, row);
    // The id's placeholder follows those of the columns: with three columns, they take positions 0
    // to 2 and the id takes 3.
    query.bindValue(int(KRAddressStoreSchema::columns(table).size()), id);
    // True means the statement ran, even when no row has this id. A column absent from the given
    // row is assigned as well, so pass a complete row.
    return query.exec();
}

bool KRAddressStore::deleteRow(const QString& table, qint64 id)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table));
    query.addBindValue(id);
    // Deleting an id that does not exist also counts as success.
    return query.exec();
}

bool KRAddressStore::deleteAllRows(const QString& table)
{
    QSqlQuery query(database());
    // Starts no transaction of its own. To replace a table's contents, run this and the inserts in
    // one transaction(), or other connections may see the table empty in between.
    return query.exec(QStringLiteral("DELETE FROM %1").arg(table));
}
