#include "KRMarginBandView.h"

#include <QPainter>
#include <QPainterPath>

void KRMarginBandView::setBand(const QMarginsF& widths, const std::optional<KRColor>& colour)
{
    mBandWidths = widths;
    mBandColor = colour;
    updateView();
}

QList<QRectF> KRMarginBandView::strips() const
{
    const QRectF outer = bounds();
    const QMarginsF& band = mBandWidths;
    const QList<QRectF> all{
        QRectF(outer.left(), outer.top(), band.left(), outer.height()),
        QRectF(outer.right() - band.right(), outer.top(), band.right(), outer.height()),
        QRectF(outer.left(), outer.top(), outer.width(), band.top()),
        QRectF(outer.left(), outer.bottom() - band.bottom(), outer.width(), band.bottom()),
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
    if (!mBandColor || mBandWidths.isNull())
        return;
    // One shape, the bounds less the area inside the band: strips filled one by one would leave
    // a soft seam where two of them meet at a fraction of a pixel, and the page would show through.
    QPainterPath band;
    band.setFillRule(Qt::OddEvenFill);
    band.addRect(bounds());
    band.addRect(bounds().marginsRemoved(mBandWidths));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(band, mBandColor->toQColor());
    painter.restore();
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
