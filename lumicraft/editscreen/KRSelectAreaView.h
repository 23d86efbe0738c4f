#pragma once

#include "KRFlipView.h"

#include <QList>

#include <memory>

class KRObject;
class KRSelectArea;

// The layer of selection handles over the page: one handle view (KRSelectArea) per selected object,
// its subviews ordered by their objects' zIndex, so the handle of the object highest on the page is
// drawn on top and found first.
//
// The layer has no area of its own (a zero frame at its superview's origin, not clipped): it never
// takes the mouse itself, so a press reaches the overlay beneath, which hands it to the handle
// under it (topObjectAtPoint), while the handles are drawn over the overlay. Its coordinates are
// those of its superview. Main thread only.
class KRSelectAreaView : public KRFlipView
{
public:
    KRSelectAreaView();

    // A handle view for object, laid out around it, then the handles sorted.
    void addSelectArea(const std::shared_ptr<KRObject>& object);
    // Removes the newest handle view whose object has object's identifier; nothing when none.
    void removeSelectArea(const std::shared_ptr<KRObject>& object);
    void removeAllArea();
    // Lays every handle view out again around its object.
    void updateView();
    // The topmost handle view whose turned frame holds point (the layer's coordinates), or null.
    std::shared_ptr<KRSelectArea> topObjectAtPoint(const QPointF& point) const;
    // Orders the subviews by their objects' zIndex, ascending (SelectAreaSort).
    void selectAreaSort();

    // The handle views shown, in the order they were added.
    const QList<std::shared_ptr<KRSelectArea>>& areaList() const { return mAreaList; }

protected:
    // Its bounds, which are empty: the layer draws nothing of its own, the handles draw themselves.
    QList<QRectF> drawnArea() const override { return {bounds()}; }

private:
    QList<std::shared_ptr<KRSelectArea>> mAreaList;
};

// -1, 0 or 1 as the first view's object has a smaller, the same or a larger zIndex than the
// second's (signed); 0 when either is not a handle view with an object.
int SelectAreaSort(const ViewNode& first, const ViewNode& second);
