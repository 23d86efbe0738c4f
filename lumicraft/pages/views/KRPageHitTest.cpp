#include "KRPageHitTest.h"

#include "KRPage.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRRectPoints.h"

#include <algorithm>

namespace {

bool pageRectContainsPoint(const QRectF& rect, const QPointF& point)
{
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() && point.y() < rect.bottom();
}

}  // namespace

KRPageHitTest::KRPageHitTest(const KRPage& page)
    : mPage(page)
{
}

std::shared_ptr<KRObject> KRPageHitTest::topObjectAtPoint(const QPointF& point) const
{
    const QList<std::shared_ptr<KRObject>> objects = mPage.workSpaceObjects();
    for (auto object = objects.crbegin(); object != objects.crend(); ++object) {
        if ((*object)->hitTestWithPoint(point))
            return *object;
    }
    // Photos in slots are found through their slot (within its edges where it cuts its photo); a
    // slot whose photo is missed lets the next one answer.
    for (const auto& slot : mPage.photoSlots().slotsTopFirst()) {
        const std::shared_ptr<KRPhotoFrameObject>& photo = slot->photoFrameObject();
        if (!photo || (slot->clipsToBounds() && !KRObject::isPointInTurnedRect(slot->frame(), slot->frameRotation(), point)))
            continue;
        if (photo->hitTestWithPoint(slot->convertPointFromView(point, &mPage)))
            return photo;
    }
    return nullptr;
}

QList<std::shared_ptr<KRObject>> KRPageHitTest::objectsAtRect(const QRectF& rect) const
{
    QList<std::shared_ptr<KRObject>> inside;
    const QList<std::shared_ptr<KRObject>> objects = mPage.workSpaceObjects();
    for (auto object = objects.crbegin(); object != objects.crend(); ++object) {
        const QList<QPointF> corners = KRRectPoints((*object)->frame(), (*object)->frameRotation());
        if (std::all_of(corners.cbegin(), corners.cend(),
                        [&](const QPointF& corner) { return pageRectContainsPoint(rect, corner); }))
            inside.append(*object);
    }
    return inside;
}

QList<std::shared_ptr<KRObject>> KRPageHitTest::allPageObjects() const
{
    QList<std::shared_ptr<KRObject>> objects;
    for (const auto& view : mPage.subviews()) {
        const auto* slot = dynamic_cast<const KRPhotoFrame*>(view.get());
        if (slot && slot->photoFrameObject())
            objects.append(slot->photoFrameObject());
    }
    return objects + mPage.workSpaceObjects();
}

QList<std::shared_ptr<KRObject>> KRPageHitTest::objectsForClass(KRObjectClass objectClass) const
{
    QList<std::shared_ptr<KRObject>> objects = mPage.workSpaceObjects();
    objects.removeIf([objectClass](const std::shared_ptr<KRObject>& object) { return object->objectClass() != objectClass; });
    return objects;
}

qint64 KRPageHitTest::topZIndex() const
{
    qint64 top = -1;
    for (const auto& object : mPage.workSpaceObjects())
        top = std::max(top, object->zIndex());
    return top;
}

void KRPageHitTest::changeOrder(bool up, const std::shared_ptr<KRObject>& object)
{
    ViewNode* parent = object ? object->superview() : nullptr;
    if (!parent)
        return;
    const qint64 index = object->viewsIndex() + (up ? 1 : -1);
    if (index < 0 || index >= qint64(parent->subviews().size()))
        return;
    const std::shared_ptr<ViewNode> neighbour = parent->subviews().at(size_t(index));
    const auto* next = dynamic_cast<const KRObject*>(neighbour.get());
    if (!next || next->isSelected())
        return;
    object->removeFromSuperview();
    const qsizetype at = parent->indexOfSubview(neighbour.get());
    parent->insertSubview(object, up ? at + 1 : at);
}
