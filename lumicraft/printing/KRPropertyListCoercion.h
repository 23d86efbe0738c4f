#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// How the printing records read values out of their property-list dictionaries. Two readings are
// kept apart: a strict one, which takes a value only when it has the expected type, and a loose
// one, which takes any value that is present and converts it.
class KRPropertyListCoercion
{
public:
    // The string under the key as it stands; none when the key is missing or holds another type.
    static std::optional<QString> stringValue(const QVariantMap& dictionary, const QString& key);
    // The list under the key as it stands; none when the key is missing or holds another type.
    static std::optional<QVariantList> listValue(const QVariantMap& dictionary, const QString& key);

    // The value under the key converted to text (a value that has no text form gives the empty
    // string); none only when the key is missing.
    static std::optional<QString> textIfPresent(const QVariantMap& dictionary, const QString& key);
    // The value under the key converted to a list (a value that is not a list gives the empty
    // list); none only when the key is missing.
    static std::optional<QVariantList> listIfPresent(const QVariantMap& dictionary, const QString& key);
};
