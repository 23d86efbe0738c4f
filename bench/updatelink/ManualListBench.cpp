// Reads the manuals' update text of 5,000 to 50,000 records (one in ten a duplicate under the
// device-ID rule) and prints the time per size, and how it grows from one size to the next beside
// what n log n growth would be.
#include "BenchTiming.h"
#include "WNCenUsersManual.h"

#include <QCoreApplication>

namespace {

QString updateText(int records)
{
    QString text;
    for (int index = 0; index < records; ++index) {
        // Every tenth record names the model before it again, with the maker prefix.
        const QString name = index % 10 == 9 ? QStringLiteral("VARNEL PX-%1").arg(index - 1) : QStringLiteral("PX-%1").arg(index);
        text += QStringLiteral("\n[%1;MacI10]\nDriverVersion=1.%2\nScannerDriver=DIR:Manuals/PX-%2\n").arg(name).arg(index);
    }
    return text + QLatin1Char('\n');
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    measureGrowth("manual list", {5000, 10000, 20000, 50000}, [](int records) {
        const QString text = updateText(records);
        qsizetype admitted = 0;
        const double milliseconds = medianMilliseconds(3, [&] {
            const auto manuals = WNCenUsersManual::initWithDataString(text);
            admitted = manuals ? manuals->count() : 0;
        });
        if (admitted != records - records / 10)
            qFatal("admitted %lld of %d records", static_cast<long long>(admitted), records);
        return milliseconds;
    });
    return 0;
}
