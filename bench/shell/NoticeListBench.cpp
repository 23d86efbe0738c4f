// The notices' local list as a user's file may hold it: n entries over n/6 countries, read, then a
// notice recorded n times (each drops the first entry of its country and appends itself), then
// written. Beside it, the bare reading of the same JSON text; then the time per size and how it
// grows from one size to the next beside what n log n growth would be, at sizes 30,000 to 300,000.
#include "BenchTiming.h"
#include "KRAppInformation.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {

QString countryOf(int index, int entries)
{
    return QStringLiteral("C%1").arg(index % std::max(1, entries / 6));
}

QByteArray listText(int entries)
{
    QJsonArray countries;
    for (int index = 0; index < entries; ++index) {
        countries.append(QJsonObject{{"country", countryOf(index, entries)},
                                     {"informationId", QStringLiteral("notice%1").arg(index)},
                                     {"isNotification", true}});
    }
    return QJsonDocument(QJsonObject{{"formatVersion", 1}, {"countries", countries}}).toJson(QJsonDocument::Compact);
}

// Reads the list, records a notice per entry (a country further down the list each time) and
// writes it; answers the entries written.
qsizetype readRecordAndWrite(const QByteArray& text, int entries)
{
    const auto list = KRAppInformation::initWithJsonData(text);
    if (!list)
        qFatal("the list was refused");
    for (int index = 0; index < entries; ++index) {
        list->updateWithCountryInfo(std::make_shared<KRInformationCountry>(countryOf(index * 7 + 3, entries),
                                                                           QStringLiteral("shown%1").arg(index), true));
    }
    return list->dictionaryRepresentation().value(QStringLiteral("countries")).toArray().size();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    for (const int entries : {30000, 300000}) {
        const QByteArray text = listText(entries);
        qsizetype written = 0;
        const double project = medianMilliseconds(3, [&] { written = readRecordAndWrite(text, entries); });
        const double bare = medianMilliseconds(3, [&] { QJsonDocument::fromJson(text); });
        if (written != entries)
            qFatal("wrote %lld of %d entries", static_cast<long long>(written), entries);
        printComparison(
            qPrintable(QStringLiteral("notices list of %1 entries read, %1 notices recorded, written").arg(entries)), project,
            bare);
    }
    measureGrowth("notices list read, as many notices recorded, written", {30000, 60000, 120000, 300000}, [](int entries) {
        const QByteArray text = listText(entries);
        return medianMilliseconds(3, [&] { readRecordAndWrite(text, entries); });
    });
    return 0;
}
