#include "KRTemplateShadowInfo.h"

#include "KRCustom.h"
#include "KRJsonCoercion.h"
#include "KRTemplateUtility.h"

void KRTemplateShadowInfo::parseInfoDictionary(const QJsonObject& dictionary)
{
    m_blur = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("blur")));
    m_offset = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("offset")));
    m_angle = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("angle")));
    m_color = KRTemplateUtility::colorWithArray(dictionary.value(QStringLiteral("color")));
    if (!m_color)
        m_color = KRCustom::A1();
}

QJsonObject KRTemplateShadowInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("blur"), m_blur);
    dictionary.insert(QStringLiteral("offset"), m_offset);
    dictionary.insert(QStringLiteral("angle"), KRJsonCoercion::number(m_angle));
    dictionary.insert(QStringLiteral("color"), KRTemplateUtility::arrayWithColor(m_color));
    return dictionary;
}

std::shared_ptr<KRTemplateShadowInfo> KRTemplateShadowInfo::clone() const
{
    return std::make_shared<KRTemplateShadowInfo>(*this);
}
