#pragma once

#include "KRObject.h"
#include "KRObjectClass.h"
#include "KRWorkSpaceLayers.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <memory>

class KRPage;
class KRPhotoFrame;

// Hit tests, object lists and the stacking order of a page: what lies under a point or inside a
// rectangle (page coordinates), which objects the page holds, and moving an object one step up or
// down. One algorithm for every page kind, fed the page's work spaces (KRPage::workSpaceLayers():
// the page itself, or the enabled cards of an ID-card tray); each also answers for one work space
// alone. Owns nothing; handed the page it answers for, which outlives it. Main thread only.
class KRPageHitTest
{
public:
    explicit KRPageHitTest(const KRPage& page);

    // The answer of the first of the page's work spaces under point that has one.
    std::shared_ptr<KRObject> topObjectAtPoint(const QPointF& point) const;
    // The answer of the first of the page's work spaces that finds something: a rectangle never
    // selects objects of two work spaces.
    QList<std::shared_ptr<KRObject>> objectsAtRect(const QRectF& rect) const;
    // The answer of the first of the page's work spaces under point that has one.
    std::shared_ptr<KRPhotoFrame> photoFrameAtPoint(const QPointF& point) const;
    // Every work space's objects, in work-space order.
    QList<std::shared_ptr<KRObject>> allPageObjects() const;
    // The work-space objects of exactly that class, bottom to top.
    QList<std::shared_ptr<KRObject>> objectsForClass(KRObjectClass objectClass) const;
    // The highest zIndex on the work space, -1 without objects.
    qint64 topZIndex() const;
    // Moves object one step up or down among its siblings; nothing at either end or when the
    // neighbour is not a layout object or is selected. zIndex values are not changed.
    static void changeOrder(bool up, const std::shared_ptr<KRObject>& object);

    // ---------------------------------------------------------------- One work space
    // Points and rectangles in page coordinates; a point outside the work space's frame on the
    // page finds nothing.
    // The topmost object whose own hit test takes point; else the photo of the topmost slot under
    // point (within its edges where it cuts its photo) whose photo is under it too; else null.
    static std::shared_ptr<KRObject> topObjectAtPoint(const KRWorkSpaceLayers& space, const QPointF& point);
    // The objects whose four turned corners all lie in rect, topmost first.
    static QList<std::shared_ptr<KRObject>> objectsAtRect(const KRWorkSpaceLayers& space, const QRectF& rect);
    // The topmost slot (exactly KRPhotoFrame) whose turned frame holds point, or null.
    static std::shared_ptr<KRPhotoFrame> photoFrameAtPoint(const KRWorkSpaceLayers& space, const QPointF& point);
    // The slots' photos, then the objects, bottom to top.
    static QList<std::shared_ptr<KRObject>> allObjects(const KRWorkSpaceLayers& space);
    // The objects of exactly that class, bottom to top.
    static QList<std::shared_ptr<KRObject>> objectsForClass(const KRWorkSpaceLayers& space, KRObjectClass objectClass);
    // The highest zIndex among the objects, -1 without objects.
    static qint64 topZIndex(const KRWorkSpaceLayers& space);
    // The holder's subviews that are exactly slots, topmost first.
    static QList<std::shared_ptr<KRPhotoFrame>> slotsTopFirst(const KRWorkSpaceLayers& space);

private:
    const KRPage& mPage;
};
