#include "KRTemplateEditabilityByFunction.h"

#include "KRJsonCoercion.h"

void KRTemplateEditabilityByFunction::parseInfoDictionary(const QJsonObject& dictionary)
{
    m_additionalPhoto = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("additionalPhoto")));
    m_cliparts = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("cliparts")));
    m_messages = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("messages")));
    m_shapes = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("shapes")));
    m_background = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("background")));
}

QJsonObject KRTemplateEditabilityByFunction::dictionaryRepresentation() const
{
    return {{QStringLiteral("additionalPhoto"), m_additionalPhoto},
            {QStringLiteral("cliparts"), m_cliparts},
            {QStringLiteral("messages"), m_messages},
            {QStringLiteral("shapes"), m_shapes},
            {QStringLiteral("background"), m_background}};
}

std::shared_ptr<KRTemplateEditabilityByFunction> KRTemplateEditabilityByFunction::clone() const
{
    return std::make_shared<KRTemplateEditabilityByFunction>(*this);
}
