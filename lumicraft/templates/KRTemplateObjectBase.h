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

    QPointF center() const { return mCenter; }
    void setCenter(const QPointF& center) { mCenter = center; }
    double angle() const { return mAngle; }
    void setAngle(double angle) { mAngle = angle; }
    double scale() const { return mScale; }
    void setScale(double scale) { mScale = scale; }

    // Moves the centre in proportion from the previous printable size to the new one; a centre that
    // would fall outside the new area goes to its middle. A zero previous side keeps that coordinate.
    void updateCenterWithFitSize(const QSizeF& fitSize, const QSizeF& previousSize);
    // Fits the element's own size to a new printable area; nothing in the base.
    virtual void updateSizeWithPaperSize(const QSizeF& paperSize, const QSizeF& previousSize, bool isScaling);

protected:
    // previous to new, or 1 when the previous side is zero (the proportion is undefined then).
    static double proportion(double newSide, double previousSide);

private:
    QPointF mCenter;
    double mAngle = 0;
    double mScale = 0;
};
