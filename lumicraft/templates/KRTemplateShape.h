#pragma once

#include "KRColor.h"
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

    // 3 mm on both sides; a line (type 4) may have no height.
    static QSizeF minSizeWithType(qint64 type);
    // Scales the box with the printable area (when scaling) and keeps it at least the minimum size.
    void updateSizeWithPaperSize(const QSizeF& paperSize, const QSizeF& previousSize, bool isScaling) override;

    QSizeF size() const { return m_size; }
    void setSize(const QSizeF& size) { m_size = size; }
    // 1 square, 2 rounded square, 3 circle, 4 line, 5 heart, 6 star; 0 for an unknown type name.
    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }
    qint64 fillType() const { return m_fillType; }
    void setFillType(qint64 fillType) { m_fillType = fillType; }
    const std::optional<KRColor>& fillColor() const { return m_fillColor; }
    void setFillColor(const std::optional<KRColor>& fillColor) { m_fillColor = fillColor; }
    qint64 fillTransparency() const { return m_fillTransparency; }
    void setFillTransparency(qint64 fillTransparency) { m_fillTransparency = fillTransparency; }
    qint64 lineType() const { return m_lineType; }
    void setLineType(qint64 lineType) { m_lineType = lineType; }
    const std::optional<KRColor>& lineColor() const { return m_lineColor; }
    void setLineColor(const std::optional<KRColor>& lineColor) { m_lineColor = lineColor; }
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double lineWidth) { m_lineWidth = lineWidth; }
    qint64 cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qint64 cornerRadius) { m_cornerRadius = cornerRadius; }
    qint64 zIndex() const { return m_zIndex; }
    void setZIndex(qint64 zIndex) { m_zIndex = zIndex; }
    qint64 workSpaceNumber() const { return m_workSpaceNumber; }
    void setWorkSpaceNumber(qint64 workSpaceNumber) { m_workSpaceNumber = workSpaceNumber; }

private:
    QSizeF m_size{0, 0};
    qint64 m_type = 0;
    qint64 m_fillType = 0;
    std::optional<KRColor> m_fillColor;
    qint64 m_fillTransparency = 0;
    qint64 m_lineType = 0;
    std::optional<KRColor> m_lineColor;
    double m_lineWidth = 0;
    qint64 m_cornerRadius = 0;
    qint64 m_zIndex = 0;
    qint64 m_workSpaceNumber = 0;
};
