// Address book timings against the bare operations beneath them (the import has a program of its
// own, AddressImportBench):
// - rebuilding the postcode table from a 124,000-row CP932 postcode list against the same bare insert;
// - exporting 10,000 addresses against Python's csv writer on the same rows.
// Each figure is the best of three runs.

#include "BenchTiming.h"
#include "GeneratedAddresses.h"
#include "KRAddressCSVWriter.h"
#include "KRAddressDataManager.h"
#include "KRAddressStoreSchema.h"
#include "KRPostcodeData.h"
#include "KRPostcodeTable.h"

#include "WNCSVParser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Runs two independent benchmarks one after the other in a shared temporary directory. Each builds
// its input untimed, takes the best project time through bestSeconds, obtains a second time for
// the bare work and prints both with their ratio. The postcode peer runs in this process on rows
// converted beforehand, while the export peer is a python3 child that times itself. That child is
// fed the rows the project just exported, so the export has to come first.
constexpr int addressCount = 10000;
constexpr int postcodeCount = 124000;
// The Python script in benchExport repeats its loop with a literal 3 of its own, so a change here
// must be made there too.
constexpr int runs = 3;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The bare operation: the rows inserted through the C API with one prepared statement.
void bareInsert(const QString& path, const QString& table, const QList<QStringList>& rows)
{
    // Each run starts without a table; with the old file left in place, CREATE TABLE would fail
    // and the rows would pile up.
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        qFatal("sqlite3_open failed");
    // Values are bound by position, so each row must list its values in the order of these
    // columns.
    const QStringList& columns = KRAddressStoreSchema::columns(table);
    QStringList quoted;
    for (const QString& column : columns)
        quoted << QLatin1Char('"') + column + QLatin1Char('"');
    const QByteArray create = QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY AUTOINCREMENT, %2)")
                                  .arg(table, quoted.join(QStringLiteral(", ")))
                                  .toUtf8();
    sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr);
    // The index exists before the first row, so the measured time includes keeping it up to date
    // on every insert.
    if (table == KRAddressStoreSchema::postcodeTable)
        sqlite3_exec(db, "CREATE INDEX PostcodeData_postcode ON PostcodeData (postcode)", nullptr, nullptr, nullptr);
    // The id column is left out, so SQLite assigns it. Three columns would give the placeholders
    // "?, ?, ?".
    const QByteArray insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(table, quoted.join(QStringLiteral(", ")),
                                       QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")))
                                  .toUtf8();
    sqlite3_stmt* statement = nullptr;
    // One transaction spans all rows; otherwise each insert would commit by itself and the commits
    // would dominate the time.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, insert.constData(), -1, &statement, nullptr);
    for (const QStringList& row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            const QByteArray value = row.at(i).toUtf8();
            // SQLite numbers parameters from 1. SQLITE_TRANSIENT makes it copy the text, which is
            // needed because value is destroyed before the statement is stepped.
            sqlite3_bind_text(statement, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(statement) != SQLITE_DONE)
            qFatal("bare insert failed");
        // A stepped statement must be reset before new values can be bound to it.
        sqlite3_reset(statement);
    }
    // sqlite3_close refuses a connection that still has an unfinalized statement.
    sqlite3_finalize(statement);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void benchPostcodes(const QTemporaryDir& dir)
{
    QString text;
    QList<QStringList> rows;
    for (int i = 0; i < postcodeCount; ++i) {
        // Steps of 7 keep the codes distinct and seven digits long: the first is 1000000, the last
        // 1000000 + 123999 * 7 = 1867993.
        const QString postcode = QStringLiteral("%1").arg(1000000 + i * 7, 7, 10, QLatin1Char('0'));
        const QString town = i % 10 == 0 ? QStringLiteral("以下に掲載がない場合") : QStringLiteral("千代田%1丁目").arg(i % 50);
        text += QStringLiteral(
                    "13101,\"100  \",\"%1\",\"ﾄｳｷｮｳﾄ\",\"ﾁﾖﾀﾞｸ\",\"ﾁﾖﾀﾞ\",\"東京都\",\"千代田区\",\"%2\",0,0,0,0,0,0\r\n")
                    .arg(postcode, town);
        // The filled positions 2, 6, 7 and 8 match the fields of the CSV line above. Building the
        // entry here keeps that conversion out of the bare time.
        const KRPostcodeData entry = KRPostcodeData::initWithCSVInfo(
            {"", "", postcode, "", "", "", QStringLiteral("東京都"), QStringLiteral("千代田区"), town});
        rows << QStringList{entry.postcode(), entry.address()};
    }
    const QString csvPath = dir.filePath(QStringLiteral("PostcodeList.CSV"));
    writeFile(csvPath, QStringEncoder("windows-31j").encode(text));
    KRAddressDataManager book(QUrl::fromLocalFile(dir.filePath(QStringLiteral("postcodes"))));
    if (!book.hasStore())
        qFatal("no store");
    // This path lies inside the folder given to the book above, so the two must change together.
    const QString storePath = dir.filePath(QStringLiteral("postcodes/LumicraftSQLite.storedata"));
    // Nothing is cleared between runs: each later rebuild meets the store the previous one left.
    const double project = bestSeconds(
        runs, [] {},
        [&] {
            if (!KRPostcodeTable::rebuild(storePath, csvPath))
                qFatal("rebuild failed");
        });
    const double bare = bestSeconds(
        runs, [] {},
        [&] { bareInsert(dir.filePath(QStringLiteral("bare-postcode.sqlite")), KRAddressStoreSchema::postcodeTable, rows); });
    printComparisonSeconds("postcode rebuild 124,000 CP932 rows", project, bare);
}

void benchExport(const QTemporaryDir& dir)
{
    const QList<KRAddressDataInfo> addresses = generatedAddresses(addressCount, true);
    const QString path = dir.filePath(QStringLiteral("export.csv"));
    const double project = bestSeconds(
        runs, [] {},
        [&] {
            if (!KRAddressCSVWriter::writeAddressList(path, addresses))
                qFatal("export failed");
        });
    // The same rows for Python's csv writer, read back from the export.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const std::optional<QList<QStringList>> rows = WNCSVParser(QString::fromUtf8(file.readAll())).csvArray();
    QJsonArray json;
    // Each row becomes a nested array, giving [["a","b"],["c","d"]] for two rows of two fields.
    for (const QStringList& row : *rows)
        json.append(QJsonArray::fromStringList(row));
    const QString rowsPath = dir.filePath(QStringLiteral("rows.json"));
    writeFile(rowsPath, QJsonDocument(json).toJson(QJsonDocument::Compact));
    QProcess python;
    // The clock starts inside Python after the JSON is loaded, so neither interpreter start-up nor
    // loading counts; opening and closing the output file does.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"), QStringLiteral(R"py(
import csv, json, sys, time
rows = json.load(open(sys.argv[1], encoding="utf-8"))
best = 1e9
for run in range(3):
    start = time.perf_counter()
    with open(sys.argv[2], "w", encoding="utf-8", newline="") as f:
        csv.writer(f, lineterminator="\n").writerows(rows)
    best = min(best, time.perf_counter() - start)
print(best)
)py"),
                  rowsPath, dir.filePath(QStringLiteral("python.csv"))});
    python.waitForFinished(120000);
    const double bare = QString::fromUtf8(python.readAllStandardOutput()).trimmed().toDouble();
    printComparisonSeconds("address export 10,000 rows (bare: Python csv writer)", project, bare);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The directory and all files in it are deleted when main returns; qFatal aborts without
    // running that destructor.
    QTemporaryDir dir;
    benchPostcodes(dir);
    benchExport(dir);
    return 0;
}
