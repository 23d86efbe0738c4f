#include "KRTemplateShape.h"

#include "KRCustom.h"
#include "KRJsonCoercion.h"
#include "KRTemplateUtility.h"
#include "KRUnits.h"

#include <algorithm>

namespace {
constexpr qint64 lineShapeType = 4;

// The brand colour: 16, 33, 139 on the 0..255 scale, opaque.
KRColor brandColor()
{
    return KRColor{16 / 255.0, 33 / 255.0, 139 / 255.0, 1.0};
}
}  // namespace

void KRTemplateShape::parseInfoDictionary(const QJsonObject& dictionary)
{
    KRTemplateObjectBase::parseInfoDictionary(dictionary);
    m_size = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    m_type = KRTemplateUtility::convertShapeTypeWithStringVaue(dictionary.value(QStringLiteral("type")));
    m_fillType = KRTemplateUtility::convertShapeFillTypeWithStringValue(dictionary.value(QStringLiteral("fillType")));
    m_fillColor = KRTemplateUtility::colorWithArray(dictionary.value(QStringLiteral("fillColor")));
    if (!m_fillColor)
        m_fillColor = KRCustom::shapeDefaultFillColor();
    m_fillTransparency = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("fillTransparency")));
    m_lineType = KRTemplateUtility::convertShapeLineTypeWithStringValue(dictionary.value(QStringLiteral("lineType")));
    m_lineColor = KRTemplateUtility::colorWithArray(dictionary.value(QStringLiteral("lineColor")));
    if (!m_lineColor)
        m_lineColor = brandColor();
    m_lineWidth = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("lineWidth")));
    m_cornerRadius = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("cornerRadius")));
    m_zIndex = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("zindex")));
    m_workSpaceNumber = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("workSpaceNumber")));
}

QJsonObject KRTemplateShape::dictionaryRepresentation() const
{
    QJsonObject dictionary = KRTemplateObjectBase::dictionaryRepresentation();
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(m_size));
    dictionary.insert(QStringLiteral("type"), KRTemplateUtility::stringWithShapeTypeValue(m_type));
    dictionary.insert(QStringLiteral("fillType"), KRTemplateUtility::stringWithShapeFillTypeValue(m_fillType));
    dictionary.insert(QStringLiteral("fillColor"), KRTemplateUtility::arrayWithColor(m_fillColor));
    dictionary.insert(QStringLiteral("fillTransparency"), m_fillTransparency);
    dictionary.insert(QStringLiteral("lineType"), KRTemplateUtility::stringWithShapeLineTypeValue(m_lineType));
    dictionary.insert(QStringLiteral("lineColor"), KRTemplateUtility::arrayWithColor(m_lineColor));
    dictionary.insert(QStringLiteral("lineWidth"), KRJsonCoercion::number(m_lineWidth));
    dictionary.insert(QStringLiteral("cornerRadius"), m_cornerRadius);
    dictionary.insert(QStringLiteral("zindex"), m_zIndex);
    dictionary.insert(QStringLiteral("workSpaceNumber"), m_workSpaceNumber);
    return dictionary;
}

std::shared_ptr<KRTemplateShape> KRTemplateShape::clone() const
{
    return std::make_shared<KRTemplateShape>(*this);
}

QSizeF KRTemplateShape::minSizeWithType(qint64 type)
{
    return {KRUnits::minimumShapeSide, type == lineShapeType ? 0.0 : KRUnits::minimumShapeSide};
}

void KRTemplateShape::updateSizeWithPaperSize(const QSizeF& paperSize, const QSizeF& previousSize, bool isScaling)
{
    double width = m_size.width();
    double height = m_size.height();
    if (isScaling) {
        width *= proportion(paperSize.width(), previousSize.width());
        height *= proportion(paperSize.height(), previousSize.height());
    }
    const QSizeF minimum = minSizeWithType(m_type);
    m_size = QSizeF(std::max(minimum.width(), width), std::max(minimum.height(), height));
}
