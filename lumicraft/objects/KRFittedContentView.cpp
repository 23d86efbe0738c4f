/*
 * Paints a content tree at one uniform scale, leaving equal margins on the axis that has room to
 * spare.
 */
#include "KRFittedContentView.h"

#include <QPainter>

#include <algorithm>

KRFittedContentView::KRFittedContentView(const QRectF& frame, std::shared_ptr<ViewNode> content)
    : KRFlipView(frame)
    , mContent(std::move(content))
{
}

void KRFittedContentView::drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context)
{
    KRFlipView::drawRect(painter, rect, context);
    if (!mContent)
        return;
    const QSizeF size = mContent->frameSize();
    if (!(size.width() > 0.0) || !(size.height() > 0.0))
        return;
    // The smaller ratio keeps both sides inside: content 200 x 100 in bounds 100 x 100 gives 0.5,
    // drawn 100 x 50 with 25 above and below.
    const double scale = std::min(frameSize().width() / size.width(), frameSize().height() / size.height());
    painter.save();
    painter.translate((frameSize().width() - size.width() * scale) * 0.5, (frameSize().height() - size.height() * scale) * 0.5);
    painter.scale(scale, scale);
    mContent->paintInBounds(painter, context);
    painter.restore();
}
