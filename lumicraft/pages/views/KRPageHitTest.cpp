/*
 * Finds what lies at a point or in a rectangle of a page, lists the page's objects and moves an
 * object within its siblings. The member functions walk the page's work spaces in order and pass
 * each to a static function that handles one of them. Point and rectangle searches stop at the
 * first work space with a result, while the lists and the highest zIndex take in all of them. The
 * static searches first shift page coordinates into those of the work space's holder.
 */
#include "KRPageHitTest.h"

#include "KRPage.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRRectPoints.h"

#include <algorithm>
#include <typeinfo>

namespace {

bool pageRectContainsPoint(const QRectF& rect, const QPointF& point)
{
    // Left and top edges count as inside, right and bottom edges do not. Of two work spaces side
    // by side, one ending and the other starting at x = 100, only the second takes a point at 100.
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() && point.y() < rect.bottom();
}

// Where the work space's holder lies on the page.
QPointF originOf(const KRWorkSpaceLayers& space)
{
    // A work space without a frame on the page shares the page's origin, so its coordinates need
    // no shift.
    return space.frameOnPage ? space.frameOnPage->topLeft() : QPointF();
}

// Whether the work space answers for the page's point.
bool answersFor(const KRWorkSpaceLayers& space, const QPointF& point)
{
    return !space.frameOnPage || pageRectContainsPoint(*space.frameOnPage, point);
}

}  // namespace

KRPageHitTest::KRPageHitTest(const KRPage& page)
    : mPage(page)
{
}

std::shared_ptr<KRObject> KRPageHitTest::topObjectAtPoint(const QPointF& point) const
{
    for (const KRWorkSpaceLayers& space : mPage.workSpaceLayers()) {
        // A work space under the point that finds nothing does not end the search; the next one is
        // still asked.
        if (auto object = topObjectAtPoint(space, point))
            return object;
    }
    return nullptr;
}

QList<std::shared_ptr<KRObject>> KRPageHitTest::objectsAtRect(const QRectF& rect) const
{
    for (const KRWorkSpaceLayers& space : mPage.workSpaceLayers()) {
        const QList<std::shared_ptr<KRObject>> inside = objectsAtRect(space, rect);
        if (!inside.isEmpty())
            return inside;
    }
    return {};
}

std::shared_ptr<KRPhotoFrame> KRPageHitTest::photoFrameAtPoint(const QPointF& point) const
{
    for (const KRWorkSpaceLayers& space : mPage.workSpaceLayers()) {
        if (auto slot = photoFrameAtPoint(space, point))
            return slot;
    }
    return nullptr;
}

QList<std::shared_ptr<KRObject>> KRPageHitTest::allPageObjects() const
{
    QList<std::shared_ptr<KRObject>> objects;
    for (const KRWorkSpaceLayers& space : mPage.workSpaceLayers())
        objects.append(allObjects(space));
    return objects;
}

QList<std::shared_ptr<KRObject>> KRPageHitTest::objectsForClass(KRObjectClass objectClass) const
{
    QList<std::shared_ptr<KRObject>> objects;
    for (const KRWorkSpaceLayers& space : mPage.workSpaceLayers())
        objects.append(objectsForClass(space, objectClass));
    return objects;
}

qint64 KRPageHitTest::topZIndex() const
{
    qint64 top = -1;
    for (const KRWorkSpaceLayers& space : mPage.workSpaceLayers())
        top = std::max(top, topZIndex(space));
    return top;
}

std::shared_ptr<KRObject> KRPageHitTest::topObjectAtPoint(const KRWorkSpaceLayers& space, const QPointF& point)
{
    if (!answersFor(space, point))
        return nullptr;
    // For a holder at (100, 50), the page point (120, 60) becomes (20, 10), the system in which
    // the objects' and slots' frames are given.
    const QPointF inHolder = point - originOf(space);
    // The list runs bottom to top, so it is read backwards to meet the topmost object first. Any
    // object hit here wins over every photo in a slot.
    for (auto object = space.objects.crbegin(); object != space.objects.crend(); ++object) {
        if ((*object)->hitTestWithPoint(inHolder))
            return *object;
    }
    // Photos in slots are found through their slot (within its edges where it cuts its photo); a
    // slot whose photo is missed lets the next one answer.
    for (const auto& slot : slotsTopFirst(space)) {
        const std::shared_ptr<KRPhotoFrameObject>& photo = slot->photoFrameObject();
        // The slot's edges matter only when it clips: a photo reaching beyond a slot that does not
        // clip can be hit out there too.
        if (!photo || (slot->clipsToBounds() && !KRObject::isPointInTurnedRect(slot->frame(), slot->frameRotation(), inHolder)))
            continue;
        // The photo is tested in its slot's coordinates, so the point is converted once more from
        // the holder.
        if (photo->hitTestWithPoint(slot->convertPointFromView(inHolder, space.holder)))
            return photo;
    }
    return nullptr;
}

