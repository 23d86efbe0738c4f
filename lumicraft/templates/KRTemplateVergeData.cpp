/*
 * Moves the border settings between the object and a JSON dictionary. Reading replaces all six
 * fields, so nothing from an earlier state survives a key that is absent. Writing puts out the
 * same six keys, with the type turned into its string code.
 */
#include "KRTemplateVergeData.h"

#include "KRJsonCoercion.h"
#include "KRTemplateUtility.h"

void KRTemplateVergeData::parseInfoDictionary(const QJsonObject& dictionary)
{
    // A missing or unknown code gives BL here, although a newly built object starts as WB.
    mType = KRTemplateUtility::convertVergeTypeWithStringValue(dictionary.value(QStringLiteral("borderType")));
    mIsEquablePhotoSize = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("isEquablePhotoSize")));
    mDefaultWidth = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("defaultWidth")));
    mMaxWidth = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("maxWidth")));
    mWidth = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("width")));
    mRate = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("rate")));
}

QJsonObject KRTemplateVergeData::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("borderType"), KRTemplateUtility::stringWithVergeTypeValue(mType));
    dictionary.insert(QStringLiteral("isEquablePhotoSize"), mIsEquablePhotoSize);
    dictionary.insert(QStringLiteral("defaultWidth"), mDefaultWidth);
    dictionary.insert(QStringLiteral("maxWidth"), mMaxWidth);
    dictionary.insert(QStringLiteral("width"), mWidth);
    dictionary.insert(QStringLiteral("rate"), KRJsonCoercion::number(mRate));
    return dictionary;
}

// The copy constructor carries every field over, so a field added later needs no change here.
std::shared_ptr<KRTemplateVergeData> KRTemplateVergeData::clone() const
{
    return std::make_shared<KRTemplateVergeData>(*this);
}
