#pragma once

#include "KRColor.h"
#include "KRShapeFillType.h"
#include "KRShapeLineType.h"
#include "KRShapeType.h"
#include "KRTemplateObjectBase.h"

#include <memory>
#include <optional>

// A drawn shape: square, rounded square, circle, line, heart or star.
class KRTemplateShape : public KRTemplateObjectBase
{
public:
    // A missing fill colour reads as the default shape fill, a missing line colour as the brand colour.
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateShape> clone() const;

    // 3 mm on both sides; a line may have no height.
    static QSizeF minSizeWithType(KRShapeType type);
    // Scales the box with the printable area (when scaling) and keeps it at least the minimum size.
    void updateSizeWithPaperSize(const QSizeF& paperSize, const QSizeF& previousSize, bool isScaling) override;

    QSizeF size() const { return mSize; }
    void setSize(const QSizeF& size) { mSize = size; }
    // none for an unknown type name.
    KRShapeType type() const { return mType; }
    void setType(KRShapeType type) { mType = type; }
    KRShapeFillType fillType() const { return mFillType; }
    void setFillType(KRShapeFillType fillType) { mFillType = fillType; }
    const std::optional<KRColor>& fillColor() const { return mFillColor; }
    void setFillColor(const std::optional<KRColor>& fillColor) { mFillColor = fillColor; }
    qint64 fillTransparency() const { return mFillTransparency; }
    void setFillTransparency(qint64 fillTransparency) { mFillTransparency = fillTransparency; }
    KRShapeLineType lineType() const { return mLineType; }
    void setLineType(KRShapeLineType lineType) { mLineType = lineType; }
    const std::optional<KRColor>& lineColor() const { return mLineColor; }
    void setLineColor(const std::optional<KRColor>& lineColor) { mLineColor = lineColor; }
    double lineWidth() const { return mLineWidth; }
    void setLineWidth(double lineWidth) { mLineWidth = lineWidth; }
    qint64 cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(qint64 cornerRadius) { mCornerRadius = cornerRadius; }
    qint64 zIndex() const { return mZIndex; }
    void setZIndex(qint64 zIndex) { mZIndex = zIndex; }
    qint64 workSpaceNumber() const { return mWorkSpaceNumber; }
    void setWorkSpaceNumber(qint64 workSpaceNumber) { mWorkSpaceNumber = workSpaceNumber; }

private:
    QSizeF mSize{0, 0};
    KRShapeType mType = KRShapeType::none;
    KRShapeFillType mFillType = KRShapeFillType::none;
    std::optional<KRColor> mFillColor;
    qint64 mFillTransparency = 0;
    KRShapeLineType mLineType = KRShapeLineType::none;
    std::optional<KRColor> mLineColor;
    double mLineWidth = 0;
    qint64 mCornerRadius = 0;
    qint64 mZIndex = 0;
    qint64 mWorkSpaceNumber = 0;
};
