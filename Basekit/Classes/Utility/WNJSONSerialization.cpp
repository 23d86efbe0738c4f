/*
 * Writes a QVariant tree as JSON text, compact or indented. The public methods check the outermost
 * type where one is asked for and meet in writeTop, which sets the options and depth as members
 * for one run. writeValue then picks the form by type and recurses through writeObject and
 * writeArray, all appending to one string. A value without a JSON form anywhere in the tree makes
 * the whole call give none. Since the run's state sits in the object, one instance cannot serve
 * two calls at once.
 */
#include "WNJSONSerialization.h"

#include "WNDecimal.h"

#include <QLocale>

#include <cmath>

namespace {

// Appends the text in quotation marks, escaping backslash, quotation mark, "/" and the units 08,
// 09, 0A, 0C, 0D; runs of other units are copied whole.
void appendQuoted(QString& out, QStringView text)
{
    out += QLatin1Char('"');
    // Start of the units not yet copied. For a"b the quotation mark at index 1 copies a, adds its
    // escape and moves run to 2; the b is copied after the loop.
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        QLatin1StringView escape;
        switch (unit) {
        case u'\\': escape = QLatin1StringView("\\\\"); break;
        case u'"': escape = QLatin1StringView("\\\""); break;
        case u'/': escape = QLatin1StringView("\\/"); break;
        case 0x0008: escape = QLatin1StringView("\\b"); break;
        case 0x000C: escape = QLatin1StringView("\\f"); break;
        case 0x000A: escape = QLatin1StringView("\\n"); break;
        case 0x000D: escape = QLatin1StringView("\\r"); break;
        case 0x0009: escape = QLatin1StringView("\\t"); break;
        // Goes on with the for loop, so the unit stays part of the run.
        default: continue;
        }
        out += text.sliced(run, i - run);
        out += escape;
        run = i + 1;
    }
    out += text.sliced(run);
    out += QLatin1Char('"');
}

void appendIndent(QString& out, unsigned depth)
{
    out.append(QString(4 * qsizetype(depth), QLatin1Char(' ')));
}

}  // namespace

bool WNJSONSerialization::isDictionary(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantHash;
}

bool WNJSONSerialization::isArray(const QVariant& value)
{
    // A QStringList counts as an array, since writeValue turns it into a list of values.
    return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList;
}

std::optional<QString> WNJSONSerialization::jsonStringWithObject(const QVariant& object)
{
    return writeTop(object, false, false);
}

std::optional<QString> WNJSONSerialization::jsonStringWithDictionary(const QVariant& dictionary)
{
    return jsonStringWithDictionary(dictionary, false, false);
}

std::optional<QString> WNJSONSerialization::jsonStringWithArray(const QVariant& array)
{
    return jsonStringWithArray(array, false, false);
}

std::optional<QString> WNJSONSerialization::jsonStringWithObject(const QVariant& object, bool isSortKeys, bool isFormat)
{
    return writeTop(object, isSortKeys, isFormat);
}

std::optional<QString> WNJSONSerialization::jsonStringWithDictionary(const QVariant& dictionary, bool isSortKeys, bool isFormat)
{
    if (!isDictionary(dictionary))
        return std::nullopt;
    return writeTop(dictionary, isSortKeys, isFormat);
}

std::optional<QString> WNJSONSerialization::jsonStringWithArray(const QVariant& array, bool isSortKeys, bool isFormat)
{
    if (!isArray(array))
        return std::nullopt;
    return writeTop(array, isSortKeys, isFormat);
}

std::optional<QString> WNJSONSerialization::writeTop(const QVariant& value, bool isSortKeys, bool isFormat)
{
    mIsSortKeys = isSortKeys;
    mIsFormat = isFormat;
    mDepth = 1;
    QString text;
    const bool written = writeValue(value, text);
    mIsSortKeys = false;
    mIsFormat = false;
    // A failed write may have left half a text behind, which is dropped here.
    if (!written)
        return std::nullopt;
    return text;
}

