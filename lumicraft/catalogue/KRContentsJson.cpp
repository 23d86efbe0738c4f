#include "KRContentsJson.h"

#include <QJsonArray>

std::optional<QStringList> KRContentsStringList(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList strings;
    for (const QJsonValue& element : value.toArray()) {
        if (element.isString())
            strings.append(element.toString());
    }
    return strings;
}
