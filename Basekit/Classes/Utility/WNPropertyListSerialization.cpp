/*
 * Turns property-list data into Qt values and back. Reading sends binary data to
 * WNBinaryPlistReader; XML data is checked for nesting, has its dates swapped for placeholders, is
 * parsed by libplist and is then converted by TreeReader. Writing sends XML to WNXmlPlistWriter,
 * while binary data is built by TreeWriter and libplist, after which the real dates are put in.
 * Failure travels upward as an invalid QVariant or a null node: one value that cannot be converted
 * rejects the whole tree.
 */
#include "WNPropertyListSerialization.h"

#include "WNBinaryPlist.h"
#include "WNBinaryPlistReader.h"
#include "WNDecimal.h"
#include "WNPlistDates.h"
#include "WNPlistParseGuard.h"
#include "WNPlistUID.h"
#include "WNOutsideFile.h"
#include "WNSaveFile.h"
#include "WNWriteTarget.h"
#include "WNXmlPlistWriter.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>

#include <plist/plist.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

// Nesting deeper than this is refused rather than risking the stack.
constexpr int kMaxDepth = 512;

// Frees a node together with everything below it, so only the root of a tree may be owned by a
// PlistPtr. The pointer type is void because plist_t is itself a void pointer.
struct PlistDeleter
{
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// Converts a libplist tree into Qt values; date nodes are placeholders into dates.
class TreeReader
{
public:
    // Keeps a reference, so the vector must outlive the reader.
    explicit TreeReader(const std::vector<QDateTime>& dates)
        : mDates(dates)
    {
    }

    // The root has depth 0 and each container passes depth + 1 to its elements. An invalid answer
    // means failure and makes the enclosing containers fail too.
    QVariant variantFromNode(plist_t node, int depth) const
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
            // The cast keeps the 64 bits, so a node holding 18446744073709551615 reads as -1.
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
            // The pointer belongs to the node and is copied here. A null pointer gives an empty
            // string, which is still a valid value and does not fail the tree.
            return QString::fromUtf8(text ? text : "", text ? qsizetype(length) : 0);
        }
        case PLIST_DATA: {
            uint64_t length = 0;
            const char* bytes = plist_get_data_ptr(node, &length);
            return QByteArray(bytes ? bytes : "", bytes ? qsizetype(length) : 0);
        }
        case PLIST_DATE: {
            int32_t index = 0;
            int32_t usec = 0;
            plist_get_date_val(node, &index, &usec);
            // With two dates only the indexes 0 and 1 name one; any other value fails the tree.
            if (index < 0 || size_t(index) >= mDates.size())
                return {};
            return mDates[size_t(index)];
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

private:
    // The key handed out by the iterator is a copy to be freed here, while the value still belongs
    // to the tree and must not be freed. A null value marks the end, so an empty dictionary gives
    // an empty, valid map.
    QVariant variantFromDict(plist_t node, int depth) const
    {
        QVariantMap map;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        if (!iter)
            return map;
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
            // Freed before the validity test, so both ways out of the loop body release it.
            free(key);
            if (!converted.isValid()) {
                // Leaves the loop instead of returning, so the iterator is still freed below.
                ok = false;
                break;
            }
            map.insert(keyText, converted);
        }
        free(iter);
        return ok ? QVariant(map) : QVariant();
    }

    // Works like variantFromDict: items are borrowed from the tree, a null item ends the loop, and
    // one invalid element rejects the array.
    QVariant variantFromArray(plist_t node, int depth) const
    {
        QVariantList list;
        list.reserve(plist_array_get_size(node));
        plist_array_iter iter = nullptr;
        plist_array_new_iter(node, &iter);
        if (!iter)
            return list;
        bool ok = true;
        for (;;) {
            plist_t item = nullptr;
            plist_array_next_item(node, iter, &item);
            if (!item)
                break;
            QVariant converted = variantFromNode(item, depth + 1);
            if (!converted.isValid()) {
                ok = false;
                break;
            }
            list.append(converted);
        }
        free(iter);
        return ok ? QVariant(list) : QVariant();
    }

    const std::vector<QDateTime>& mDates;
};

// Converts Qt values into a libplist tree; dates become placeholders, collected in dates().
class TreeWriter
{
public:
    // Complete only after nodeFromVariant has converted the whole tree.
    const std::vector<QDateTime>& dates() const { return mDates; }

    // Answers a new node that the caller owns, or null when the value has no form or lies too
    // deep.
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
        // A negative number is stored by its bits: -1 becomes 18446744073709551615, which
        // variantFromNode casts back to -1.
        case QMetaType::SChar: return plist_new_uint(uint64_t(value.toLongLong()));
        case QMetaType::UInt:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::UShort:
        case QMetaType::UChar: return plist_new_uint(uint64_t(value.toULongLong()));
        case QMetaType::Double:
        case QMetaType::Float: return plist_new_real(value.toDouble());
        case QMetaType::QString: {
            const QString text = value.toString();
            // plist_new_string reads up to the first zero byte, so "ab", U+0000, "cd" would be
            // stored as "ab"; null refuses it instead.
            return text.contains(QChar(0)) ? nullptr : plist_new_string(text.toUtf8().constData());
        }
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
            // Ids of these custom types are given out at run time, so they cannot be case labels.
            if (type == qMetaTypeId<WNPlistUID>())
                return plist_new_uid(value.value<WNPlistUID>().value);
            if (type == qMetaTypeId<WNDecimal>())
                return decimalNode(value.value<WNDecimal>());
            return nullptr;
        }
    }

