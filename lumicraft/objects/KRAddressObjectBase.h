#pragma once

#include "KREditView.h"

#include <QImage>
#include <QRectF>

// The base of the views that draw address-book text into the boxes of a template: address
// items, postcode digits and name blocks. They are built in print units at scale 1.0; the blocks
// that own them show one snapshot of them on screen and put their print copies into print views.
class KRAddressObjectBase : public KREditView
{
public:
    KRAddressObjectBase() = default;

    // Frame = rect × scale, printing frame = rect, no rotation.
    void initWithPrintingFrame(const QRectF& rect, double scale);

    // The view drawn at print units (its bounds, one pixel per unit) on a transparent image: the
    // snapshot a block shows on screen. A null image for an empty view.
    static QImage createImage(ViewNode& view);
};
