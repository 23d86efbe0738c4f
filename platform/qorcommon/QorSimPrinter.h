#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// One simulated native printer, read from its description file (JSON):
//   "queueId", "displayName", "modelName", "deviceId", "available", "cupsQueue" (the CUPS queue
//   that prints for it), "printerType" {"vivora", "doubleSided", "extensionFunction", "year"},
//   "captions" {"<string ID>": {"<value>": "caption"}},
//   "combinations": rows of {"source", "margin", "size", "media", "quality", "feed"}, each a
//     number or a list of numbers (a row stands for every combination of its lists),
//   "geometry": [{"size", "margin", "paper" [height, width], "printable" [height, width],
//     "margins" [left, top], "discCentre" [x, y]}] in 1/360 inch,
//   "disc" {"source", "message"}, "autoDuplex" [values],
//   "cups" {"<setting>": {"<value>": "Option=Choice ..."}} with the settings "source", "media",
//     "quality", "feed", "autoDuplex", and "size" keyed "<size>/<margin>".
class QorSimPrinter
{
public:
    // The six settings in their cascade order: a setting's allowed values depend on those before it.
    enum Setting { kSource, kMargin, kSize, kMedia, kQuality, kFeed, kSettingCount };
    using Values = std::array<int64_t, kSettingCount>;

    struct Geometry
    {
        int64_t paperHeight = 0, paperWidth = 0;
        int64_t printableHeight = 0, printableWidth = 0;
        int64_t leftMargin = 0, topMargin = 0;
        int64_t discCentreX = 0, discCentreY = 0;
    };

    // None when the description lacks an identity or any allowed combination.
    static std::optional<QorSimPrinter> fromJson(const QJsonObject& description);

    QString queueId, displayName, modelName, deviceId, cupsQueue;
    bool available = true;
    int64_t vivora = 0, doubleSided = 0, extensionFunction = 0, year = 0;
    int64_t discSource = 0;
    QString discMessage;
    QList<int64_t> autoDuplex;

    // The values of a setting allowed by the current values of the settings before it, in
    // description order.
    QList<int64_t> allowed(Setting setting, const Values& current) const;
    // Every value the setting takes in any combination, in description order.
    QList<int64_t> allValues(Setting setting) const;
    // The first allowed combination.
    Values firstValues() const;
    QString caption(long stringID, int64_t value) const;
    std::optional<Geometry> geometry(int64_t size, int64_t margin) const;
    // The option pairs ("Option=Choice" texts) the current values map to.
    QStringList cupsOptions(const Values& current, int64_t autoDuplexValue) const;

private:
    QList<Values> mRows;
    QMap<long, QMap<int64_t, QString>> mCaptions;
    QMap<QPair<int64_t, int64_t>, Geometry> mGeometry;
    QMap<QString, QMap<QString, QString>> mCups;
};
