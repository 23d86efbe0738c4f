#include "KRTemplateMessage.h"

#include "KRJsonCoercion.h"
#include "KRRecordLists.h"
#include "KRTemplateUtility.h"

#include <algorithm>

namespace {
constexpr double minimumTextSide = 42.5;
constexpr qint64 textFrameType = 1;
}  // namespace

void KRTemplateMessage::parseInfoDictionary(const QJsonObject& dictionary)
{
    KRTemplateObjectBase::parseInfoDictionary(dictionary);
    m_content = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("content")));
    m_type = textFrameType;
    m_size = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    m_fontInfo = initWithDictionary<KRTemplateFontInfo>(dictionary.value(QStringLiteral("fontInfo")));
    m_arcInfo = initWithDictionary<KRTemplateArchInfo>(dictionary.value(QStringLiteral("arcInfo")));
    m_layout = KRTemplateUtility::convertTextLayoutWithStringValue(dictionary.value(QStringLiteral("layout")));
    m_horizontalAlignment
        = KRTemplateUtility::convertHorizontalAlignmentWithStringValue(dictionary.value(QStringLiteral("horizontalAlignment")));
    m_verticalAlignment
        = KRTemplateUtility::convertVerticalAlignmentWithStringValue(dictionary.value(QStringLiteral("verticalAlignment")));
    m_zIndex = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("zindex")));
    m_workSpaceNumber = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("workSpaceNumber")));
}

QJsonObject KRTemplateMessage::dictionaryRepresentation() const
{
    QJsonObject dictionary = KRTemplateObjectBase::dictionaryRepresentation();
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("content"), m_content);
    dictionary.insert(QStringLiteral("type"), KRTemplateUtility::stringWithTextTypeValue(m_type));
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(m_size));
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("fontInfo"), m_fontInfo);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("arcInfo"), m_arcInfo);
    dictionary.insert(QStringLiteral("layout"), KRTemplateUtility::stringWithTextLayoutValue(m_layout));
    dictionary.insert(QStringLiteral("horizontalAlignment"),
                      KRTemplateUtility::stringWithHorizontalAlignmentValue(m_horizontalAlignment));
    dictionary.insert(QStringLiteral("verticalAlignment"),
                      KRTemplateUtility::stringWithVerticalAlignmentValue(m_verticalAlignment));
    dictionary.insert(QStringLiteral("zindex"), m_zIndex);
    dictionary.insert(QStringLiteral("workSpaceNumber"), m_workSpaceNumber);
    return dictionary;
}

std::shared_ptr<KRTemplateMessage> KRTemplateMessage::clone() const
{
    auto copy = std::make_shared<KRTemplateMessage>(*this);
    copy->m_fontInfo = KRRecordLists::clone(m_fontInfo);
    copy->m_arcInfo = KRRecordLists::clone(m_arcInfo);
    return copy;
}

void KRTemplateMessage::updateSizeWithPaperSize(const QSizeF& paperSize, const QSizeF& previousSize, bool isScaling)
{
    double width = m_size.width();
    double height = m_size.height();
    if (isScaling) {
        width *= proportion(paperSize.width(), previousSize.width());
        height *= proportion(paperSize.height(), previousSize.height());
    }
    width = std::min(paperSize.width(), std::max(minimumTextSide, width));
    height = std::min(paperSize.height(), std::max(minimumTextSide, height));
    m_size = QSizeF(width, height);
}
