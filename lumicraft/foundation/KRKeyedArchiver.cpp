/*
 * Flattens a tree of archived objects into a numbered table and builds the tree again from such a
 * table. Writing appends entries and hands back references to their indexes, with equal strings
 * and class descriptions shared. Reading follows references from the root, keeps decoded entries
 * for reuse, and stops at a cycle, too deep a nesting or too large a tree. An invalid QVariant
 * means failure when it comes from the writer, but in the reader it may also be a plain null, so
 * there the failed flag has to be checked.
 */
#include "KRKeyedArchiver.h"

#include "WNPlistUID.h"
#include "WNPropertyListSerialization.h"

#include <QHash>
#include <QVariantList>

#include <utility>

namespace {

const QString nullMarker = QStringLiteral("$null");
const QString classKey = QStringLiteral("$class");
const QString objectsKey = QStringLiteral("NS.objects");
const QString keysKey = QStringLiteral("NS.keys");
// The root's own values are decoded at depth 1, so a reference at depth 64 is still followed and
// one at depth 65 fails the archive.
constexpr int maximumDepth = 64;

QVariant reference(qint64 index)
{
    return QVariant::fromValue(WNPlistUID{quint64(index)});
}

bool isObjectType(int type)
{
    return type == qMetaTypeId<KRArchivedObject>();
}

// Builds the "$objects" table.
class ArchiveWriter
{
public:
    // The marker must be the first entry, since index 0 stands for null in both writer and reader.
    ArchiveWriter() { mObjects << nullMarker; }

    // The reference of a value placed in the table; an invalid QVariant when it has no form.
    QVariant place(const QVariant& value)
    {
        // A null value is a valid reference to entry 0; it must not be confused with the invalid
        // result that reports a value without an archived form.
        if (!value.isValid())
            return reference(0);
        const int type = value.userType();
        if (isObjectType(type))
            return placeObject(value.value<KRArchivedObject>());
        if (type == QMetaType::QString) {
            const QString text = value.toString();
            if (text == nullMarker)  // a plain entry would read back as a null reference
                return finishObject({{QStringLiteral("NS.string"), text}},
                                    {QStringLiteral("NSString"), QStringLiteral("NSObject")});
            // Equal strings share one entry. For a root whose one value is the list "a", "a", the
            // table becomes: 0 the null marker, 1 the root, 2 "a", 3 the NSArray description, 4
            // the list with two references to 2, 5 the root's class.
            if (const auto found = mStrings.constFind(text); found != mStrings.constEnd())
                return reference(*found);
            mStrings.insert(text, append(text));
            return reference(mStrings.value(text));
        }
        if (type == QMetaType::QVariantList || type == QMetaType::QStringList) {
            QVariantList references;
            for (const QVariant& element : value.toList()) {
                // One element without an archived form fails the list and, through the callers,
                // the whole archive. Entries appended by then stay in the table, but
                // archivedData() drops it.
                const QVariant placed = place(element);
                if (!placed.isValid())
                    return {};
                references << placed;
            }
            QVariantMap array{{objectsKey, references}};
            return finishObject(array, {QStringLiteral("NSArray"), QStringLiteral("NSObject")});
        }
        if (type == QMetaType::QVariantMap) {
            const QVariantMap map = value.toMap();
            QVariantList keys;
            QVariantList objects;
            // Keys and values go into two lists filled in step, because the reader pairs them by
            // position.
            for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
                const QVariant placedValue = place(it.value());
                if (!placedValue.isValid())
                    return {};
                keys << place(it.key());
                objects << placedValue;
            }
            QVariantMap dictionary{{keysKey, keys}, {objectsKey, objects}};
            return finishObject(dictionary, {QStringLiteral("NSDictionary"), QStringLiteral("NSObject")});
        }
        // Numbers in lists and maps, and byte arrays, get a new entry for each occurrence; unlike
        // strings they are not shared.
        if (!WNPropertyListSerialization::isNumber(value) && type != QMetaType::QByteArray)
            return {};
        return reference(append(value));
    }

    QVariant placeObject(const KRArchivedObject& object)
    {
        // classReference() takes the first name of the chain, so an empty chain has to be refused
        // before anything is appended.
        if (object.classes.isEmpty())
            return {};
        const qint64 index = append(QVariant());  // reserved: the root takes index 1
        QVariantMap encoded;
        for (auto it = object.values.constBegin(); it != object.values.constEnd(); ++it) {
            const QVariant encodedValue = inlineValue(it.value());
            if (!encodedValue.isValid())
                return {};
            encoded.insert(it.key(), encodedValue);
        }
        // Inserted after the values, so that a value stored under "$class" cannot displace the
        // class reference.
        encoded.insert(classKey, classReference(object.classes));
        // Written through the index, because placing the values has made the table grow since the
        // slot was reserved.
        mObjects[index] = encoded;
        return reference(index);
    }

    QVariantList objects() const { return mObjects; }

private:
    // Numbers sit in the object itself; everything else is a reference.
    QVariant inlineValue(const QVariant& value)
    {
        if (value.isValid() && WNPropertyListSerialization::isNumber(value))
            return value;
        return place(value);
    }

