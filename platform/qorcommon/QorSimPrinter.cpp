/*
 * Turns a JSON printer description into a flat list of allowed setting combinations and a few
 * lookup tables, then answers questions about them. The row list is the base of allowed(),
 * allValues() and firstValues(); captions, geometry and CUPS options are plain lookups by key. The
 * tables are filled while parsing and the queries, being const, leave them as they are. A printer
 * has to come from fromJson(), because firstValues() relies on the row that it insists on.
 */
#include "QorSimPrinter.h"

#include <QJsonArray>

namespace {

// Indexed by QorSimPrinter::Setting, so the names must stay in the order of that enum.
const char* const kSettingNames[] = {"source", "margin", "size", "media", "quality", "feed"};

// Lets a description write 5 for [5]. A missing value or one of another type gives an empty list,
// while an array item that is no whole number counts as 0.
QList<int64_t> numbers(const QJsonValue& value)
{
    QList<int64_t> list;
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            list << item.toInteger();
    } else if (value.isDouble()) {
        list << value.toInteger();
    }
    return list;
}

// Every combination of the row's value lists.
void expand(const QJsonObject& row, int setting, QorSimPrinter::Values& values, QList<QorSimPrinter::Values>& rows)
{
    // A full set of values is one row. Later settings vary fastest: source [1, 2] and size [10,
    // 11] with single values elsewhere give 1/10, 1/11, 2/10, 2/11 in that order.
    if (setting == QorSimPrinter::kSettingCount) {
        rows << values;
        return;
    }
    // A setting that is absent has no values to loop over, so its row adds no combination at all.
    for (int64_t value : numbers(row.value(QLatin1String(kSettingNames[setting])))) {
        values[setting] = value;
        expand(row, setting + 1, values, rows);
    }
}

}  // namespace

std::optional<QorSimPrinter> QorSimPrinter::fromJson(const QJsonObject& description)
{
    QorSimPrinter printer;
    printer.queueId = description.value("queueId").toString();
    // Falls back to the queue ID, which therefore has to be read first.
    printer.displayName = description.value("displayName").toString(printer.queueId);
    printer.modelName = description.value("modelName").toString();
    printer.deviceId = description.value("deviceId").toString();
    printer.cupsQueue = description.value("cupsQueue").toString();
    printer.available = description.value("available").toBool(true);
    const QJsonObject type = description.value("printerType").toObject();
    printer.vivora = type.value("vivora").toInteger();
    printer.doubleSided = type.value("doubleSided").toInteger();
    printer.extensionFunction = type.value("extensionFunction").toInteger();
    printer.year = type.value("year").toInteger(2012);
    const QJsonObject disc = description.value("disc").toObject();
    printer.discSource = disc.value("source").toInteger();
    printer.discMessage = disc.value("message").toString();
    printer.autoDuplex = numbers(description.value("autoDuplex"));

    for (const QJsonValue& row : description.value("combinations").toArray()) {
        Values values{};
        expand(row.toObject(), 0, values, printer.mRows);
    }
    const QJsonObject captions = description.value("captions").toObject();
    // JSON keys are text, so string ID and value are converted; a key that is no number ends up as
    // 0.
    for (auto id = captions.begin(); id != captions.end(); ++id) {
        const QJsonObject byValue = id.value().toObject();
        for (auto value = byValue.begin(); value != byValue.end(); ++value)
            printer.mCaptions[id.key().toLong()][value.key().toLongLong()] = value.value().toString();
    }
    for (const QJsonValue& entry : description.value("geometry").toArray()) {
        const QJsonObject object = entry.toObject();
        const QList<int64_t> paper = numbers(object.value("paper"));
        const QList<int64_t> printable = numbers(object.value("printable"));
        const QList<int64_t> margins = numbers(object.value("margins"));
        const QList<int64_t> centre = numbers(object.value("discCentre"));
        Geometry geometry;
        geometry.paperHeight = paper.value(0);
        geometry.paperWidth = paper.value(1);
        // Without a printable size the whole paper counts as printable: paper [3600, 2880] alone
        // gives 3600 by 2880. Other missing numbers become 0.
        geometry.printableHeight = printable.value(0, geometry.paperHeight);
        geometry.printableWidth = printable.value(1, geometry.paperWidth);
        geometry.leftMargin = margins.value(0);
        geometry.topMargin = margins.value(1);
        geometry.discCentreX = centre.value(0);
        geometry.discCentreY = centre.value(1);
        // A later entry with the same size and margin replaces the earlier one.
        printer.mGeometry.insert({object.value("size").toInteger(), object.value("margin").toInteger()}, geometry);
    }
    const QJsonObject cups = description.value("cups").toObject();
    for (auto setting = cups.begin(); setting != cups.end(); ++setting) {
        const QJsonObject byValue = setting.value().toObject();
        for (auto value = byValue.begin(); value != byValue.end(); ++value)
            printer.mCups[setting.key()][value.key()] = value.value().toString();
    }
    if (printer.queueId.isEmpty() || printer.mRows.isEmpty())
        return std::nullopt;
    return printer;
}

// Compares only the settings before the asked one. With rows source 1/margin 1/size 10 and source
// 1/margin 2/size 11, current values 1 and 2 allow just size 11. For the source nothing is
// compared, so its values are allowed whatever is current.
QList<int64_t> QorSimPrinter::allowed(Setting setting, const Values& current) const
{
    QList<int64_t> values;
    for (const Values& row : mRows) {
        bool matches = true;
        for (int before = 0; before < setting && matches; ++before)
            matches = row[before] == current[before];
        if (matches && !values.contains(row[setting]))
            values << row[setting];
    }
    return values;
}

QList<int64_t> QorSimPrinter::allValues(Setting setting) const
{
    QList<int64_t> values;
    for (const Values& row : mRows) {
        if (!values.contains(row[setting]))
            values << row[setting];
    }
    return values;
}

QorSimPrinter::Values QorSimPrinter::firstValues() const
{
    return mRows.first();
}

QString QorSimPrinter::caption(long stringID, int64_t value) const
{
    return mCaptions.value(stringID).value(value);
}

// Needs an exact match of both numbers; there is no fallback to another margin of the same size.
std::optional<QorSimPrinter::Geometry> QorSimPrinter::geometry(int64_t size, int64_t margin) const
{
    const auto found = mGeometry.constFind({size, margin});
    if (found == mGeometry.constEnd())
        return std::nullopt;
    return *found;
}

QStringList QorSimPrinter::cupsOptions(const Values& current, int64_t autoDuplexValue) const
{
    QStringList options;
    const auto add = [&](const QString& setting, const QString& key) {
        // An unknown key gives empty text, which splits into no options. "A=1 B=2" gives two.
        const QString pairs = mCups.value(setting).value(key);
        options << pairs.split(u' ', Qt::SkipEmptyParts);
    };
    // Size and margin share one key, so size 10 with margin 2 looks up "10/2".
    add(QStringLiteral("size"), QStringLiteral("%1/%2").arg(current[kSize]).arg(current[kMargin]));
    add(QStringLiteral("source"), QString::number(current[kSource]));
    add(QStringLiteral("media"), QString::number(current[kMedia]));
    add(QStringLiteral("quality"), QString::number(current[kQuality]));
    add(QStringLiteral("feed"), QString::number(current[kFeed]));
    add(QStringLiteral("autoDuplex"), QString::number(autoDuplexValue));
    return options;
}
