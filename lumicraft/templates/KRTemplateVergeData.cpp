#include "KRTemplateVergeData.h"

#include "KRJsonCoercion.h"
#include "KRTemplateUtility.h"

void KRTemplateVergeData::parseInfoDictionary(const QJsonObject& dictionary)
{
    m_type = KRTemplateUtility::convertVergeTypeWithStringValue(dictionary.value(QStringLiteral("borderType")));
    m_isEquablePhotoSize = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("isEquablePhotoSize")));
    m_defaultWidth = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("defaultWidth")));
    m_maxWidth = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("maxWidth")));
    m_width = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("width")));
    m_rate = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("rate")));
}

QJsonObject KRTemplateVergeData::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("borderType"), KRTemplateUtility::stringWithVergeTypeValue(m_type));
    dictionary.insert(QStringLiteral("isEquablePhotoSize"), m_isEquablePhotoSize);
    dictionary.insert(QStringLiteral("defaultWidth"), m_defaultWidth);
    dictionary.insert(QStringLiteral("maxWidth"), m_maxWidth);
    dictionary.insert(QStringLiteral("width"), m_width);
    dictionary.insert(QStringLiteral("rate"), KRJsonCoercion::number(m_rate));
    return dictionary;
}

std::shared_ptr<KRTemplateVergeData> KRTemplateVergeData::clone() const
{
    return std::make_shared<KRTemplateVergeData>(*this);
}
