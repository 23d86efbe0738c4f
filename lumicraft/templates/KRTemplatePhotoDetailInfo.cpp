#include "KRTemplatePhotoDetailInfo.h"

#include "KRJsonCoercion.h"

void KRTemplatePhotoDetailInfo::parseInfoDictionary(const QJsonObject& dictionary)
{
    m_date = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("date")));
    m_name = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("name")));
}

QJsonObject KRTemplatePhotoDetailInfo::dictionaryRepresentation() const
{
    return {{QStringLiteral("date"), m_date}, {QStringLiteral("name"), m_name}};
}

std::shared_ptr<KRTemplatePhotoDetailInfo> KRTemplatePhotoDetailInfo::clone() const
{
    return std::make_shared<KRTemplatePhotoDetailInfo>(*this);
}
