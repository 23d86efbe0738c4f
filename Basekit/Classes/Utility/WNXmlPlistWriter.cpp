/*
 * Turns a QVariant tree into XML property-list text by recursive descent. write() puts down the
 * header, Writer::value() picks the element for each type, and array() and dictionary() call
 * value() again one level deeper. Everything is appended to one buffer, so the order of calls is
 * the order of the text. A false from any level passes up through all callers, and write() then
 * drops the partial text.
 */
#include "WNXmlPlistWriter.h"

#include "WNDecimal.h"
#include "WNPlistDates.h"
#include "WNPlistUID.h"

#include <QDateTime>

namespace {

// Serves one tree. After a false the buffer may hold an opened element without its end, so the
// text must not be used.
class Writer
{
public:
    explicit Writer(int maxDepth)
        : mMaxDepth(maxDepth)
    {
    }

    QByteArray& text() { return mText; }

    // depth is both the indentation and the nesting level, with the root at 0. Plain values count
    // too: with a maxDepth of 1 a list of numbers passes, but a list inside that list fails as
    // soon as it holds an item, which would stand at 2.
    bool value(const QVariant& value, int depth)
    {
        if (depth > mMaxDepth)
            return false;
        const int type = value.typeId();
        switch (type) {
        case QMetaType::Bool: return line(value.toBool() ? "<true/>" : "<false/>", depth);
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UInt:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::UShort:
        case QMetaType::UChar: return element("integer", QByteArray::number(value.toLongLong()), depth);
        case QMetaType::Double:
        // 17 significant digits bring any finite double back exactly; 0.1 is written as
        // 0.10000000000000001.
        case QMetaType::Float: return element("real", QByteArray::number(value.toDouble(), 'g', 17), depth);
        case QMetaType::QString: return string("string", value.toString(), depth);
        case QMetaType::QByteArray: return data(value.toByteArray(), depth);
        case QMetaType::QDateTime: return date(value.toDateTime(), depth);
        case QMetaType::QStringList:
        case QMetaType::QVariantList: return array(value.toList(), depth);
        case QMetaType::QVariantMap: return dictionary(value.toMap(), depth);
        // A hash has no fixed order, so equal hashes may give differently ordered text; a map is
        // written in key order.
        case QMetaType::QVariantHash: return dictionary(value.toHash(), depth);
        default:
            // These types get their ids at run time, so they cannot be case labels. A UID becomes
            // a dictionary with the single key CF$UID.
            if (type == qMetaTypeId<WNPlistUID>()) {
                return line("<dict>", depth) && line("<key>CF$UID</key>", depth + 1)
                    && element("integer", QByteArray::number(value.value<WNPlistUID>().value), depth + 1)
                    && line("</dict>", depth);
            }
            if (type == qMetaTypeId<WNDecimal>()) {
                const WNDecimal decimal = value.value<WNDecimal>();
                if (decimal.isNaN())
                    return false;
                // Being whole is not enough: 10 to the power 20 is an integer but does not fit 64
                // bits. Converting there and back shows the loss, and such a value is written as a
                // real.
                if (decimal.isInteger() && WNDecimal(decimal.toLongLong()) == decimal)
                    return element("integer", QByteArray::number(decimal.toLongLong()), depth);
                return element("real", QByteArray::number(decimal.toDouble(), 'g', 17), depth);
            }
            return false;
        }
    }

private:
    // The result is true in every case, so that calls can be chained with && and returned
    // directly.
    bool line(const char* markup, int depth)
    {
        mText.append(depth, '\t').append(markup).append('\n');
        return true;
    }

    // The content is written as it is; text that may hold markup characters must come through
    // string().
    bool element(const char* name, const QByteArray& content, int depth)
    {
        mText.append(depth, '\t').append('<').append(name).append('>');
        mText.append(content).append("</").append(name).append(">\n");
        return true;
    }

    bool string(const char* name, const QString& text, int depth)
    {
        // XML 1.0 cannot hold U+0000, not even as a character reference.
        if (text.contains(QChar(0)))
            return false;
        QByteArray escaped = text.toUtf8();
        // The ampersand is replaced first; done last, it would turn the "&lt;" made from "<" into
        // "&amp;lt;".
        if (escaped.contains('&') || escaped.contains('<') || escaped.contains('>'))
            escaped.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
        return element(name, escaped, depth);
    }

    bool data(const QByteArray& bytes, int depth)
    {
        mText.append(depth, '\t').append("<data>\n");
        const QByteArray encoded = bytes.toBase64();
        // 68 base64 characters carry 51 bytes: 100 bytes encode to 136 characters, two full lines.
        // Empty data gives just the two tags.
        for (qsizetype at = 0; at < encoded.size(); at += 68)
            mText.append(depth, '\t').append(encoded.mid(at, 68)).append('\n');
        mText.append(depth, '\t').append("</data>\n");
        return true;
    }

    bool date(const QDateTime& date, int depth)
    {
        if (!date.isValid())
            return false;
        const QDateTime utc = date.toUTC();
        const QDate day = utc.date();
        // The year is checked after the change to UTC, which can move it: 23:00 on 31 December
        // 9999 at five hours behind UTC falls in year 10000 and is refused.
        if (day.year() < 1 || day.year() > 9999)
            return false;
        return element("date", WNPlistDates::xmlText(utc), depth);
    }

    bool array(const QVariantList& list, int depth)
    {
        if (list.isEmpty())
            return line("<array/>", depth);
        line("<array>", depth);
        // The loop variable hides the element() method inside this loop.
        for (const QVariant& element : list) {
            if (!value(element, depth + 1))
                return false;
        }
        return line("</array>", depth);
    }

    // The auto parameter lets one body serve both QVariantMap and QVariantHash.
    bool dictionary(const auto& entries, int depth)
    {
        if (entries.isEmpty())
            return line("<dict/>", depth);
        line("<dict>", depth);
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            // Keys pass through string() as well, so they are escaped and checked like values.
            if (!string("key", it.key(), depth + 1) || !value(it.value(), depth + 1))
                return false;
        }
        return line("</dict>", depth);
    }

    const int mMaxDepth;
    QByteArray mText;
};

}  // namespace

QByteArray WNXmlPlistWriter::write(const QVariant& tree, int maxDepth)
{
    Writer writer(maxDepth);
    writer.text() = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                    "<plist version=\"1.0\">\n";
    if (!writer.value(tree, 0))
        return {};
    return writer.text() + "</plist>\n";
}
