/*
 * Reduces the two box alignments to the one that acts across the lines, then uses it to shift the
 * edge where the text starts.
 */
#include "KRAddressTextCell.h"

KRAddressTextCell::KRAddressTextCell(KRTextDirection direction, KRBoxAlignment verticalAlignment,
                                     KRBoxAlignment horizontalAlignment)
    : mDirection(direction)
{
    if (direction == KRTextDirection::horizontal) {
        mVerticalAlignment = verticalAlignment;
    } else if (direction == KRTextDirection::vertical) {
        // Left puts the columns at the bottom of the turned cell, right at its top.
        if (horizontalAlignment == KRBoxAlignment::start)
            mVerticalAlignment = KRBoxAlignment::end;
        else if (horizontalAlignment == KRBoxAlignment::center)
            mVerticalAlignment = KRBoxAlignment::center;
    }
}

QRectF KRAddressTextCell::titleRectForBounds(const QRectF& bounds, const QSizeF& textSize) const
{
    const bool vertical = mDirection == KRTextDirection::vertical;
    const double room = vertical ? bounds.width() : bounds.height();
    const double text = vertical ? textSize.width() : textSize.height();
    const double offset = KRBoxAlignedOffset(mVerticalAlignment, room, text);
    QRectF rect = bounds;
    // Just the starting edge moves. With bounds 100 wide and centred columns 40 wide, the offset
    // is 30 and the right edge goes from 100 to 70, while the left edge stays.
    if (vertical)
        rect.setRight(bounds.right() - offset);
    else
        rect.setTop(bounds.top() + offset);
    return rect;
}
