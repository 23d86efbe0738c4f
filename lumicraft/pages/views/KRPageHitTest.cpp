// Hit tests, object lists, stacking order, per-kind limits and panning of KRPage.

#include "KRPage.h"

#include "KRErrorUtils.h"
#include "KRObjectSort.h"
#include "KRPageDelegate.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRRectPoints.h"
#include "ViewEvent.h"

#include <algorithm>
#include <cmath>

namespace {

bool containsPoint(const QRectF& rect, const QPointF& point)
{
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() && point.y() < rect.bottom();
}

}  // namespace

QList<std::shared_ptr<KRObject>> KRPage::workSpaceObjects() const
{
    QList<std::shared_ptr<KRObject>> objects;
    if (!mWorkSpace)
        return objects;
    for (const auto& view : mWorkSpace->subviews()) {
        if (auto object = std::dynamic_pointer_cast<KRObject>(view))
            objects.append(object);
    }
    return objects;
}

std::shared_ptr<KRObject> KRPage::topObjectAtPoint(const QPointF& point) const
{
    const QList<std::shared_ptr<KRObject>> objects = workSpaceObjects();
    for (auto object = objects.crbegin(); object != objects.crend(); ++object) {
        if ((*object)->hitTestWithPoint(point))
            return *object;
    }
    // Photos in slots are found through their slot (within its edges where it cuts its photo); a
    // slot whose photo is missed lets the next one answer.
    for (const auto& slot : slotsTopFirst()) {
        const std::shared_ptr<KRPhotoFrameObject>& photo = slot->photoFrameObject();
        if (!photo || (slot->clipsToBounds() && !KRObject::isPointInTurnedRect(slot->frame(), slot->frameRotation(), point)))
            continue;
        if (photo->hitTestWithPoint(slot->convertPointFromView(point, this)))
            return photo;
    }
    return nullptr;
}

QList<std::shared_ptr<KRObject>> KRPage::objectsAtRect(const QRectF& rect) const
{
    QList<std::shared_ptr<KRObject>> inside;
    const QList<std::shared_ptr<KRObject>> objects = workSpaceObjects();
    for (auto object = objects.crbegin(); object != objects.crend(); ++object) {
        const QList<QPointF> corners = KRRectPoints((*object)->frame(), (*object)->frameRotation());
        if (std::all_of(corners.cbegin(), corners.cend(), [&](const QPointF& corner) { return containsPoint(rect, corner); }))
            inside.append(*object);
    }
    return inside;
}

std::shared_ptr<KREditView> KRPage::workViewAtPoint(const QPointF& /*point*/) const
{
    return nullptr;
}

QList<std::shared_ptr<KRObject>> KRPage::allPageObjects() const
{
    QList<std::shared_ptr<KRObject>> objects;
    for (const auto& view : subviews()) {
        const auto* slot = dynamic_cast<const KRPhotoFrame*>(view.get());
        if (slot && slot->photoFrameObject())
            objects.append(slot->photoFrameObject());
    }
    return objects + workSpaceObjects();
}

QList<std::shared_ptr<KRObject>> KRPage::objectsForClass(KRObjectClass objectClass) const
{
    QList<std::shared_ptr<KRObject>> objects = workSpaceObjects();
    objects.removeIf([objectClass](const std::shared_ptr<KRObject>& object) { return object->objectClass() != objectClass; });
    return objects;
}

void KRPage::updateAllObjectZIndex()
{
    for (const auto& object : allPageObjects())
        object->updateViewIndex();
}

qint64 KRPage::topZIndexWithWorkspaceNumber(quint64 /*workspaceNumber*/) const
{
    qint64 top = -1;
    for (const auto& object : workSpaceObjects())
        top = std::max(top, object->zIndex());
    return top;
}

void KRPage::workSpaceObjectSort()
{
    if (!mWorkSpace)
        return;
    std::vector<std::shared_ptr<ViewNode>> views = mWorkSpace->subviews();
    std::stable_sort(views.begin(), views.end(), [](const auto& first, const auto& second) {
        const auto* a = dynamic_cast<const KRObject*>(first.get());
        const auto* b = dynamic_cast<const KRObject*>(second.get());
        return a && b && KRObjectSort(*a, *b) < 0;
    });
    for (const auto& view : views)
        mWorkSpace->addSubview(view);
}

void KRPage::changeOrder(bool up, const std::shared_ptr<KRObject>& object)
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

KRLimitedObjectType KRPage::objectTypeWithClass(KRObjectClass objectClass)
{
    switch (objectClass) {
    case KRObjectClass::AdditionalImage: return KRLimitedObjectType::image;
    case KRObjectClass::Stamp: return KRLimitedObjectType::stamp;
    case KRObjectClass::Text: return KRLimitedObjectType::text;
    case KRObjectClass::Shape: return KRLimitedObjectType::shape;
    default: return KRLimitedObjectType::none;
    }
}

bool KRPage::checkOverLimitForObjectType(KRLimitedObjectType objectType) const
{
    qsizetype count = 0;
    qsizetype limit = 0;
    switch (objectType) {
    case KRLimitedObjectType::image: count = mAdditionalImages.size(), limit = kAdditionalImageLimit; break;
    case KRLimitedObjectType::stamp: count = mStampObjects.size(), limit = kStampLimit; break;
    case KRLimitedObjectType::text: count = mTextObjects.size(), limit = kTextLimit; break;
    case KRLimitedObjectType::shape: count = mShapeObjects.size(), limit = kShapeLimit; break;
    default: return true;
    }
    if (count < limit)
        return true;
    KRErrorUtils::showOverLimitMessageWithObjectType(objectType);
    return false;
}

void KRPage::mouseDown(const ViewEvent& /*event*/)
{
    mIsPanning = true;
}

void KRPage::mouseDragged(const ViewEvent& event)
{
    KREditView::mouseDragged(event);
    if (mIsPanning)
        scrollPageWithEvent(event);
}

void KRPage::mouseUp(const ViewEvent& event)
{
    mIsPanning = false;
    KREditView::mouseUp(event);
}

void KRPage::scrollWheel(const ViewEvent& event)
{
    scrollPageWithEvent(event);
}

void KRPage::scrollPageWithEvent(const ViewEvent& event)
{
    const QPointF delta = event.type == ViewEvent::Type::ScrollWheel ? event.scrollingDelta : event.delta;
    const QSizeF area = superview() ? superview()->frameSize() : QSizeF(0, 0);
    const QSizeF size = frameSize();
    QPointF origin = frameOrigin();
    const auto clamped = [](double areaLength, double length, double wanted) {
        return std::min(kScrollMargin, std::max(areaLength - length - kScrollMargin, std::trunc(wanted)));
    };
    if (size.width() > area.width())
        origin.setX(clamped(area.width(), size.width(), origin.x() + delta.x()));
    if (size.height() > area.height())
        origin.setY(clamped(area.height(), size.height(), origin.y() + delta.y()));
    setPrintingFrameOrigin(origin * printScale());
    setFrameOrigin(origin);
    if (mDelegate)
        mDelegate->pageDidScroll();
}
