/*
 * Converts one language and name pair between its JSON object and two optional fields, through
 * KRJsonCoercion both ways; parsing overwrites both fields, whatever they held before.
 */
#include "KRCategoryNameInfo.h"

#include "KRJsonCoercion.h"

void KRCategoryNameInfo::parseInfoDictionary(const QJsonObject& dictionary)
{
    mLang = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("lang")));
    mName = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("name")));
}

QJsonObject KRCategoryNameInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("lang"), mLang);
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("name"), mName);
    return dictionary;
}
