/*
 * Stores the two caption switches as JSON booleans and reads them back under the same keys.
 */
#include "KRTemplatePhotoDetailInfo.h"

#include "KRJsonCoercion.h"

void KRTemplatePhotoDetailInfo::parseInfoDictionary(const QJsonObject& dictionary)
{
    mDate = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("date")));
    mName = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("name")));
}

QJsonObject KRTemplatePhotoDetailInfo::dictionaryRepresentation() const
{
    return {{QStringLiteral("date"), mDate}, {QStringLiteral("name"), mName}};
}

std::shared_ptr<KRTemplatePhotoDetailInfo> KRTemplatePhotoDetailInfo::clone() const
{
    // The copy constructor is enough, as the record holds two plain booleans and no pointers.
    return std::make_shared<KRTemplatePhotoDetailInfo>(*this);
}
