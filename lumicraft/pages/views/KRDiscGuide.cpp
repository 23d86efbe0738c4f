/*
 * Strokes two dashed circles, the disc's edge and its hole, around the middle of the view, with
 * diameters taken from KRDiscMask and converted from millimetres to print units.
 */
#include "KRDiscGuide.h"

#include "KRDiscMask.h"
#include "KRUnits.h"

#include <QPainter>
#include <QPen>

namespace {

// Length of a dash and of a gap, in the same units as the line width: 10 / 2 gives 5 pen widths
// for each.
constexpr double kDash = 10.0;

}  // namespace

QPainterPath KRDiscGuide::circlePathWithDiameter(double millimetres) const
{
    const double radius = KRUnits::printUnitsFromMillimetres(millimetres) / 2.0;
    QPainterPath path;
    path.addEllipse(QPointF(frameSize().width() / 2.0, frameSize().height() / 2.0), radius, radius);
    return path;
}

void KRDiscGuide::drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context)
{
    KREditView::drawRect(painter, rect, context);
    QPen pen(Qt::black, kLineWidth);
    // Qt counts dashes in pen widths.
    pen.setDashPattern({kDash / kLineWidth, kDash / kLineWidth});
    pen.setDashOffset(0.0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const double diameter : {KRDiscMask::kDiscDiameter, KRDiscMask::kHoleDiameter})
        painter.drawPath(circlePathWithDiameter(diameter));
    painter.restore();
}