private:
    // A key holding U+0000 would be cut there, merging it with another key: such a tree has no form.
    plist_t dictFromEntries(const auto& entries, int depth)
    {
        // Owns the unfinished dictionary, so an early return frees it with the items already
        // added.
        PlistPtr dict(plist_new_dict());
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            if (it.key().contains(QChar(0)))
                return nullptr;
            plist_t item = nodeFromVariant(it.value(), depth + 1);
            if (!item)
                return nullptr;
            // The dictionary takes over the item, which must not be freed separately.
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
        // Gives up ownership, so the finished array passes to the caller instead of being freed
        // here.
        return array.release();
    }

    plist_t dateNode(const QDateTime& date)
    {
        // The date is checked before it is stored, and the count is limited because the index must
        // fit the 32-bit seconds of a date node.
        if (!WNPlistDates::secondsFromReference(date) || mDates.size() >= size_t(std::numeric_limits<int32_t>::max()))
            return nullptr;
        mDates.push_back(date);
        // The index is the position just filled: the third date makes the size 3 and gets
        // placeholder 2.
        return plist_new_date(int32_t(mDates.size() - 1), 0);
    }

    // Whole decimals that fit become integers, others reals; not-a-number has no property-list form.
    static plist_t decimalNode(const WNDecimal& decimal)
    {
        if (decimal.isNaN())
            return nullptr;
        // The round trip through a 64-bit integer shows whether the value fits. 3 becomes an
        // integer and 2.5 a real; 10 to the power 30 is whole but equals no 64-bit integer, so it
        // becomes a real.
        if (decimal.isInteger() && WNDecimal(decimal.toLongLong()) == decimal)
            return plist_new_uint(uint64_t(decimal.toLongLong()));
        return plist_new_real(decimal.toDouble());
    }

    // Only ever appended to, since nodes already made refer to positions in it.
    std::vector<QDateTime> mDates;
};

}  // namespace

QVariant WNPropertyListSerialization::propertyListWithData(const QByteArray& data)
{
    // libplist takes the length as 32 bits, so a larger size would be cut by the cast below.
    if (data.isEmpty() || quint64(data.size()) > std::numeric_limits<uint32_t>::max())
        return {};
    if (data.startsWith("bplist00")) {
        const std::optional<WNBinaryPlist> table = WNBinaryPlist::read(data);
        return table ? WNBinaryPlistReader::read(data, *table, kMaxDepth) : QVariant();
    }
    // Must come before plist_from_memory, which would otherwise recurse through nesting of any
    // depth.
    if (!WNPlistParseGuard::isSafeToParse(data, kMaxDepth))
        return {};
    // takeFromData edits its argument, so it works on a copy and the caller's data stays
    // unchanged.
    QByteArray placeheld = data;
    const std::optional<std::vector<QDateTime>> dates = WNPlistDates::takeFromData(placeheld);
    if (!dates)
        return {};
    // Stays null when parsing fails, and variantFromNode turns a null node into an invalid
    // QVariant.
    plist_t root = nullptr;
    plist_from_memory(placeheld.constData(), uint32_t(placeheld.size()), &root);
    PlistPtr owner(root);
    return TreeReader(*dates).variantFromNode(root, 0);
}

QVariant WNPropertyListSerialization::propertyListWithContentsOfFile(const QString& path)
{
    const std::optional<QByteArray> data = WNOutsideFile::readBytes(path, maximumFileBytes);
    return data ? propertyListWithData(*data) : QVariant();
}

QByteArray WNPropertyListSerialization::dataWithPropertyList(const QVariant& plist, Format format)
{
    if (format == Format::Xml)
        return WNXmlPlistWriter::write(plist, kMaxDepth);
    TreeWriter writer;
    PlistPtr root(writer.nodeFromVariant(plist, 0));
    if (!root)
        return {};
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root.get(), &bytes, &length);
    // Copies the bytes, because libplist's buffer is freed on the next line.
    QByteArray result(bytes ? bytes : "", bytes ? qsizetype(length) : 0);
    plist_to_bin_free(bytes);
    // Data with placeholders left in must not get out: the third date would read as two seconds
    // after the start of 2001.
    if (!writer.dates().empty() && !WNPlistDates::putIntoData(result, writer.dates()))
        return {};
    return result;
}

bool WNPropertyListSerialization::writePropertyList(const QVariant& plist, const QString& path, Format format, WNError* error)
{
    const QByteArray data = dataWithPropertyList(plist, format);
    // Tested before the path is touched, so a tree without a form leaves an existing file as it
    // was.
    if (data.isEmpty())
        return WNError::fail(error, writeFailed, QStringLiteral("The values have no property-list form."));
    QString failure;
    const std::optional<QString> target = WNWriteTarget::saveFilePath(path, &failure);
    if (!target)
        return WNError::fail(error, writeFailed, failure);
    QSaveFile file(*target);
    // Results of open and write are not tested here because WNSaveFile::commit checks that the
    // file is open and has no error before replacing the target.
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
    if (!WNSaveFile::commit(file, &failure))
        return WNError::fail(error, writeFailed, QStringLiteral("\"%1\" could not be written: %2").arg(path, failure));
    return true;
}

// Goes by the stored type, not by whether a conversion would work, so the string "12" is no
// number. Booleans count, which WNPropertyList::boolValueForKey relies on.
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
