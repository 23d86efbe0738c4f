// The address import as the user meets it (read and decode the CSV file, parse it, store every row in
// one write, bring the address list up to date), in paired rounds against two peers that import the
// same UTF-8 file into a table of the same columns of a fresh SQLite file:
// - the sqlite3 shell's ".import --csv" (a process per round, timed from outside);
// - Python: csv.reader and executemany in one transaction (timed inside Python).
// Sizes: 10,000 narrow rows (names, postcode, two address lines), 10,000 wide rows (every one of the
// 33 columns filled) and 100,000 narrow rows, the last into a book whose list was read and into one
// whose list was not read yet; the last also prints the peak memory of one import beside that of the
// Python peer, once holding its rows (as the address list holds the imported records) and once
// streaming them, each taken in a process of its own so that no memory an earlier round freed is
// reused.

#include "BenchMemory.h"
#include "BenchTiming.h"
#include "PythonPeer.h"

#include "GeneratedAddresses.h"

#include "KRAddressCSV.h"
#include "KRAddressCSVWriter.h"
#include "KRAddressDataManager.h"
#include "KRImportAddressBook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Whether the book's list was read before the import: open in the address list window, or not yet
// (an import from the empty-book question, before any list is shown).
enum class ListState { read, notRead };

// The whole import into a fresh store. A list that was read holds the imported records afterwards;
// one not read yet is left to its first read.
void importOnce(const QString& folder, const QString& csvPath, int expected, ListState list)
{
    QDir(folder).removeRecursively();
    KRAddressDataManager book(QUrl::fromLocalFile(folder));
    if (list == ListState::read)
        book.registeredAddressList();
    KRImportAddressBook import(csvPath);
    if (!import.load() || !book.registerAddressDataWithAddressInfoList(import.addressList())
        || (list == ListState::read && book.registeredAddressList().size() != expected))
        qFatal("import failed");
}

// The rows the store in the folder holds, read by a book of its own after the import was timed.
void checkStored(const QString& folder, int expected)
{
    KRAddressDataManager book(QUrl::fromLocalFile(folder));
    if (book.registeredAddressList().size() != expected)
        qFatal("the import stored %lld rows, not %d", qlonglong(book.registeredAddressList().size()), expected);
}

const char* nameOf(ListState list)
{
    return list == ListState::read ? "list read" : "list not read yet";
}

QString quotedColumns()
{
    QStringList quoted;
    for (const QString& header : KRAddressCSV::exportHeaders())
        quoted << QLatin1Char('"') + header + QLatin1Char('"');
    return quoted.join(QStringLiteral(", "));
}

double sqliteShellImport(const QString& databasePath, const QString& csvPath)
{
    QFile::remove(databasePath);
    const QString script = QStringLiteral("PRAGMA journal_mode = WAL;\nCREATE TABLE address (%1);\n.import --csv --skip 1 %2 address\n")
                               .arg(quotedColumns(), csvPath);
    QProcess shell;
    return secondsOf([&] {
        shell.start(QStringLiteral("sqlite3"), {databasePath});
        shell.write(script.toUtf8());
        shell.closeWriteChannel();
        if (!shell.waitForFinished(600000) || shell.exitCode() != 0)
            qFatal("sqlite3 .import failed: %s", shell.readAllStandardError().constData());
    });
}

const QString pythonImport = QStringLiteral(R"py(
import csv, os, sqlite3, sys
csv_path, db_path, columns = sys.argv[1], sys.argv[2], sys.argv[3]
# With a fourth argument "hold" the rows stay in memory after the run, as the address list keeps the
# records an import brings.
held = []
def run():
    if os.path.exists(db_path):
        os.remove(db_path)
    db = sqlite3.connect(db_path)
    db.execute("PRAGMA journal_mode = WAL")
    db.execute("CREATE TABLE address (%s)" % columns)
    with open(csv_path, encoding="utf-8", newline="") as f:
        rows = csv.reader(f)
        next(rows)
        if sys.argv[4:] == ["hold"]:
            rows = list(rows)
            held.append(rows)
        width = len(columns.split(","))
        with db:
            db.executemany("INSERT INTO address VALUES (%s)" % ",".join("?" * width), rows)
    db.close()
)py");

