/*
 * Paints the area being redrawn in translucent grey and leaves the crop rectangle clear.
 */
#include "KRTrimAreaBackView.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kVeilColor = QColor::fromRgbF(0.894f, 0.894f, 0.894f, 0.7f);

}  // namespace

void KRTrimAreaBackView::setSelectRect(const QRectF& rect)
{
    mSelectRect = rect;
    setNeedsDisplay();
}

void KRTrimAreaBackView::drawRect(QPainter& painter, const QRectF& rect, const PaintContext& /*context*/)
{
    QPainterPath veil;
    // A point inside both rectangles is enclosed twice, which this rule leaves unpainted; that
    // makes the hole.
    veil.setFillRule(Qt::OddEvenFill);
    veil.addRect(rect);
    if (!mSelectRect.isEmpty())
        veil.addRect(mSelectRect);
    painter.fillPath(veil, kVeilColor);
}
