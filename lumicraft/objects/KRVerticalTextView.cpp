#include "KRVerticalTextView.h"

#include "KRTextLayout.h"

#include <QPainter>

KRVerticalTextView::KRVerticalTextView(const QRectF& rect, const QString& string, const KRTextAttributes& attributes,
                                       KRBoxAlignment horizontalAlignment)
    : ViewNode(QRectF(rect.x() + rect.width(), rect.y(), rect.height(), rect.width()))
    , mString(string)
    , mAttributes(attributes)
    , mHorizontalAlignment(horizontalAlignment)
{
    mAttributes.isVertical = true;
    mLayout = std::make_unique<KRTextLayout>(mString, mAttributes);
    setFrameRotation(90.0);
}

KRVerticalTextView::~KRVerticalTextView() = default;

void KRVerticalTextView::drawRect(QPainter& painter, const QRectF&, const PaintContext&)
{
    // Back to the column's own coordinates: x across the column from its left edge, y down it.
    const double thickness = frameSize().height();
    const double length = frameSize().width();
    const double textThickness = mLayout->naturalSize().width();
    const double offset = KRBoxAlignedOffset(mHorizontalAlignment, thickness, textThickness);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(QTransform(0.0, -1.0, 1.0, 0.0, 0.0, thickness), true);
    // Columns start at the box's right edge, which lies offset in from the node's top.
    mLayout->draw(painter, QRectF(0.0, 0.0, thickness - offset, length));
    painter.restore();
}
