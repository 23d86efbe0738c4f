#include "KRAddressXMLStoreReader.h"

#include "KRAddressStoreSchema.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

// Booleans appear as 1/0, YES/NO or true/false.
QVariant booleanValue(const QString& text)
{
    const QString value = text.trimmed().toLower();
    return value == QLatin1String("1") || value == QLatin1String("yes") || value == QLatin1String("true");
}

QVariant typedValue(const QString& column, const QString& text)
{
    if (column == QLatin1String("show"))
        return booleanValue(text);
    if (column == QLatin1String("printLog") || column == QLatin1String("colorCode"))
        return text.trimmed().toLongLong();
    return text;
}

void readObject(QXmlStreamReader& xml, const QString& table, KRStoreRow& row)
{
    while (xml.readNextStartElement()) {
        if (xml.name().compare(QLatin1String("attribute"), Qt::CaseInsensitive) != 0) {
            xml.skipCurrentElement();
            continue;
        }
        const QString column
            = KRAddressStoreSchema::columnNamed(table, xml.attributes().value(QLatin1String("name")).toString());
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        if (!column.isNull())
            row.insert(column, typedValue(column, text));
    }
}

}  // namespace

std::optional<KRAddressXMLStoreReader::Tables> KRAddressXMLStoreReader::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name().compare(QLatin1String("database"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    Tables tables;
    while (xml.readNextStartElement()) {
        const QString table = xml.name().compare(QLatin1String("object"), Qt::CaseInsensitive) == 0
            ? KRAddressStoreSchema::tableNamed(xml.attributes().value(QLatin1String("type")).toString())
            : QString();
        if (table.isNull()) {
            xml.skipCurrentElement();
            continue;
        }
        KRStoreRow row;
        readObject(xml, table, row);
        tables[table].append(row);
    }
    // Whatever follows the root must still be well-formed to the end.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return std::nullopt;
    return tables;
}
