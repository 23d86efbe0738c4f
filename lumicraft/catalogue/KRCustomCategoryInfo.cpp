/*
 * Adds the id of the root category to what the base category reads and writes, calling the base
 * first in both directions. A category without names of its own gets a localised title, so those
 * saved without names still show one.
 */
#include "KRCustomCategoryInfo.h"

#include "KRJsonCoercion.h"
#include "KRLocalization.h"

void KRCustomCategoryInfo::parseInfoDictionary(const QJsonObject& dictionary, const QString& rootPath)
{
    KRCategoryInfo::parseInfoDictionary(dictionary, rootPath);
    mRootID = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("rootID")));
}

QJsonObject KRCustomCategoryInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary = KRCategoryInfo::dictionaryRepresentation();
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("rootID"), mRootID);
    return dictionary;
}

std::optional<QString> KRCustomCategoryInfo::name() const
{
    if (!names().isEmpty())
        return KRCategoryInfo::name();
    return KRLocalizedString(QStringLiteral("customtemplate_title"));
}
