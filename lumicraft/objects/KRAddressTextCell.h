#pragma once

#include "KRBoxAlignment.h"
#include "KRTextDirection.h"

#include <QRectF>
#include <QSizeF>

// Where an address text sits in its frame across its lines: at the start, in the middle or at the
// end. Horizontal text moves down from the top; vertical text, whose columns stand from the
// right edge, moves left from it (the template's left alignment puts the columns at the left).
class KRAddressTextCell
{
public:
    // The template box's vertical and horizontal alignments.
    KRAddressTextCell(KRTextDirection direction, KRBoxAlignment verticalAlignment, KRBoxAlignment horizontalAlignment);

    // Start: the top (the right edge in vertical text); end: the bottom (the left edge).
    KRBoxAlignment verticalAlignment() const { return mVerticalAlignment; }

    // The box the text is drawn into inside bounds, for text of textSize (print units): the
    // remaining room across the lines is given up at the start, half of it or all of it.
    QRectF titleRectForBounds(const QRectF& bounds, const QSizeF& textSize) const;

private:
    KRTextDirection mDirection = KRTextDirection::horizontal;
    KRBoxAlignment mVerticalAlignment = KRBoxAlignment::start;
};
