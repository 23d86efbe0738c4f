/*
 * Adds device-ID search, insertion that skips none, and JSON shortcuts to Qt's collections. The
 * JSON functions each make a fresh writer, so no state is shared between calls.
 */
#include "WNCollectionExtension.h"

#include "WNJSONSerialization.h"
#include "WNStringExtension.h"

namespace WNCollectionExtension {

bool containsDeviceID(const QStringList& array, const QString& deviceID)
{
    return std::any_of(array.cbegin(), array.cend(),
                       [&](const QString& element) { return WNStringExtension::isEqualToDeviceID(element, deviceID); });
}

void addObjectIfNotNil(QVariantList& array, const QVariant& object)
{
    // The test is for validity, not for null or emptiness: a QVariant holding an empty QString is
    // still appended, and only a QVariant without a type is skipped.
    if (object.isValid())
        array.append(object);
}

void setObjectIfNotNil(QVariantMap& dictionary, const QVariant& object, const QString& key)
{
    if (object.isValid())
        dictionary.insert(key, object);
}

std::optional<QString> jsonString(const QVariantList& array)
{
    return WNJSONSerialization().jsonStringWithArray(array);
}

std::optional<QString> jsonString(const QVariantMap& dictionary)
{
    return WNJSONSerialization().jsonStringWithDictionary(dictionary);
}

std::optional<QString> jsonStringWithObject(const QVariant& object)
{
    return WNJSONSerialization().jsonStringWithObject(object);
}

}  // namespace WNCollectionExtension
