#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// Array and dictionary operations. A QVariant that is not valid stands for none.
namespace WNCollectionExtension {

// Some element is the device ID, with or without the maker prefix (see WNStringExtension).
bool containsDeviceID(const QStringList& array, const QString& deviceID);

// Appends the object only when it is not none.
void addObjectIfNotNil(QVariantList& array, const QVariant& object);
template<typename T>
void addObjectIfNotNil(QList<T>& array, const std::optional<T>& object)
{
    if (object)
        array.append(*object);
}

// The value as an object of the collections, none (a QVariant that is not valid) for none.
template<typename T>
QVariant objectOrNil(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// Stores the object only when it is not none (none leaves an existing entry unchanged).
void setObjectIfNotNil(QVariantMap& dictionary, const QVariant& object, const QString& key);

// The library's JSON writer over the array, dictionary or any value; none when it cannot be written.
std::optional<QString> jsonString(const QVariantList& array);
std::optional<QString> jsonString(const QVariantMap& dictionary);
std::optional<QString> jsonStringWithObject(const QVariant& object);

}  // namespace WNCollectionExtension
