// JSON reading and writing against Qt's own reader and writer on the same data, in paired rounds:
// - reading a 1 MB template-like document (nested objects of layout items: frames, texts, colours)
//   and 50 MB of address-like records in one array, from the UTF-8 bytes as the application reads
//   its files, against QJsonDocument::fromJson; and the peak memory of each;
// - writing the 50 MB records compactly as UTF-8 bytes, from the tree each reader made, against
//   QJsonDocument::toJson.
// Memory is the growth of the peak resident size in a child process.

#include "BenchMemory.h"
#include "BenchTiming.h"

#include "WNJSONDeserialization.h"
#include "WNJSONSerialization.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

namespace {

QByteArray templateDocument(qsizetype size)
{
    QByteArray json = "{\"version\": 3, \"pages\": [";
    for (int item = 0; json.size() < size; ++item) {
        if (item > 0)
            json += ',';
        json += "{\"kind\": \"photo\", \"name\": \"Frame " + QByteArray::number(item)
            + "\", \"frame\": {\"x\": 12.75, \"y\": " + QByteArray::number(item * 0.5, 'f', 2)
            + ", \"width\": 100.125, \"height\": 80}, \"rotation\": -15.5, \"locked\": false, "
              "\"colour\": [0.25, 0.5, 1, 1], \"text\": \"Caf\\u00e9 \\\"Sol\\\" \\n line\", "
              "\"tags\": [\"summer\", \"beach\", null]}";
    }
    return json + "]}";
}

QByteArray recordsDocument(qsizetype size)
{
    QByteArray json = "[";
    for (int row = 0; json.size() < size; ++row) {
        if (row > 0)
            json += ",\n";
        json += "{\"id\": " + QByteArray::number(row) + ", \"family\": \"Sakamoto\", \"given\": \"Haruka "
            + QByteArray::number(row % 977)
            + "\", \"postcode\": \"160-0023\", \"address\": \"3-7-1 Nishi-Shinjuku, "
              "Shinjuku-ku\", \"phone\": \"03-5555-0100\", \"birthday\": \"1990-04-01\", \"score\": 81.25, "
              "\"sent\": true}";
    }
    return json + "]";
}

void compareReading(const char* name, int rounds, const QByteArray& bytes)
{
    const long ourMemory = BenchSupport::peakGrowthKilobytes(
        [&] { const QVariant value = WNJSONDeserialization().objectWithJSONData(bytes); });
    const long qtMemory
        = BenchSupport::peakGrowthKilobytes([&] { const QJsonDocument document = QJsonDocument::fromJson(bytes); });
    std::printf("%s memory: project %ld KB, peer %ld KB, ratio %.2f\n", name, ourMemory, qtMemory,
                double(ourMemory) / double(std::max(qtMemory, 1L)));
    comparePaired(
        name, rounds,
        [&] {
            if (!WNJSONDeserialization().objectWithJSONData(bytes).isValid())
                qFatal("%s: our reader refused the text", name);
        },
        [&] {
            if (QJsonDocument::fromJson(bytes).isNull())
                qFatal("%s: Qt's reader refused the text", name);
        });
}

void compareWriting(const char* name, int rounds, const QByteArray& bytes)
{
    const QVariant tree = WNJSONDeserialization().objectWithJSONData(bytes);
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    comparePaired(
        name, rounds,
        [&] {
            if (WNJSONSerialization().jsonStringWithObject(tree).value_or(QString()).toUtf8().isEmpty())
                qFatal("%s: our writer refused the tree", name);
        },
        [&] {
            if (document.toJson(QJsonDocument::Compact).isEmpty())
                qFatal("%s: Qt's writer wrote nothing", name);
        });
}

}  // namespace

int main()
{
    compareReading("json read, template 1 MB", 9, templateDocument(1 << 20));
    const QByteArray records = recordsDocument(50 << 20);
    compareReading("json read, records 50 MB", 5, records);
    compareWriting("json write, records 50 MB", 5, records);
    return 0;
}