bool WNJSONSerialization::writeValue(const QVariant& value, QString& out)
{
    // Depth 1 is the outermost value, and passing the limit fails the call rather than cutting the
    // tree short.
    if (mDepth > kMaxDepth)
        return false;
    switch (value.typeId()) {
    case QMetaType::QVariantMap: return writeObject(value.toMap(), out);
    case QMetaType::QVariantHash: {
        // A hash has no fixed order; going through a map gives its keys the same order in each
        // run.
        const QVariantHash hash = value.toHash();
        QVariantMap map;
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            map.insert(it.key(), it.value());
        return writeObject(map, out);
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: return writeArray(value.toList(), out);
    case QMetaType::QString: appendQuoted(out, value.toString()); return true;
    case QMetaType::Bool: out += value.toBool() ? QLatin1StringView("true") : QLatin1StringView("false"); return true;
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar: out += QString::number(value.toLongLong()); return true;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar: out += QString::number(value.toULongLong()); return true;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // JSON has no form for infinity or not-a-number.
        if (!std::isfinite(number))
            return false;
        // The fewest digits that read back as the same double, so 0.1 stays "0.1".
        out += QString::number(number, 'g', QLocale::FloatingPointShortest);
        return true;
    }
    case QMetaType::Nullptr: out += QLatin1StringView("null"); return true;
    default: break;
    }
    // The type id of WNDecimal is given out at run time, so it cannot be a case label above. The
    // test makes the cast below valid, and reading in place avoids a copy.
    if (value.typeId() == qMetaTypeId<WNDecimal>()) {
        const WNDecimal& decimal = *static_cast<const WNDecimal*>(value.constData());
        if (decimal.isNaN())
            return false;
        // Up to 38 digits are written as they stand; going through double would keep about 17.
        out += decimal.toString();
        return true;
    }
    return false;
}

bool WNJSONSerialization::writeObject(const QVariantMap& object, QString& out)
{
    // A map keeps its keys in ascending code-unit order, which is also the sorted order.
    out += QLatin1Char('{');
    qsizetype index = 0;
    for (auto it = object.cbegin(); it != object.cend(); ++it, ++index) {
        beginMember(index, out);
        appendQuoted(out, it.key());
        out += mIsFormat ? QLatin1StringView(": ") : QLatin1StringView(":");
        // Raised after beginMember, which indents by the container's own depth, and lowered before
        // the result is tested, so a failure leaves the depth balanced too.
        ++mDepth;
        const bool written = writeValue(it.value(), out);
        --mDepth;
        if (!written)
            return false;
    }
    endMembers(index, out);
    out += QLatin1Char('}');
    return true;
}

bool WNJSONSerialization::writeArray(const QVariantList& array, QString& out)
{
    out += QLatin1Char('[');
    for (qsizetype index = 0; index < array.size(); ++index) {
        beginMember(index, out);
        ++mDepth;
        const bool written = writeValue(array.at(index), out);
        --mDepth;
        if (!written)
            return false;
    }
    endMembers(array.size(), out);
    out += QLatin1Char(']');
    return true;
}

// Writing the comma before each member but the first leaves none after the last.
void WNJSONSerialization::beginMember(qsizetype index, QString& out) const
{
    if (index > 0)
        out += QLatin1Char(',');
    if (mIsFormat) {
        out += QLatin1Char('\n');
        appendIndent(out, mDepth);
    }
}

void WNJSONSerialization::endMembers(qsizetype count, QString& out) const
{
    // An empty container stays "{}" or "[]" when formatted too.
    if (mIsFormat && count > 0) {
        out += QLatin1Char('\n');
        // The closing bracket stands one level out from the members: in a formatted {"a":[1]} the
        // 1 is indented by 8 spaces, its "]" by 4 and the "}" by none.
        appendIndent(out, mDepth - 1);
    }
}
