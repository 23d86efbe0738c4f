/*
 * Keeps one handle view per added object, held twice: in mAreaList in the order of adding, and as
 * a subview in zIndex order. Adding a handle sorts the subviews, but a zIndex that changes later
 * counts only once selectAreaSort runs again. The search for the handle under a point walks the
 * subviews from the last one back, so it relies on that order.
 */
#include "KRSelectAreaView.h"

#include "KRObject.h"
#include "KRSelectArea.h"
#include "KRTurnVector.h"

#include <algorithm>
#include <typeinfo>

namespace {

// The left and top edges belong to the frame, the right and bottom ones do not, whereas
// QRectF::contains accepts all four.
bool frameHolds(const QRectF& frame, const QPointF& point)
{
    return point.x() >= frame.left() && point.x() < frame.right() && point.y() >= frame.top() && point.y() < frame.bottom();
}

}  // namespace

KRSelectAreaView::KRSelectAreaView()
{
    // The layer's own frame is empty, so clipping to it would hide the handles.
    setClipsToBounds(false);
}

void KRSelectAreaView::addSelectArea(const std::shared_ptr<KRObject>& object)
{
    if (!object)
        return;
    // The empty frame is only a start; updateView below lays the handle out around its object.
    auto area = std::make_shared<KRSelectArea>(QRectF(), object);
    mAreaList.append(area);
    addSubview(area);
    area->updateView();
    selectAreaSort();
}

void KRSelectAreaView::removeSelectArea(const std::shared_ptr<KRObject>& object)
{
    if (!object)
        return;
    for (qsizetype index = mAreaList.size() - 1; index >= 0; --index) {
        const std::shared_ptr<KRSelectArea>& area = mAreaList.at(index);
        if (area->targetObject() && area->targetObject()->objectId() == object->objectId()) {
            // area refers to the list's own element, so it must be used before removeAt destroys
            // that element.
            area->removeFromSuperview();
            mAreaList.removeAt(index);
            return;
        }
    }
}

void KRSelectAreaView::removeAllArea()
{
    for (const auto& area : std::as_const(mAreaList))
        area->removeFromSuperview();
    mAreaList = {};
}

void KRSelectAreaView::updateView()
{
    for (const auto& area : std::as_const(mAreaList))
        area->updateView();
}

std::shared_ptr<KRSelectArea> KRSelectAreaView::topObjectAtPoint(const QPointF& point) const
{
    const auto& views = subviews();
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        const ViewNode& node = **view;
        // The exact type is compared, so a subclass of KRSelectArea would be passed over too.
        if (typeid(node) != typeid(KRSelectArea))
            continue;
        const QPointF origin = (*view)->frameOrigin();
        // Instead of turning the frame, the point is turned back by the frame's rotation about the
        // frame's origin, so that a plain upright test is enough.
        const QPointF turned = origin + KRTurnVector(point - origin, -(*view)->frameRotation());
        if (frameHolds((*view)->frame(), turned))
            return std::static_pointer_cast<KRSelectArea>(*view);
    }
    return nullptr;
}

void KRSelectAreaView::selectAreaSort()
{
    // Sorting works on a copy because insertSubview changes the view's own list in the loop below.
    // The stable sort keeps handles of equal zIndex in their present order.
    std::vector<std::shared_ptr<ViewNode>> sorted = subviews();
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return SelectAreaSort(*a, *b) < 0; });
    for (qsizetype index = 0; index < qsizetype(sorted.size()); ++index) {
        if (subviews().at(index) != sorted.at(index))
            insertSubview(sorted.at(index), index);
    }
}

int SelectAreaSort(const ViewNode& first, const ViewNode& second)
{
    const auto* a = dynamic_cast<const KRSelectArea*>(&first);
    const auto* b = dynamic_cast<const KRSelectArea*>(&second);
    if (!a || !b || !a->targetObject() || !b->targetObject())
        return 0;
    const qint64 za = a->targetObject()->zIndex();
    const qint64 zb = b->targetObject()->zIndex();
    // Compared rather than subtracted, since the difference of two 64-bit values can overflow.
    return za < zb ? -1 : (za > zb ? 1 : 0);
}
