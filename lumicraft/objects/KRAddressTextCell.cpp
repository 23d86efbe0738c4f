#include "KRAddressTextCell.h"

KRAddressTextCell::KRAddressTextCell(quint64 direction, quint64 verticalAlignment, quint64 horizontalAlignment)
    : mDirection(direction)
{
    if (direction == 0) {
        mVerticalAlignment = verticalAlignment;
    } else if (direction == 1) {
        // Left puts the columns at the bottom of the turned cell, right at its top.
        if (horizontalAlignment == 0)
            mVerticalAlignment = 2;
        else if (horizontalAlignment == 1)
            mVerticalAlignment = 1;
    }
}

QRectF KRAddressTextCell::titleRectForBounds(const QRectF& bounds, const QSizeF& textSize) const
{
    const bool vertical = mDirection == 1;
    const double room = vertical ? bounds.width() : bounds.height();
    const double text = vertical ? textSize.width() : textSize.height();
    double offset = 0.0;
    if (mVerticalAlignment == 1)
        offset = (room - text) * 0.5;
    else if (mVerticalAlignment == 2)
        offset = room - text;
    QRectF rect = bounds;
    if (vertical)
        rect.setRight(bounds.right() - offset);
    else
        rect.setTop(bounds.top() + offset);
    return rect;
}
