#pragma once

#include <QRectF>
#include <QSizeF>

// Where an address text sits in its frame across its lines: at the start, in the middle or at the
// end. Horizontal text moves down from the top; vertical text, whose columns stand from the
// right edge, moves left from it (the template's left alignment puts the columns at the left).
class KRAddressTextCell
{
public:
    // direction 0 horizontal, 1 vertical; the template box's vertical and horizontal alignments.
    KRAddressTextCell(quint64 direction, quint64 verticalAlignment, quint64 horizontalAlignment);

    // 0 top (right edge in vertical text), 1 middle, 2 bottom (left edge).
    quint64 verticalAlignment() const { return mVerticalAlignment; }

    // The box the text is drawn into inside bounds, for text of textSize (print units): the
    // remaining room across the lines is given up at the start, half of it or all of it.
    QRectF titleRectForBounds(const QRectF& bounds, const QSizeF& textSize) const;

private:
    quint64 mDirection = 0;
    quint64 mVerticalAlignment = 0;
};
