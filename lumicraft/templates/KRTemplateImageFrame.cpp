#include "KRTemplateImageFrame.h"

#include "KRJsonCoercion.h"
#include "KRTemplateUtility.h"

void KRTemplateImageFrame::parseInfoDictionary(const QJsonObject& dictionary)
{
    m_topleft = KRTemplateUtility::convertPointWithArray(dictionary.value(QStringLiteral("topleft")));
    m_size = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    m_defaultTopleft = KRTemplateUtility::convertPointWithArray(dictionary.value(QStringLiteral("defaultTopleft")));
    m_defaultSize = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("defaultSize")));
    m_imagePositionXIndexList = KRJsonCoercion::arrayValue(dictionary.value(QStringLiteral("imagePositionXIndexList")));
    m_imagePositionYIndexList = KRJsonCoercion::arrayValue(dictionary.value(QStringLiteral("imagePositionYIndexList")));
    m_angle = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("angle")));
    m_fitting = KRTemplateUtility::convertFittingWithStringValue(dictionary.value(QStringLiteral("fitting")));
    m_index = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("index")));
    m_zindex = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("zindex")));
}

QJsonObject KRTemplateImageFrame::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("topleft"), KRTemplateUtility::convertArrayWithPoint(m_topleft));
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(m_size));
    dictionary.insert(QStringLiteral("defaultTopleft"), KRTemplateUtility::convertArrayWithPoint(m_defaultTopleft));
    dictionary.insert(QStringLiteral("defaultSize"), KRTemplateUtility::convertArrayWithSize(m_defaultSize));
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("imagePositionXIndexList"), m_imagePositionXIndexList);
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("imagePositionYIndexList"), m_imagePositionYIndexList);
    dictionary.insert(QStringLiteral("angle"), KRJsonCoercion::number(m_angle));
    dictionary.insert(QStringLiteral("fitting"), KRTemplateUtility::stringWithFittingValue(m_fitting));
    dictionary.insert(QStringLiteral("index"), m_index);
    dictionary.insert(QStringLiteral("zindex"), m_zindex);
    return dictionary;
}

std::shared_ptr<KRTemplateImageFrame> KRTemplateImageFrame::clone() const
{
    return std::make_shared<KRTemplateImageFrame>(*this);
}
