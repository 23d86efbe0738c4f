#include "KRTemplateFontInfo.h"

#include "KRJsonCoercion.h"
#include "KRRecordLists.h"
#include "KRTemplateUtility.h"

void KRTemplateFontInfo::parseInfoDictionary(const QJsonObject& dictionary)
{
    m_fontName = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("fontName")));
    m_size = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("size")));
    m_minsize = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("minSize")));
    m_color = KRTemplateUtility::colorWithArray(dictionary.value(QStringLiteral("color")));
    m_bold = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("bold")));
    m_italic = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("italic")));
    m_underline = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("underline")));
    m_outline = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("outline")));
    m_outlineColor = KRTemplateUtility::colorWithArray(dictionary.value(QStringLiteral("outlineColor")));
    m_shadow = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("shadow")));
    m_shadowInfo = initWithDictionary<KRTemplateShadowInfo>(dictionary.value(QStringLiteral("shadowInfo")));
    m_characterSpacing = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("characterSpacing")));
    m_lineSpacing = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("lineSpacing")));
}

QJsonObject KRTemplateFontInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("fontName"), m_fontName);
    dictionary.insert(QStringLiteral("size"), m_size);
    dictionary.insert(QStringLiteral("minSize"), m_minsize);
    dictionary.insert(QStringLiteral("color"), KRTemplateUtility::arrayWithColor(m_color));
    dictionary.insert(QStringLiteral("bold"), m_bold);
    dictionary.insert(QStringLiteral("italic"), m_italic);
    dictionary.insert(QStringLiteral("underline"), m_underline);
    dictionary.insert(QStringLiteral("outline"), m_outline);
    dictionary.insert(QStringLiteral("outlineColor"), KRTemplateUtility::arrayWithColor(m_outlineColor));
    dictionary.insert(QStringLiteral("shadow"), m_shadow);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("shadowInfo"), m_shadowInfo);
    dictionary.insert(QStringLiteral("characterSpacing"), m_characterSpacing);
    dictionary.insert(QStringLiteral("lineSpacing"), m_lineSpacing);
    return dictionary;
}

std::shared_ptr<KRTemplateFontInfo> KRTemplateFontInfo::clone() const
{
    auto copy = std::make_shared<KRTemplateFontInfo>(*this);
    copy->m_shadowInfo = KRRecordLists::clone(m_shadowInfo);
    return copy;
}
