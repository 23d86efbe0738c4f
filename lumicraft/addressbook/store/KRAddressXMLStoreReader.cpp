#include "KRAddressXMLStoreReader.h"

#include "KRAddressStoreSchema.h"
#include "WNOutsideFile.h"

#include <QXmlStreamReader>

namespace {

// Far more than the older program ever stored.
constexpr qint64 maximumFileBytes = 256LL * 1024 * 1024;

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

// Deeper than any value an older program wrote; such a file is refused rather than read on.
constexpr int maximumValueDepth = 64;

// The text of the current element and of every element inside it, read without recursion; none
// when elements nest deeper than maximumValueDepth.
std::optional<QString> elementText(QXmlStreamReader& xml)
{
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > maximumValueDepth)
                return std::nullopt;
            break;
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference: text += xml.text(); break;
        default: break;
        }
    }
    return text;
}

// False when a value nests too deep.
bool readObject(QXmlStreamReader& xml, const QString& table, KRStoreRow& row)
{
    while (xml.readNextStartElement()) {
        if (xml.name().compare(QLatin1String("attribute"), Qt::CaseInsensitive) != 0) {
            xml.skipCurrentElement();
            continue;
        }
        const QString column
            = KRAddressStoreSchema::columnNamed(table, xml.attributes().value(QLatin1String("name")).toString());
        const std::optional<QString> text = elementText(xml);
        if (!text)
            return false;
        if (!column.isNull())
            row.insert(column, typedValue(column, *text));
    }
    return true;
}

}  // namespace

std::optional<KRAddressXMLStoreReader::Tables> KRAddressXMLStoreReader::read(const QString& path)
{
    const std::optional<QByteArray> data = WNOutsideFile::readBytes(path, maximumFileBytes);
    if (!data)
        return std::nullopt;
    QXmlStreamReader xml(*data);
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
        if (!readObject(xml, table, row))
            return std::nullopt;
        tables[table].append(row);
    }
    // Whatever follows the root must still be well-formed to the end.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return std::nullopt;
    return tables;
}
