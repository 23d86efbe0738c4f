/*
 * Holds one property list in memory between loading and saving. Each factory fills at most one
 * container, the getters look an entry up through valueForKey and then test its type, and setValue
 * changes only the copy in memory until synthesize() hands it to WNPropertyListSerialization. List
 * and map values stay as the caller set them; asStored converts them when they are asked for as an
 * array or dictionary.
 */
#include "WNPropertyList.h"

#include "WNPropertyListSerialization.h"

#include <QFileInfo>

namespace {

// The containers of value in the form a reload of the written file gives them: string lists become
// lists and hashes maps, at every level, so a getter answers the same before and after a save.
QVariant asStored(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        QVariantList list;
        for (const QVariant& element : value.toList())
            list.append(asStored(element));
        return list;
    }
    case QMetaType::QVariantHash:
    case QMetaType::QVariantMap: {
        QVariantMap map;
        // One of the two stays empty, so both loops can run whatever the type is. Calling toList,
        // toMap or toHash only on a matching type keeps the entries from being lost in a
        // conversion.
        const QVariantMap entries = value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
        const QVariantHash hash = value.typeId() == QMetaType::QVariantHash ? value.toHash() : QVariantHash();
        for (auto it = entries.cbegin(); it != entries.cend(); ++it)
            map.insert(it.key(), asStored(it.value()));
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            map.insert(it.key(), asStored(it.value()));
        return map;
    }
    default: return value;
    }
}

}  // namespace

std::shared_ptr<WNPropertyList> WNPropertyList::initWithDictionaryPlistPath(const QString& path)
{
    auto list = std::make_shared<WNPropertyList>();
    list->mPath = path;
    // A missing file starts with an empty container, so values can be set and the file created by
    // synthesize().
    if (!QFileInfo::exists(path)) {
        list->mDictionary = QVariantMap();
        return list;
    }
    const QVariant content = WNPropertyListSerialization::propertyListWithContentsOfFile(path);
    // Without this test toMap() would turn failed or array content into an empty map, and a later
    // synthesize() would replace the existing file with it.
    if (content.typeId() == QMetaType::QVariantMap)
        list->mDictionary = content.toMap();
    return list;
}

std::shared_ptr<WNPropertyList> WNPropertyList::initWithArrayPlistPath(const QString& path)
{
    auto list = std::make_shared<WNPropertyList>();
    list->mPath = path;
    if (!QFileInfo::exists(path)) {
        list->mArray = QVariantList();
        return list;
    }
    const QVariant content = WNPropertyListSerialization::propertyListWithContentsOfFile(path);
    // As for dictionaries, content of another type must leave mArray unset, not empty.
    if (content.typeId() == QMetaType::QVariantList)
        list->mArray = content.toList();
    return list;
}

QVariant WNPropertyList::valueForKey(const QString& key) const
{
    if (!mDictionary)
        return {};
    return mDictionary->value(key);
}

QVariant WNPropertyList::numberValueForKey(const QString& key) const
{
    const QVariant value = valueForKey(key);
    return WNPropertyListSerialization::isNumber(value) ? value : QVariant();
}

std::optional<QString> WNPropertyList::stringValueForKey(const QString& key) const
{
    const QVariant value = valueForKey(key);
    // The type is tested first because toString() would also convert numbers, so an entry of 12
    // would be answered as "12".
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<QVariantList> WNPropertyList::arrayValueForKey(const QString& key) const
{
    const QVariant value = valueForKey(key);
    // An entry set as a QStringList has another type id than QVariantList until asStored converts
    // it.
    const QVariant stored = asStored(value);
    if (stored.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return stored.toList();
}

std::optional<QVariantMap> WNPropertyList::dictinoaryValueForKey(const QString& key) const
{
    const QVariant value = valueForKey(key);
    const QVariant stored = asStored(value);
    if (stored.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return stored.toMap();
}

bool WNPropertyList::boolValueForKey(const QString& key) const
{
    const QVariant value = numberValueForKey(key);
    // Goes through the number test, so 2 answers true while the string "true" answers false.
    return value.isValid() && value.toBool();
}

void WNPropertyList::setValue(const QVariant& value, const QString& key)
{
    if (!mDictionary)
        return;
    // An invalid value must not stay in the map, since a single one would make the whole
    // dictionary unwritable.
    if (value.isValid())
        mDictionary->insert(key, value);
    else
        mDictionary->remove(key);
}

bool WNPropertyList::synthesize() const
{
    if (mArray)
        return WNPropertyListSerialization::writePropertyList(*mArray, mPath, WNPropertyListSerialization::Format::Xml);
    if (mDictionary)
        return WNPropertyListSerialization::writePropertyList(*mDictionary, mPath, WNPropertyListSerialization::Format::Xml);
    return false;
}

std::optional<QString> WNPropertyList::description() const
{
    if (mArray)
        return WNPropertyListSerialization::describe(*mArray);
    if (mDictionary)
        return WNPropertyListSerialization::describe(*mDictionary);
    return std::nullopt;
}
