/*
 * Paints an optional background and applies the properties declared for a view. Drawing runs from
 * drawRect through the overridable drawBackgroundWithRect to fillBackground.
 */
#include "KRBaseView.h"

#include "KRLocalization.h"

#include <QPainter>

void KRBaseView::setBackgroundColor(const std::optional<KRColor>& color)
{
    mBackgroundColor = color;
    setNeedsDisplay();
}

void KRBaseView::awakeFromNib()
{
    // An unset declared colour leaves a background set earlier in place.
    if (mBackColor)
        setBackgroundColor(mBackColor);
    if (!mToolTipLocalizable.isEmpty())
        setToolTip(KRLocalizedString(mToolTipLocalizable));
}

void KRBaseView::drawRect(QPainter& painter, const QRectF& rect, const PaintContext&)
{
    drawBackgroundWithRect(painter, rect);
}

void KRBaseView::drawBackgroundWithRect(QPainter& painter, const QRectF& rect)
{
    if (mBackgroundColor)
        fillBackground(painter, rect, *mBackgroundColor);
}

void KRBaseView::fillBackground(QPainter& painter, const QRectF& rect, const KRColor& color)
{
    painter.save();
    // SourceOver lets the content below show through a colour with, say, alpha 0.4; Source would
    // overwrite it. The saved state keeps this mode from affecting later drawing.
    painter.setCompositionMode(color.alpha < 1.0 ? QPainter::CompositionMode_SourceOver : QPainter::CompositionMode_Source);
    painter.fillRect(rect, color.toQColor());
    painter.restore();
}
