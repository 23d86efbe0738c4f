/*
 * Reads strings and lists from a dictionary, either by exact type or by conversion: a number 5
 * gives none from stringValue() but "5" from textIfPresent().
 */
#include "KRPropertyListCoercion.h"

std::optional<QString> KRPropertyListCoercion::stringValue(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = dictionary.value(key);
    // A missing key yields an invalid QVariant, whose type also differs, so one test covers both
    // cases.
    if (value.userType() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<QVariantList> KRPropertyListCoercion::listValue(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = dictionary.value(key);
    if (value.userType() != QMetaType::QVariantList)
        return std::nullopt;
    return value.toList();
}

std::optional<QString> KRPropertyListCoercion::textIfPresent(const QVariantMap& dictionary, const QString& key)
{
    // Without this test a missing key would convert to an empty string.
    if (!dictionary.contains(key))
        return std::nullopt;
    return dictionary.value(key).toString();
}

std::optional<QVariantList> KRPropertyListCoercion::listIfPresent(const QVariantMap& dictionary, const QString& key)
{
    if (!dictionary.contains(key))
        return std::nullopt;
    return dictionary.value(key).toList();
}
