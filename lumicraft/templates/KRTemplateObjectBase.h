#pragma once

#include "KRBaseContentsInfo.h"

#include <QPointF>
#include <QSizeF>

// Base of the element records placed by their centre, which is measured from the centre of the
// layout's printable area.
class KRTemplateObjectBase : public KRBaseContentsInfo
{
public:
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;

    QPointF center() const { return m_center; }
    void setCenter(const QPointF& center) { m_center = center; }
    double angle() const { return m_angle; }
    void setAngle(double angle) { m_angle = angle; }
    double scale() const { return m_scale; }
    void setScale(double scale) { m_scale = scale; }

    // Moves the centre in proportion from the previous printable size to the new one; a centre that
    // would fall outside the new area goes to its middle. A zero previous side keeps that coordinate.
    void updateCenterWithFitSize(const QSizeF& fitSize, const QSizeF& previousSize);
    // Fits the element's own size to a new printable area; nothing in the base.
    virtual void updateSizeWithPaperSize(const QSizeF& paperSize, const QSizeF& previousSize, bool isScaling);

protected:
    // previous to new, or 1 when the previous side is zero (the proportion is undefined then).
    static double proportion(double newSide, double previousSide);

private:
    QPointF m_center;
    double m_angle = 0;
    double m_scale = 0;
};
