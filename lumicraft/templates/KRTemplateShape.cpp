/*
 * Reads, writes and copies a drawn shape and fits its box to a new paper size. Reading turns names
 * and arrays into typed values through KRTemplateUtility, and writing uses the matching opposite
 * conversions, so a new field has to be added to both under the same key. Resizing ends with the
 * minimum for the shape's type.
 */
#include "KRTemplateShape.h"

#include "KRCustom.h"
#include "KRJsonCoercion.h"
#include "KRTemplateUtility.h"
#include "KRUnits.h"

#include <algorithm>

namespace {
// The brand colour: 16, 33, 139 on the 0..255 scale, opaque.
KRColor brandColor()
{
    // KRColor takes fractions, so 16 becomes about 0.063. The divisor must stay a floating-point
    // number, as whole-number division would give 0 for all three channels.
    return KRColor{16 / 255.0, 33 / 255.0, 139 / 255.0, 1.0};
}
}  // namespace

void KRTemplateShape::parseInfoDictionary(const QJsonObject& dictionary)
{
    KRTemplateObjectBase::parseInfoDictionary(dictionary);
    mSize = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    mType = KRTemplateUtility::convertShapeTypeWithStringVaue(dictionary.value(QStringLiteral("type")));
    mFillType = KRTemplateUtility::convertShapeFillTypeWithStringValue(dictionary.value(QStringLiteral("fillType")));
    mFillColor = KRTemplateUtility::colorWithArray(dictionary.value(QStringLiteral("fillColor")));
    // After reading, both colours have been given a default where the file had none; setFillColor
    // and setLineColor can still empty them later.
    if (!mFillColor)
        mFillColor = KRCustom::shapeDefaultFillColor();
    mFillTransparency = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("fillTransparency")));
    mLineType = KRTemplateUtility::convertShapeLineTypeWithStringValue(dictionary.value(QStringLiteral("lineType")));
    mLineColor = KRTemplateUtility::colorWithArray(dictionary.value(QStringLiteral("lineColor")));
    if (!mLineColor)
        mLineColor = brandColor();
    mLineWidth = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("lineWidth")));
    mCornerRadius = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("cornerRadius")));
    mZIndex = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("zindex")));
    mWorkSpaceNumber = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("workSpaceNumber")));
}

QJsonObject KRTemplateShape::dictionaryRepresentation() const
{
    QJsonObject dictionary = KRTemplateObjectBase::dictionaryRepresentation();
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(mSize));
    dictionary.insert(QStringLiteral("type"), KRTemplateUtility::stringWithShapeTypeValue(mType));
    dictionary.insert(QStringLiteral("fillType"), KRTemplateUtility::stringWithShapeFillTypeValue(mFillType));
    dictionary.insert(QStringLiteral("fillColor"), KRTemplateUtility::arrayWithColor(mFillColor));
    dictionary.insert(QStringLiteral("fillTransparency"), mFillTransparency);
    dictionary.insert(QStringLiteral("lineType"), KRTemplateUtility::stringWithShapeLineTypeValue(mLineType));
    dictionary.insert(QStringLiteral("lineColor"), KRTemplateUtility::arrayWithColor(mLineColor));
    dictionary.insert(QStringLiteral("lineWidth"), KRJsonCoercion::number(mLineWidth));
    dictionary.insert(QStringLiteral("cornerRadius"), mCornerRadius);
    dictionary.insert(QStringLiteral("zindex"), mZIndex);
    dictionary.insert(QStringLiteral("workSpaceNumber"), mWorkSpaceNumber);
    return dictionary;
}

std::shared_ptr<KRTemplateShape> KRTemplateShape::clone() const
{
    // The fields of this class are plain values and optionals, so copying the object is enough. A
    // shared pointer added here would need its own clone, as in KRTemplateSender.
    return std::make_shared<KRTemplateShape>(*this);
}

QSizeF KRTemplateShape::minSizeWithType(KRShapeType type)
{
    return {KRUnits::minimumShapeSide, type == KRShapeType::line ? 0.0 : KRUnits::minimumShapeSide};
}

void KRTemplateShape::updateSizeWithPaperSize(const QSizeF& paperSize, const QSizeF& previousSize, bool isScaling)
{
    double width = mSize.width();
    double height = mSize.height();
    if (isScaling) {
        // Each axis has its own factor, so a shape changes its aspect when the paper does.
        width *= proportion(paperSize.width(), previousSize.width());
        height *= proportion(paperSize.height(), previousSize.height());
    }
    // The minimum is applied last, and also when not scaling, so a box that was already too small
    // grows here. A line of height 0 keeps it, because its minimum height is 0, while a heart of
    // height 0 is raised to the minimum side.
    const QSizeF minimum = minSizeWithType(mType);
    mSize = QSizeF(std::max(minimum.width(), width), std::max(minimum.height(), height));
}
