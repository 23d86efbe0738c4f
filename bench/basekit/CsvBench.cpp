// CSV reading against Python's csv module on the same file, in paired rounds: 10,000 rows of 33
// columns like an address export (Japanese text, empty fields, quoted fields holding commas, doubled
// quotation marks and line breaks), read from the UTF-8 file into rows of field strings.

#include "BenchTiming.h"
#include "PythonPeer.h"

#include "WNCSVParser.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int rowCount = 10000;
constexpr int columnCount = 33;

QByteArray csvText()
{
    QString text;
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            if (column > 0)
                text += u',';
            switch ((row + column) % 6) {
            case 0: text += QStringLiteral("髙橋%1").arg(row); break;
            case 1: text += QStringLiteral("\"㈱ヴァルテ, 本社\""); break;
            case 2: break;
            case 3: text += QStringLiteral("東京都千代田区千代田%1-%2").arg(row % 9).arg(column); break;
            case 4: text += QStringLiteral("\"say \"\"hi\"\"\nnext line\""); break;
            default: text += QString::number(1000000 + row); break;
            }
        }
        text += u'\n';
    }
    return text.toUtf8();
}

}  // namespace

int main()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.csv"));
    QFile file(path);
    const QByteArray bytes = csvText();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    file.close();

    PythonPeer python(QStringLiteral(R"py(
import csv, sys
def run():
    with open(sys.argv[1], encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    if len(rows) != 10000:
        raise SystemExit("python read %d rows" % len(rows))
)py"),
                      {path});
    constexpr int rounds = 15;
    const auto ours = [&] {
        return secondsOf([&] {
            QFile input(path);
            if (!input.open(QIODevice::ReadOnly))
                qFatal("cannot read %s", qPrintable(path));
            const std::optional<QList<QStringList>> rows = WNCSVParser(QString::fromUtf8(input.readAll())).csvArray();
            if (!rows || rows->size() != rowCount)
                qFatal("our reader refused the text");
        });
    };
    printPaired("csv read, 10,000 rows of 33 columns (peer: Python csv)", rounds,
                pairedRounds(rounds, ours, [&] { return python.round(); }));
    return 0;
}
