// JSON reading against Qt's own reader (QJsonDocument::fromJson) on the same bytes:
// - a 1 MB template-like document (nested objects of layout items: frames, texts, colours);
// - 50 MB of address-like records in one array.
// Ours is timed from the UTF-8 bytes (decoding included), as the application reads its files.
// Time is the best of three runs; memory is the growth of the peak resident size in a child process.

#include "BenchSupport.h"
#include "BenchTiming.h"

#include "WNJSONDeserialization.h"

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

QByteArray records(qsizetype size)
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

void compare(const char* name, const QByteArray& bytes)
{
    const long ourMemory = BenchSupport::peakGrowthKilobytes(
        [&] { const QVariant value = WNJSONDeserialization().objectWithJSONString(QString::fromUtf8(bytes)); });
    const long qtMemory
        = BenchSupport::peakGrowthKilobytes([&] { const QJsonDocument document = QJsonDocument::fromJson(bytes); });
    std::printf("%s memory: project %ld KB, bare %ld KB, ratio %.2f\n", name, ourMemory, qtMemory,
                double(ourMemory) / double(std::max(qtMemory, 1L)));
    // The same without the UTF-16 copy of the text, which the caller makes before calling the reader.
    const QString text = QString::fromUtf8(bytes);
    const long readerMemory
        = BenchSupport::peakGrowthKilobytes([&] { const QVariant value = WNJSONDeserialization().objectWithJSONString(text); });
    std::printf("%s memory from decoded text: project %ld KB, bare %ld KB, ratio %.2f\n", name, readerMemory, qtMemory,
                double(readerMemory) / double(std::max(qtMemory, 1L)));
    const double ours = bestSeconds(3, [&] {
        const QVariant value = WNJSONDeserialization().objectWithJSONString(QString::fromUtf8(bytes));
        if (!value.isValid())
            std::printf("%s: our reader refused the text\n", name);
    });
    const double qt = bestSeconds(3, [&] {
        const QJsonDocument document = QJsonDocument::fromJson(bytes);
        if (document.isNull())
            std::printf("%s: Qt's reader refused the text\n", name);
    });
    printComparisonSeconds(name, ours, qt);
}

}  // namespace

int main()
{
    compare("json template 1 MB", templateDocument(1 << 20));
    compare("json records 50 MB", records(50 << 20));
    return 0;
}
