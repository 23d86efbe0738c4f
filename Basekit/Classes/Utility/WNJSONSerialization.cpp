#include "WNJSONSerialization.h"

#include "WNDecimal.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

QString escaped(const QString& text)
{
    QString result;
    result.reserve(text.size() + 2);
    for (const QChar unit : text) {
        switch (unit.unicode()) {
        case u'\\': result += QLatin1String("\\\\"); break;
        case u'"': result += QLatin1String("\\\""); break;
        case u'/': result += QLatin1String("\\/"); break;
        case 0x0008: result += QLatin1String("\\b"); break;
        case 0x000C: result += QLatin1String("\\f"); break;
        case 0x000A: result += QLatin1String("\\n"); break;
        case 0x000D: result += QLatin1String("\\r"); break;
        case 0x0009: result += QLatin1String("\\t"); break;
        default: result += unit; break;
        }
    }
    return result;
}

std::optional<QString> doubleText(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

bool WNJSONSerialization::isDictionary(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantHash;
}

bool WNJSONSerialization::isArray(const QVariant& value)
{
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
    std::optional<QString> text = writeValue(value);
    mIsSortKeys = false;
    mIsFormat = false;
    return text;
}

std::optional<QString> WNJSONSerialization::writeValue(const QVariant& value)
{
    if (mDepth > kMaxDepth)
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::QVariantMap: return writeObject(value.toMap());
    case QMetaType::QVariantHash: {
        const QVariantHash hash = value.toHash();
        QVariantMap map;
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            map.insert(it.key(), it.value());
        return writeObject(map);
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: return writeArray(value.toList());
    case QMetaType::QString: return QLatin1Char('"') + escaped(value.toString()) + QLatin1Char('"');
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar: return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar: return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: return doubleText(value.toDouble());
    case QMetaType::Nullptr: return QStringLiteral("null");
    default: break;
    }
    if (value.typeId() == qMetaTypeId<WNDecimal>()) {
        const WNDecimal decimal = value.value<WNDecimal>();
        if (decimal.isNaN())
            return std::nullopt;
        return decimal.toString();
    }
    return std::nullopt;
}

std::optional<QString> WNJSONSerialization::writeObject(const QVariantMap& object)
{
    QStringList keys = object.keys();
    if (mIsSortKeys)
        std::sort(keys.begin(), keys.end());
    QStringList members;
    members.reserve(keys.size());
    const QString separator = mIsFormat ? QStringLiteral(": ") : QStringLiteral(":");
    for (const QString& key : keys) {
        ++mDepth;
        std::optional<QString> value = writeValue(object.value(key));
        --mDepth;
        if (!value || value->isEmpty())
            return std::nullopt;
        members.append(QLatin1Char('"') + escaped(key) + QLatin1Char('"') + separator + *value);
    }
    return QLatin1Char('{') + joinMembers(members) + QLatin1Char('}');
}

std::optional<QString> WNJSONSerialization::writeArray(const QVariantList& array)
{
    QStringList elements;
    elements.reserve(array.size());
    for (const QVariant& element : array) {
        ++mDepth;
        std::optional<QString> value = writeValue(element);
        --mDepth;
        if (!value || value->isEmpty())
            return std::nullopt;
        elements.append(*value);
    }
    return QLatin1Char('[') + joinMembers(elements) + QLatin1Char(']');
}

QString WNJSONSerialization::joinMembers(const QStringList& members) const
{
    if (!mIsFormat)
        return members.join(QLatin1Char(','));
    if (members.isEmpty())
        return QString();
    const QString indent(4 * qsizetype(mDepth), QLatin1Char(' '));
    QString joined(QLatin1Char('\n'));
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (i > 0)
            joined += QLatin1String(",\n");
        joined += indent + members.at(i);
    }
    return joined + QLatin1Char('\n') + QString(4 * (qsizetype(mDepth) - 1), QLatin1Char(' '));
}