QList<std::shared_ptr<KRObject>> KRPageHitTest::objectsAtRect(const KRWorkSpaceLayers& space, const QRectF& rect)
{
    // The rectangle is shifted but not checked against the work space's frame, unlike the points
    // above.
    const QRectF inHolder = rect.translated(-originOf(space));
    QList<std::shared_ptr<KRObject>> inside;
    for (auto object = space.objects.crbegin(); object != space.objects.crend(); ++object) {
        // Testing the turned corners suffices because the rectangle is convex: with all four
        // inside, the whole object is. Touching the right or bottom edge of the rectangle already
        // excludes it.
        const QList<QPointF> corners = KRRectPoints((*object)->frame(), (*object)->frameRotation());
        if (std::all_of(corners.cbegin(), corners.cend(),
                        [&](const QPointF& corner) { return pageRectContainsPoint(inHolder, corner); }))
            inside.append(*object);
    }
    return inside;
}

std::shared_ptr<KRPhotoFrame> KRPageHitTest::photoFrameAtPoint(const KRWorkSpaceLayers& space, const QPointF& point)
{
    if (!answersFor(space, point))
        return nullptr;
    const QPointF inHolder = point - originOf(space);
    for (const auto& slot : slotsTopFirst(space)) {
        // Only the slot's own frame counts, so an empty slot is found here although
        // topObjectAtPoint() passes over it.
        if (KRObject::isPointInTurnedRect(slot->frame(), slot->frameRotation(), inHolder))
            return slot;
    }
    return nullptr;
}

QList<std::shared_ptr<KRObject>> KRPageHitTest::allObjects(const KRWorkSpaceLayers& space)
{
    QList<std::shared_ptr<KRObject>> objects;
    const QList<std::shared_ptr<KRPhotoFrame>> frames = slotsTopFirst(space);
    // Reading the topmost-first list backwards restores the bottom to top order; empty slots add
    // nothing.
    for (auto slot = frames.crbegin(); slot != frames.crend(); ++slot) {
        if (const auto& photo = (*slot)->photoFrameObject())
            objects.append(photo);
    }
    return objects + space.objects;
}

QList<std::shared_ptr<KRObject>> KRPageHitTest::objectsForClass(const KRWorkSpaceLayers& space, KRObjectClass objectClass)
{
    // Filters a copy, leaving the work space's own list intact. Photos in slots are not in that
    // list and so are missing from the result.
    QList<std::shared_ptr<KRObject>> objects = space.objects;
    objects.removeIf([objectClass](const std::shared_ptr<KRObject>& object) { return object->objectClass() != objectClass; });
    return objects;
}

qint64 KRPageHitTest::topZIndex(const KRWorkSpaceLayers& space)
{
    qint64 top = -1;
    for (const auto& object : space.objects)
        top = std::max(top, object->zIndex());
    return top;
}

QList<std::shared_ptr<KRPhotoFrame>> KRPageHitTest::slotsTopFirst(const KRWorkSpaceLayers& space)
{
    QList<std::shared_ptr<KRPhotoFrame>> frames;
    if (!space.holder)
        return frames;
    const auto& views = space.holder->subviews();
    for (auto view = views.crbegin(); view != views.crend(); ++view) {
        const ViewNode& node = **view;
        // The exact type is compared, so views of a class derived from KRPhotoFrame are left out;
        // the static cast relies on this test.
        if (typeid(node) == typeid(KRPhotoFrame))
            frames.append(std::static_pointer_cast<KRPhotoFrame>(*view));
    }
    return frames;
}

void KRPageHitTest::changeOrder(bool up, const std::shared_ptr<KRObject>& object)
{
    // An object that is null or lies on no view cannot be moved.
    ViewNode* parent = object ? object->superview() : nullptr;
    if (!parent)
        return;
    const qint64 index = object->viewsIndex() + (up ? 1 : -1);
    if (index < 0 || index >= qint64(parent->subviews().size()))
        return;
    // Held by its own pointer, because the neighbour is used to find the place again after the
    // siblings have shifted.
    const std::shared_ptr<ViewNode> neighbour = parent->subviews().at(size_t(index));
    const auto* next = dynamic_cast<const KRObject*>(neighbour.get());
    if (!next || next->isSelected())
        return;
    object->removeFromSuperview();
    // Looked up after the removal, which may have moved the neighbour. With A, B, C and B going
    // up, C drops to index 1 and B goes in at 2, giving A, C, B; going down, A stays at 0 and B
    // goes in there, giving B, A, C.
    const qsizetype at = parent->indexOfSubview(neighbour.get());
    parent->insertSubview(object, up ? at + 1 : at);
}
