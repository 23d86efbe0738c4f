/*
 * Two stateless readers for catalogue JSON, one for lists of strings and one for picking a
 * localized name.
 */
#include "KRContentsJson.h"

#include "KRJsonCoercion.h"
#include "KRUtil.h"

#include <QJsonObject>

std::optional<QStringList> KRContentsStringList(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    // An array without strings gives an empty list, not none, so callers can tell it from a
    // missing value.
    QStringList strings;
    for (const QJsonValue& element : value.toArray()) {
        if (element.isString())
            strings.append(element.toString());
    }
    return strings;
}

std::optional<QString> KRContentsDisplayName(const QJsonArray& names)
{
    const QString language = KRUtil::localizationCode();
    std::optional<QString> english;
    for (const QJsonValue& entry : names) {
        const QJsonObject name = entry.toObject();
        const QString lang = name.value(QStringLiteral("lang")).toString();
        const std::optional<QString> text = KRJsonCoercion::stringValue(name.value(QStringLiteral("name")));
        // For FR, the entries EN "A", DE "B", EN "C" give "C"; for DE the loop stops at "B".
        if (lang.compare(QStringLiteral("EN"), Qt::CaseInsensitive) == 0)
            english = text;
        if (lang.compare(language, Qt::CaseInsensitive) == 0)
            return text;
    }
    return english;
}
