/*
 * Keeps a real selection list, in step with the objects' own selected flags, and writes most
 * requests as text into one call log. Requests are logged before they are checked, so refused ones
 * show up too. A drag remembers its target when accepted and hands it the mouse-up at the end.
 */
#include "KRObjectServicesStandIn.h"

#include "KRObject.h"
#include "ViewEvent.h"

#include <utility>

namespace {

QString idOf(const std::shared_ptr<KRObject>& object)
{
    return object ? QString::number(object->objectId()) : QStringLiteral("none");
}

}  // namespace

bool KRObjectServicesStandIn::select(const std::shared_ptr<KRObject>& object, bool multiSelect)
{
    // Object 7 with multiSelect gives "select 7 multi"; a null object gives "select none".
    mCalls.append(QStringLiteral("select %1%2").arg(idOf(object), multiSelect ? " multi" : ""));
    if (!object || !mSelectAnswer)
        return false;
    if (!multiSelect) {
        for (const auto& selected : std::as_const(mSelection))
            selected->setIsSelected(false);
        // Cleared before the object is added, so selecting the sole selected object again leaves
        // it selected and listed once.
        mSelection.clear();
    }
    mSelection.append(object);
    object->setIsSelected(true);
    return true;
}

void KRObjectServicesStandIn::deselect(const std::shared_ptr<KRObject>& object)
{
    mCalls.append(QStringLiteral("deselect %1").arg(idOf(object)));
    if (!object)
        return;
    object->setIsSelected(false);
    mSelection.removeIf([&](const auto& selected) { return selected->objectId() == object->objectId(); });
}

void KRObjectServicesStandIn::otherDeselect(const std::shared_ptr<KRObject>& object)
{
    mCalls.append(QStringLiteral("otherDeselect %1").arg(idOf(object)));
    // Iterates over a copy because the loop removes entries from mSelection. A null object matches
    // no entry, so everything is deselected.
    const auto selection = mSelection;
    for (const auto& selected : selection) {
        if (selected != object) {
            selected->setIsSelected(false);
            mSelection.removeOne(selected);
        }
    }
}

void KRObjectServicesStandIn::deselectAllObjects()
{
    mCalls.append(QStringLiteral("deselectAll"));
    for (const auto& selected : std::as_const(mSelection))
        selected->setIsSelected(false);
    mSelection.clear();
}

void KRObjectServicesStandIn::didDoubleClick(const std::shared_ptr<KRObject>& object)
{
    mCalls.append(QStringLiteral("doubleClick %1").arg(idOf(object)));
}

void KRObjectServicesStandIn::editSelectObject()
{
    mCalls.append(QStringLiteral("editSelection"));
}

bool KRObjectServicesStandIn::rectInDisc(const QRectF& rect, double rotate)
{
    // Queries go to their own list and not into the call log.
    mDiscQueries.emplace_back(rect, rotate);
    return mRectInDiscAnswer;
}

bool KRObjectServicesStandIn::mouseDraggedEdit(const ViewEvent&, KREditKind type, ViewNode* targetView)
{
    const auto* object = dynamic_cast<const KRObject*>(targetView);
    mCalls.append(QStringLiteral("drag %1 %2")
                      .arg(unsigned(type))
                      .arg(object ? QString::number(object->objectId()) : QStringLiteral("view")));
    if (!mDragAnswer)
        return false;
    mDragTarget = targetView;
    return true;
}

void KRObjectServicesStandIn::continueMouseDraggedEdit(const ViewEvent&)
{
    mCalls.append(QStringLiteral("dragged"));
}

void KRObjectServicesStandIn::endMouseDraggedEdit(const ViewEvent& event)
{
    // The target is cleared before mouseUp runs, so a nested call finds no drag to end. "endDrag"
    // is logged after any calls that mouseUp makes, and also when no drag was active.
    ViewNode* target = std::exchange(mDragTarget, nullptr);
    if (target)
        target->mouseUp(event);
    mCalls.append(QStringLiteral("endDrag"));
}
