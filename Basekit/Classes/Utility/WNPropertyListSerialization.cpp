#include "WNPropertyListSerialization.h"

#include "WNDecimal.h"
#include "WNPlistParseGuard.h"
#include "WNPlistUID.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QTimeZone>

#include <plist/plist.h>

#include <limits>
#include <memory>

namespace {

// Nesting deeper than this is refused rather than risking the stack.
constexpr int kMaxDepth = 512;

// Property-list dates count seconds from 2001-01-01 00:00:00 UTC.
const QDateTime& referenceDate()
{
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return date;
}

struct PlistDeleter
{
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

QVariant variantFromNode(plist_t node, int depth);

QVariant variantFromDict(plist_t node, int depth)
{
    QVariantMap map;
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    if (!iter)
        return map;
    QVariant result;
    bool ok = true;
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iter, &key, &value);
        if (!value) {
            free(key);
            break;
        }
        QVariant converted = variantFromNode(value, depth + 1);
        const QString keyText = QString::fromUtf8(key ? key : "");
        free(key);
        if (!converted.isValid()) {
            ok = false;
            break;
        }
        map.insert(keyText, converted);
    }
    free(iter);
    return ok ? QVariant(map) : QVariant();
}

QVariant variantFromArray(plist_t node, int depth)
{
    QVariantList list;
    const uint32_t size = plist_array_get_size(node);
    list.reserve(size);
    for (uint32_t i = 0; i < size; ++i) {
        QVariant converted = variantFromNode(plist_array_get_item(node, i), depth + 1);
        if (!converted.isValid())
            return {};
        list.append(converted);
    }
    return list;
}

QVariant variantFromNode(plist_t node, int depth)
{
    if (!node || depth > kMaxDepth)
        return {};
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return bool(value);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return qint64(value);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return QString::fromUtf8(text ? text : "", text ? qsizetype(length) : 0);
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return QByteArray(bytes ? bytes : "", bytes ? qsizetype(length) : 0);
    }
    case PLIST_DATE: {
        int32_t sec = 0;
        int32_t usec = 0;
        plist_get_date_val(node, &sec, &usec);
        return referenceDate().addSecs(sec).addMSecs(usec / 1000);
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return QVariant::fromValue(WNPlistUID{value});
    }
    case PLIST_ARRAY: return variantFromArray(node, depth);
    case PLIST_DICT: return variantFromDict(node, depth);
    default: return {};
    }
}

plist_t nodeFromVariant(const QVariant& value, int depth);

plist_t dictFromEntries(const auto& entries, int depth)
{
    PlistPtr dict(plist_new_dict());
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        plist_t item = nodeFromVariant(it.value(), depth + 1);
        if (!item)
            return nullptr;
        plist_dict_set_item(dict.get(), it.key().toUtf8().constData(), item);
    }
    return dict.release();
}

plist_t arrayFromList(const QVariantList& list, int depth)
{
    PlistPtr array(plist_new_array());
    for (const QVariant& element : list) {
        plist_t item = nodeFromVariant(element, depth + 1);
        if (!item)
            return nullptr;
        plist_array_append_item(array.get(), item);
    }
    return array.release();
}

plist_t dateNode(const QDateTime& date)
{
    if (!date.isValid())
        return nullptr;
    const qint64 msecs = referenceDate().msecsTo(date);
    const qint64 secs = msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
    if (secs < std::numeric_limits<int32_t>::min() || secs > std::numeric_limits<int32_t>::max())
        return nullptr;
    return plist_new_date(int32_t(secs), int32_t((msecs - secs * 1000) * 1000));
}

// Whole decimals that fit become integers, others reals; not-a-number has no property-list form.
plist_t decimalNode(const WNDecimal& decimal)
{
    if (decimal.isNaN())
        return nullptr;
    if (decimal.isInteger() && WNDecimal(decimal.toLongLong()) == decimal)
        return plist_new_uint(uint64_t(decimal.toLongLong()));
    return plist_new_real(decimal.toDouble());
}

plist_t nodeFromVariant(const QVariant& value, int depth)
{
    if (depth > kMaxDepth)
        return nullptr;
    const int type = value.typeId();
    switch (type) {
    case QMetaType::Bool: return plist_new_bool(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar: return plist_new_uint(uint64_t(value.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar: return plist_new_uint(uint64_t(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return plist_new_real(value.toDouble());
    case QMetaType::QString: return plist_new_string(value.toString().toUtf8().constData());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), uint64_t(bytes.size()));
    }
    case QMetaType::QDateTime: return dateNode(value.toDateTime());
    case QMetaType::QStringList:
    case QMetaType::QVariantList: return arrayFromList(value.toList(), depth);
    case QMetaType::QVariantMap: return dictFromEntries(value.toMap(), depth);
    case QMetaType::QVariantHash: return dictFromEntries(value.toHash(), depth);
    default:
        if (type == qMetaTypeId<WNPlistUID>())
            return plist_new_uid(value.value<WNPlistUID>().value);
        if (type == qMetaTypeId<WNDecimal>())
            return decimalNode(value.value<WNDecimal>());
        return nullptr;
    }
}

}  // namespace

QVariant WNPropertyListSerialization::propertyListWithData(const QByteArray& data)
{
    if (data.isEmpty() || quint64(data.size()) > std::numeric_limits<uint32_t>::max()
        || !WNPlistParseGuard::isSafeToParse(data, kMaxDepth))
        return {};
    plist_t root = nullptr;
    plist_from_memory(data.constData(), uint32_t(data.size()), &root);
    PlistPtr owner(root);
    return variantFromNode(root, 0);
}

QVariant WNPropertyListSerialization::propertyListWithContentsOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return propertyListWithData(file.readAll());
}

QByteArray WNPropertyListSerialization::dataWithPropertyList(const QVariant& plist, Format format)
{
    PlistPtr root(nodeFromVariant(plist, 0));
    if (!root)
        return {};
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == Format::Binary) {
        plist_to_bin(root.get(), &bytes, &length);
        QByteArray result(bytes ? bytes : "", bytes ? qsizetype(length) : 0);
        plist_to_bin_free(bytes);
        return result;
    }
    plist_to_xml(root.get(), &bytes, &length);
    QByteArray result(bytes ? bytes : "", bytes ? qsizetype(length) : 0);
    plist_to_xml_free(bytes);
    return result;
}

bool WNPropertyListSerialization::writePropertyList(const QVariant& plist, const QString& path, Format format)
{
    const QByteArray data = dataWithPropertyList(plist, format);
    if (data.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool WNPropertyListSerialization::isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return value.typeId() == qMetaTypeId<WNDecimal>();
    }
}

QString WNPropertyListSerialization::describe(const QVariant& plist)
{
    return QString::fromUtf8(dataWithPropertyList(plist, Format::Xml));
}
