#include "KRTemplateClipArt.h"

#include "KRJsonCoercion.h"
#include "KRTemplateUtility.h"

void KRTemplateClipArt::parseInfoDictionary(const QJsonObject& dictionary)
{
    KRTemplateObjectBase::parseInfoDictionary(dictionary);
    m_type = KRTemplateUtility::convertClipArtsTypeWithStringValue(dictionary.value(QStringLiteral("type")));
    m_clipartName = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("clipartName")));
    m_size = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    m_maxScale = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("maxScale")));
    m_zIndex = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("zindex")));
    m_workSpaceNumber = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("workSpaceNumber")));
}

QJsonObject KRTemplateClipArt::dictionaryRepresentation() const
{
    QJsonObject dictionary = KRTemplateObjectBase::dictionaryRepresentation();
    dictionary.insert(QStringLiteral("type"), KRTemplateUtility::stringWithClipArtsTypeValue(m_type));
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("clipartName"), m_clipartName);
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(m_size));
    dictionary.insert(QStringLiteral("maxScale"), KRJsonCoercion::number(m_maxScale));
    dictionary.insert(QStringLiteral("zindex"), m_zIndex);
    dictionary.insert(QStringLiteral("workSpaceNumber"), m_workSpaceNumber);
    return dictionary;
}

std::shared_ptr<KRTemplateClipArt> KRTemplateClipArt::clone() const
{
    return std::make_shared<KRTemplateClipArt>(*this);
}
