#pragma once

#include "KRObject.h"
#include "KRObjectClass.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <memory>

class KRPage;

// Hit tests, object lists and the stacking order of a page with one work space: what lies under a
// point or inside a rectangle (page coordinates), which objects the page holds, and moving an
// object one step up or down. Owns nothing; handed the page it answers for, which outlives it.
// Main thread only.
class KRPageHitTest
{
public:
    explicit KRPageHitTest(const KRPage& page);

    // The topmost work-space object whose own hit test takes point; else the photo of the topmost
    // slot under point whose photo is under it too; else null.
    std::shared_ptr<KRObject> topObjectAtPoint(const QPointF& point) const;
    // The work-space objects whose four turned corners all lie in rect, topmost first.
    QList<std::shared_ptr<KRObject>> objectsAtRect(const QRectF& rect) const;
    // The slots' photos, then the work-space objects, bottom to top.
    QList<std::shared_ptr<KRObject>> allPageObjects() const;
    // The work-space objects of exactly that class, bottom to top.
    QList<std::shared_ptr<KRObject>> objectsForClass(KRObjectClass objectClass) const;
    // The highest zIndex on the work space, -1 without objects.
    qint64 topZIndex() const;
    // Moves object one step up or down among its siblings; nothing at either end or when the
    // neighbour is not a layout object or is selected. zIndex values are not changed.
    static void changeOrder(bool up, const std::shared_ptr<KRObject>& object);

private:
    const KRPage& mPage;
};