void compareImport(const QTemporaryDir& dir, const char* name, int count, bool wide, int rounds, ListState list)
{
    const QString csvPath = dir.filePath(QStringLiteral("import-%1-%2.csv").arg(count).arg(wide));
    if (!QFileInfo::exists(csvPath))
        writeFile(csvPath, KRAddressCSVWriter::csvText(generatedAddresses(count, wide)).toUtf8());
    const QString folder = dir.filePath(QStringLiteral("book"));
    PythonPeer python(pythonImport, {csvPath, dir.filePath(QStringLiteral("python.sqlite")), quotedColumns()});
    const auto project = [&] {
        const double seconds = secondsOf([&] { importOnce(folder, csvPath, count, list); });
        checkStored(folder, count);
        return seconds;
    };
    const QByteArray named = QByteArray(name) + ", " + nameOf(list);
    const QByteArray shellName = named + " (peer: sqlite3 .import)";
    printPaired(shellName.constData(), rounds,
                pairedRounds(rounds, project, [&] { return sqliteShellImport(dir.filePath(QStringLiteral("shell.sqlite")), csvPath); }));
    const QByteArray pythonName = named + " (peer: Python csv + executemany)";
    printPaired(pythonName.constData(), rounds, pairedRounds(rounds, project, [&] { return python.round(); }));
}

// How far one import of the file into the folder raises the resident memory of a new process of this
// program, in kilobytes; -1 when that fails.
long importPeakKilobytes(const QString& csvPath, const QString& folder, ListState list)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--import-peak"), csvPath, folder, QString::fromLatin1(nameOf(list))});
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return -1;
    bool ok = false;
    const long kilobytes = child.readAllStandardOutput().trimmed().toLong(&ok);
    return ok ? kilobytes : -1;
}

// The same for one run of the Python peer in a new python3, measured as peakGrowthKilobytesInProcess
// measures: the peak reset, then the peak above the resident memory before the run. Holding its rows,
// the peer ends with what the import ends with (the list of every record); streaming them, it keeps
// none.
long pythonImportPeakKilobytes(const QString& csvPath, const QString& databasePath, bool holdRows)
{
    const QString measured = pythonImport + QStringLiteral(R"py(
def _kilobytes(name):
    with open("/proc/self/status") as status:
        for line in status:
            if line.startswith(name + ":"):
                return int(line.split()[1])
with open("/proc/self/clear_refs", "w") as clear:
    clear.write("5")
_before = _kilobytes("VmRSS")
run()
print(_kilobytes("VmHWM") - _before)
)py");
    QProcess python;
    QStringList arguments{QStringLiteral("-c"), measured, csvPath, databasePath, quotedColumns()};
    if (holdRows)
        arguments << QStringLiteral("hold");
    python.start(QStringLiteral("python3"), arguments);
    if (!python.waitForFinished(600000) || python.exitCode() != 0)
        return -1;
    bool ok = false;
    const long kilobytes = python.readAllStandardOutput().trimmed().toLong(&ok);
    return ok ? kilobytes : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--import-peak") == 0) {
        const QString csvPath = QString::fromLocal8Bit(argv[2]);
        const ListState list = qstrcmp(argv[4], nameOf(ListState::read)) == 0 ? ListState::read : ListState::notRead;
        std::printf("%ld\n", BenchSupport::peakGrowthKilobytesInProcess([&] {
                        importOnce(QString::fromLocal8Bit(argv[3]), csvPath, 100000, list);
                    }));
        return 0;
    }
    QTemporaryDir dir;
    compareImport(dir, "address import 10,000 narrow rows", 10000, false, 5, ListState::read);
    compareImport(dir, "address import 10,000 wide rows", 10000, true, 5, ListState::read);
    for (const ListState list : {ListState::read, ListState::notRead})
        compareImport(dir, "address import 100,000 rows", 100000, false, 3, list);
    const QString largest = dir.filePath(QStringLiteral("import-100000-0.csv"));
    for (const ListState list : {ListState::read, ListState::notRead}) {
        const long peak = importPeakKilobytes(largest, dir.filePath(QStringLiteral("memory")), list);
        for (const bool holdRows : {true, false}) {
            const long peerPeak
                = pythonImportPeakKilobytes(largest, dir.filePath(QStringLiteral("python-memory.sqlite")), holdRows);
            std::printf("address import 100,000 rows, %s, peak memory growth (peer: Python csv + executemany, %s): "
                        "project %.1f MB, peer %.1f MB, ratio %.2f\n",
                        nameOf(list), holdRows ? "rows held as the list holds them" : "rows streamed", double(peak) / 1024,
                        double(peerPeak) / 1024, double(peak) / double(peerPeak));
        }
    }
    return 0;
}
