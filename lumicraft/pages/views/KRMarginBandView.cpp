#include "KRMarginBandView.h"

#include <QPainter>

void KRMarginBandView::setBand(const QMarginsF& widths, const std::optional<KRColor>& colour)
{
    mBandWidths = widths;
    mBandColor = colour;
    updateView();
}

QList<QRectF> KRMarginBandView::strips() const
{
    const QRectF outer = bounds();
    const QRectF inner = outer.marginsRemoved(mBandWidths);
    const QList<QRectF> all{
        QRectF(outer.topLeft(), QPointF(inner.left(), outer.bottom())),
        QRectF(QPointF(inner.right(), outer.top()), outer.bottomRight()),
        QRectF(QPointF(inner.left(), outer.top()), QPointF(inner.right(), inner.top())),
        QRectF(QPointF(inner.left(), inner.bottom()), QPointF(inner.right(), outer.bottom())),
    };
    QList<QRectF> drawn;
    for (const QRectF& strip : all) {
        if (strip.width() > 0.0 && strip.height() > 0.0)
            drawn << strip;
    }
    return drawn;
}

void KRMarginBandView::drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context)
{
    KREditView::drawRect(painter, rect, context);
    if (!mBandColor)
        return;
    for (const QRectF& strip : strips())
        painter.fillRect(strip, mBandColor->toQColor());
}

QList<QRectF> KRMarginBandView::drawnArea() const
{
    if (!mBandColor)
        return {};
    // A strip's fractional edge is drawn soft a little further in.
    constexpr double antialiasing = 2.0;
    QList<QRectF> area;
    for (const QRectF& strip : strips())
        area << strip.adjusted(-antialiasing, -antialiasing, antialiasing, antialiasing).intersected(bounds());
    return area;
}