    QVariant finishObject(const QVariantMap& body, const QStringList& classes)
    {
        QVariantMap object = body;
        object.insert(classKey, classReference(classes));
        return reference(append(object));
    }

    QVariant classReference(const QStringList& classes)
    {
        // Descriptions are shared by the first name alone, so the chain given with the first
        // object of a name is the one written for later objects of that name.
        const QString name = classes.first();
        if (!mClasses.contains(name)) {
            mClasses.insert(
                name,
                append(QVariantMap{{QStringLiteral("$classname"), name}, {QStringLiteral("$classes"), QVariant(classes)}}));
        }
        return reference(mClasses.value(name));
    }

    qint64 append(const QVariant& value)
    {
        mObjects << value;
        return mObjects.size() - 1;
    }

    QVariantList mObjects;
    QHash<QString, qint64> mStrings;
    QHash<QString, qint64> mClasses;
};

// Decodes the "$objects" table from a reference.
class ArchiveReader
{
public:
    // budget: the most nodes the decoded tree may hold, counting a shared object once per reference.
    ArchiveReader(const QVariantList& objects, const QSet<QString>& allowed, quint64 budget)
        : mObjects(objects)
        , mAllowed(allowed)
        , mBudget(budget)
    {
    }

    bool failed() const { return mFailed; }

    QVariant decodeReference(const QVariant& value, int depth)
    {
        if (mFailed || value.userType() != qMetaTypeId<WNPlistUID>())
            return fail();
        const quint64 index = value.value<WNPlistUID>().value;
        // A null reference is a normal result and returns before the checks below; it costs
        // nothing from the budget.
        if (index == 0)
            return {};
        // mOpen holds the entries being decoded further up the call chain, so meeting one again
        // means a cycle.
        if (index >= quint64(mObjects.size()) || depth > maximumDepth || mOpen.contains(index))
            return fail();
        // Reuse saves decoding but is charged in full, because the tree holds the object once
        // more. A list of three strings costs 4 nodes, and a second reference to it costs another
        // 4.
        if (const auto found = mDecoded.constFind(index); found != mDecoded.constEnd())
            return spend(found->second) ? found->first : fail();
        // Taken before the entry itself is charged, so the count stored with it includes the entry
        // and everything below it.
        const quint64 before = mSpent;
        if (!spend(1))
            return fail();
        mOpen.insert(index);
        const QVariant decoded = decodeObject(mObjects.at(qsizetype(index)), depth);
        mOpen.remove(index);
        mDecoded.insert(index, {decoded, mSpent - before});
        return decoded;
    }

    // The classes of an object entry; empty when it has none.
    QStringList classesOf(const QVariantMap& entry)
    {
        const QVariant classRef = entry.value(classKey);
        if (classRef.userType() != qMetaTypeId<WNPlistUID>())
            return {};
        const quint64 index = classRef.value<WNPlistUID>().value;
        if (index == 0 || index >= quint64(mObjects.size()))
            return {};
        // The description is read straight from the table, so it uses up neither depth nor budget.
        const QVariantMap description = mObjects.at(qsizetype(index)).toMap();
        QStringList classes = description.value(QStringLiteral("$classes")).toStringList();
        const QString name = description.value(QStringLiteral("$classname")).toString();
        if (name.isEmpty())
            return {};
        // Callers decide by the first element, so the entry's own name is put there: name "B" with
        // the chain "A" gives "B", "A".
        if (classes.isEmpty() || classes.first() != name)
            classes.prepend(name);
        return classes;
    }

    // Decodes an object entry of an allowed class into its class chain and keyed values.
    std::optional<KRArchivedObject> decodeKeyedObject(const QVariantMap& entry, const QStringList& classes, int depth)
    {
        KRArchivedObject object(classes);
        for (auto it = entry.constBegin(); it != entry.constEnd(); ++it) {
            if (it.key() == classKey)
                continue;
            // Values that are not references, such as the numbers the writer stores inline, are
            // taken as they stand.
            const QVariant decoded
                = it.value().userType() == qMetaTypeId<WNPlistUID>() ? decodeReference(it.value(), depth + 1) : it.value();
            // The flag is tested rather than the value, since an invalid value may be a legitimate
            // null, which is kept under its key.
            if (mFailed)
                return std::nullopt;
            object.values.insert(it.key(), decoded);
        }
        return object;
    }

private:
    // Counts nodes of the decoded tree; false once they pass the budget.
    bool spend(quint64 nodes)
    {
        // For 100 bytes of data the budget is 8 x 100 + 1024 = 1824 nodes. The root is not
        // counted, as it does not come through decodeReference().
        mSpent += nodes;
        return mSpent <= mBudget;
    }

    QVariant fail()
    {
        // The flag is not reset, so later decodeReference() calls return at once and loops may run
        // to their end before checking it.
        mFailed = true;
        return {};
    }

