#include "KRTemplateAddressItemObject.h"

#include "KRJsonCoercion.h"
#include "KRRecordLists.h"
#include "KRTemplateUtility.h"

void KRTemplateAddressItemObject::parseInfoDictionary(const QJsonObject& dictionary)
{
    m_relativeCoordinates = KRTemplateUtility::convertPointWithArray(dictionary.value(QStringLiteral("relativeCoordinates")));
    m_size = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    m_layout = KRTemplateUtility::convertTextLayoutWithStringValue(dictionary.value(QStringLiteral("layout")));
    m_fontInfo = initWithDictionary<KRTemplateFontInfo>(dictionary.value(QStringLiteral("fontInfo")));
    m_horizontalAlignment
        = KRTemplateUtility::convertHorizontalAlignmentWithStringValue(dictionary.value(QStringLiteral("horizontalAlignment")));
    m_verticalAlignment
        = KRTemplateUtility::convertVerticalAlignmentWithStringValue(dictionary.value(QStringLiteral("verticalAlignment")));
    m_angle = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("angle")));
    m_convertFullWidth = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("convertFullWidth")));
    m_convertChineseNumeral = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("convertChineseNumeral")));
    m_particularRotation = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("particularRotation")));
    m_index = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("index")));
}

QJsonObject KRTemplateAddressItemObject::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("relativeCoordinates"), KRTemplateUtility::convertArrayWithPoint(m_relativeCoordinates));
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(m_size));
    dictionary.insert(QStringLiteral("layout"), KRTemplateUtility::stringWithTextLayoutValue(m_layout));
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("fontInfo"), m_fontInfo);
    dictionary.insert(QStringLiteral("horizontalAlignment"),
                      KRTemplateUtility::stringWithHorizontalAlignmentValue(m_horizontalAlignment));
    dictionary.insert(QStringLiteral("verticalAlignment"),
                      KRTemplateUtility::stringWithVerticalAlignmentValue(m_verticalAlignment));
    dictionary.insert(QStringLiteral("angle"), KRJsonCoercion::number(m_angle));
    dictionary.insert(QStringLiteral("convertFullWidth"), m_convertFullWidth);
    dictionary.insert(QStringLiteral("convertChineseNumeral"), m_convertChineseNumeral);
    dictionary.insert(QStringLiteral("particularRotation"), m_particularRotation);
    dictionary.insert(QStringLiteral("index"), m_index);
    return dictionary;
}

std::shared_ptr<KRTemplateAddressItemObject> KRTemplateAddressItemObject::clone() const
{
    auto copy = std::make_shared<KRTemplateAddressItemObject>(*this);
    copy->m_fontInfo = KRRecordLists::clone(m_fontInfo);
    return copy;
}