    QVariant decodeObject(const QVariant& entry, int depth)
    {
        if (entry.userType() == QMetaType::QString)
            return entry.toString() == nullMarker ? QVariant() : entry;
        if (entry.userType() != QMetaType::QVariantMap)
            return entry;  // numbers, booleans, data, dates
        const QVariantMap map = entry.toMap();
        const QStringList classes = classesOf(map);
        // A dictionary entry without a usable class is malformed and fails the archive, whereas a
        // class that is merely not allowed becomes null further down.
        if (classes.isEmpty())
            return fail();
        const QString name = classes.first();
        if (name == QLatin1String("NSArray") || name == QLatin1String("NSMutableArray") || name == QLatin1String("NSSet")
            || name == QLatin1String("NSMutableSet")) {
            // Sets come back as lists too. Null elements stay in the list, so the positions of the
            // others do not shift.
            QVariantList list;
            for (const QVariant& element : map.value(objectsKey).toList())
                list << decodeReference(element, depth + 1);
            return mFailed ? QVariant() : QVariant(list);
        }
        if (name == QLatin1String("NSDictionary") || name == QLatin1String("NSMutableDictionary")) {
            const QVariantList keys = map.value(keysKey).toList();
            const QVariantList objects = map.value(objectsKey).toList();
            if (keys.size() != objects.size())
                return fail();
            QVariantMap dictionary;
            for (qsizetype i = 0; i < keys.size(); ++i) {
                const QVariant key = decodeReference(keys.at(i), depth + 1);
                const QVariant value = decodeReference(objects.at(i), depth + 1);
                if (mFailed)
                    return {};
                // A pair whose key is not a string is left out, though both halves have been
                // decoded and charged. With a repeated key the later value wins.
                if (key.userType() == QMetaType::QString)
                    dictionary.insert(key.toString(), value);
            }
            return dictionary;
        }
        if (name == QLatin1String("NSString") || name == QLatin1String("NSMutableString"))
            return map.value(QStringLiteral("NS.string")).toString();
        if (name == QLatin1String("NSData") || name == QLatin1String("NSMutableData"))
            return map.value(QStringLiteral("NS.data")).toByteArray();
        if (name != QLatin1String("NSValue") && !mAllowed.contains(name))
            return {};
        const auto object = decodeKeyedObject(map, classes, depth);
        return object ? QVariant::fromValue(*object) : QVariant();
    }

    const QVariantList mObjects;
    const QSet<QString> mAllowed;
    QSet<quint64> mOpen;
    // Each decoded object with the nodes its tree holds.
    QHash<quint64, std::pair<QVariant, quint64>> mDecoded;
    const quint64 mBudget;
    quint64 mSpent = 0;
    bool mFailed = false;
};

}  // namespace

QByteArray KRKeyedArchiver::archivedData(const KRArchivedObject& root)
{
    ArchiveWriter writer;
    // Placed first in a fresh table, so the root gets index 1.
    const QVariant rootReference = writer.placeObject(root);
    if (!rootReference.isValid())
        return {};
    const QVariantMap archive{
        {QStringLiteral("$archiver"), QStringLiteral("NSKeyedArchiver")},
        {QStringLiteral("$version"), qint64(100000)},
        {QStringLiteral("$top"), QVariantMap{{QStringLiteral("root"), rootReference}}},
        {QStringLiteral("$objects"), writer.objects()},
    };
    return WNPropertyListSerialization::dataWithPropertyList(archive, WNPropertyListSerialization::Format::Binary);
}

std::optional<KRArchivedObject> KRKeyedArchiver::rootObject(const QByteArray& data, const QSet<QString>& allowedClasses,
                                                            const QString& topKey)
{
    if (data.isEmpty())
        return std::nullopt;
    // Data that is not a dictionary becomes an empty map here and is turned away by the
    // "$archiver" check.
    const QVariantMap archive = WNPropertyListSerialization::propertyListWithData(data).toMap();
    if (archive.value(QStringLiteral("$archiver")).toString() != QLatin1String("NSKeyedArchiver"))
        return std::nullopt;
    const QVariantList objects = archive.value(QStringLiteral("$objects")).toList();
    const QVariant rootReference = archive.value(QStringLiteral("$top")).toMap().value(topKey);
    if (rootReference.userType() != qMetaTypeId<WNPlistUID>())
        return std::nullopt;
    const quint64 index = rootReference.value<WNPlistUID>().value;
    if (index == 0 || index >= quint64(objects.size()))
        return std::nullopt;
    const QVariantMap rootEntry = objects.at(qsizetype(index)).toMap();
    // A plain tree cannot hold more nodes than its archive has bytes; shared references may multiply
    // them without bound, so decoding stops at a budget well above any real archive.
    ArchiveReader reader(objects, allowedClasses, 8 * quint64(data.size()) + 1024);
    const QStringList classes = reader.classesOf(rootEntry);
    // The root must be listed by name, with no exception for arrays or dictionaries, and a class
    // not listed gives no result instead of a null.
    if (classes.isEmpty() || !allowedClasses.contains(classes.first()))
        return std::nullopt;
    // The root is decoded directly and is not marked as open. A cycle through it is still caught:
    // root 1 to 2, back to 1, then 2 again, which is open by then.
    const auto root = reader.decodeKeyedObject(rootEntry, classes, 0);
    if (!root || reader.failed())
        return std::nullopt;
    return root;
}
