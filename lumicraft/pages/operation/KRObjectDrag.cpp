/*
 * Carries a mouse drag from press to release and turns its events into a move, turn, resize or
 * photo drag of the selection. mDrag keeps what the press fixed (kind, target, start frame and
 * start point), and the continue and end calls do nothing unless mouseDraggedEdit has made it
 * active. The press reserves the undo record before anything changes, a drag event marks the
 * result as commit, and the release runs the end checks and hands the final result to the
 * recorder.
 */
#include "KRObjectDrag.h"

#include "KRCorners.h"
#include "KREditDataManager.h"
#include "KREditOperation.h"
#include "analytics/KREditTracker.h"
#include "KRFramePhotoPlacement.h"
#include "KRObject.h"
#include "KRObjectArrangement.h"
#include "KRObjectDragGeometry.h"
#include "KRObjectOperationDelegate.h"
#include "KRObjectOperationNotifier.h"
#include "KRObjectRemoval.h"
#include "KRObjectSelection.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRSelectionCapabilities.h"
#include "KRUndoRedoManager.h"
#include "ViewEvent.h"

#include <QLineF>

#include <cmath>
#include <limits>
#include <utility>

namespace {
using Recorder = KRObjectEditRecorder;
namespace Geometry = KRObjectDragGeometry;
}  // namespace

KRObjectDrag::KRObjectDrag(const KRObjectOperationContext& context, KRObjectSelection& selection,
                           const KRSelectionCapabilities& capabilities, KRObjectEditRecorder& recorder,
                           KRObjectArrangement& arrangement, KRObjectRemoval& removal, KRFramePhotoPlacement& framePhotos)
    : mContext(context)
    , mSelection(selection)
    , mCapabilities(capabilities)
    , mRecorder(recorder)
    , mArrangement(arrangement)
    , mRemoval(removal)
    , mFramePhotos(framePhotos)
{
}

// ------------------------------------------------------------------------------------ The machine

bool KRObjectDrag::mouseDraggedEdit(const ViewEvent& event, KREditKind type, ViewNode* targetView)
{
    if (mDrag.active)
        return false;
    // Reserved ahead of the preparation below, so that the record can hold the objects as they
    // were before the drag.
    mContext.undo.reserveUndoRecordWithType(Recorder::undoRecordTypeForEditKind(type), mSelection.objects());
    mDrag = DragState{};
    mDrag.active = true;
    mDrag.kind = type;
    if (targetView) {
        // Held weakly: the target may go away during the drag, and the later steps then get null
        // from lock().
        mDrag.target = targetView->weak_from_this();
        mDrag.startFrame = targetView->frame();
    }
    mDrag.startPoint = event.locationInWindow;
    beforeDraggingWithType(type, mDrag.startPoint, targetView);
    return true;
}

void KRObjectDrag::continueMouseDraggedEdit(const ViewEvent& event)
{
    if (!mDrag.active)
        return;
    const std::shared_ptr<ViewNode> target = mDrag.target.lock();
    const QPointF point = event.locationInWindow;
    if (Recorder::isDraggingResize(mDrag.kind))
        resizeWithEvent(event, mDrag.kind, target.get(), mDrag.startPoint);
    else if (mDrag.kind == Recorder::editKindPhotoFrameDrag)
        mContext.editOperation.photoFrameIsDragging(true, point);
    else if (mDrag.kind == Recorder::editKindRotation)
        rotationWithMousePoint(point, target.get());
    else if (mDrag.kind == Recorder::editKindMove)
        moveObjectsWithMoveDiff(point - mDrag.startPoint, dynamic_cast<KRObject*>(target.get()), mDrag.startFrame);
    didSelectObjectDraggingProcess(event);
    // One drag event is enough to turn the initial cancel into a commit, even if the step left the
    // objects where they were.
    mDrag.result = Recorder::editResultCommit;
}

void KRObjectDrag::endMouseDraggedEdit(const ViewEvent& event)
{
    if (!mDrag.active)
        return;
    // The state is taken out first, so isDragging() already answers false while the target's
    // mouseUp and the end steps run.
    const DragState drag = std::exchange(mDrag, DragState{});
    // The release of a press that dragged nothing is a click on the object (which may open its
    // editor); a move or resize ends here.
    if (const std::shared_ptr<ViewNode> target = drag.target.lock(); target && drag.result != Recorder::editResultCommit)
        target->mouseUp(event);
    qint64 result = drag.result;
    // A failed end check outranks both the commit of a real drag and the cancel of a plain click.
    if (!endDraggingWithType(drag.kind, event))
        result = Recorder::editResultRollBack;
    didSelectObjectMouseUpProcess(event);
    mRecorder.finishObjectEdit(result);
}

void KRObjectDrag::reset()
{
    mDrag = DragState{};
    mIsObjectMoving = false;
}

void KRObjectDrag::beforeDraggingWithType(KREditKind kind, const QPointF& windowPoint, ViewNode* targetView)
{
    if (kind == Recorder::editKindPhotoFrameDrag)
        mContext.editOperation.photoFrameIsDragging(true, windowPoint);
    if (!Recorder::isDraggingResize(kind))
        return;
    KRDragCorner corner = KRDragCorner::none;
    // The grabbed knob is taken to be the corner nearest to the press. The comparison is strict,
    // so the first of two equally near corners wins. A target that is not a KRObject leaves the
    // corner at none.
    if (const auto* target = dynamic_cast<const KRObject*>(targetView)) {
        const QPointF point = Geometry::windowPointInSuperview(*target, windowPoint);
        double nearest = std::numeric_limits<double>::infinity();
        for (const KRCorner& candidate : KRCorners(target->outerRect(), 0)) {
            const double distance = QLineF(candidate.point, point).length();
            if (distance < nearest) {
                nearest = distance;
                corner = candidate.index;
            }
        }
    }
    // The whole selection gets the target's corner, because the resize geometry reads the corner
    // from the object it is given, not from the target.
    for (const auto& object : mSelection.objects()) {
        object->setDraggingKnobTypeWithTargetCornerType(corner);
        object->didSelectDrogKnob();
    }
    mContext.notifier.selectObjectDidEdit();
}

bool KRObjectDrag::endDraggingWithType(KREditKind kind, const ViewEvent& event)
{
    mIsObjectMoving = false;
    bool ok = true;
    if (kind == Recorder::editKindMove) {
        // The card move is tried first; when it succeeds, the out-of-parent check is skipped, as
        // the objects have then just been centred by moveCenter.
        ok = mArrangement.moveObjectToSelectedWorkspace(event) || mRemoval.removeOutOfParentViewObjects();
    } else if (kind == Recorder::editKindPhotoFrameDrag) {
        replacePhotoWithEvent(event);
        mContext.editOperation.photoFrameIsDragging(false, QPointF());
    } else {
        ok = mRemoval.removeOutOfParentViewObjects();
    }
    // Counterpart of the preparation in beforeDraggingWithType; without it the objects would keep
    // their dragged corner after the release.
    if (Recorder::isDraggingResize(kind)) {
        for (const auto& object : mSelection.objects()) {
            object->clearDraggingKnobType();
            object->didEndKnobDragging();
        }
        mContext.notifier.selectObjectDidEdit();
    }
    return ok;
}

void KRObjectDrag::didSelectObjectDraggingProcess(const ViewEvent& event)
{
    mContext.notifier.tell([&](KRObjectOperationDelegate& target) { target.objectDidDraggingProcess(event); });
    mContext.notifier.selectObjectDidEdit();
}

void KRObjectDrag::didSelectObjectMouseUpProcess(const ViewEvent& event)
{
    mContext.notifier.tell([&](KRObjectOperationDelegate& target) { target.objectDidMouseUpProcess(event); });
}

// ------------------------------------------------------------------------------------ Moving

void KRObjectDrag::moveObjectsWithMoveDiff(const QPointF& diff, KRObject* target, const QRectF& startTargetFrame)
{
    if (!mCapabilities.selectedObjectsCanMove())
        return;
    mIsObjectMoving = true;
    // The diff runs from the press, so the target's new origin is its start frame plus the whole
    // distance, and snapping errors do not add up from step to step. What is applied is the part
    // still missing: a start at 100, a diff of 12 and a target now at 105 give a shift of 7.
    QPointF proposed(double(float(startTargetFrame.x() + diff.x())), double(float(startTargetFrame.y() + diff.y())));
    // Only the target is snapped to the grid; the other objects take over its shift and so keep
    // their distances to it.
    if (target)
        proposed = gridAdsordPoint(*target, proposed);
    const QPointF shift = proposed - (target ? target->frameOrigin() : QPointF());
    for (const auto& object : mSelection.objects())
        object->moveWithPoint(object->frameOrigin() + shift);
    mContext.notifier.selectObjectDidEdit();
}

QPointF KRObjectDrag::gridAdsordPoint(const KRObject& object, const QPointF& movePoint) const
{
    // The fraction of the angle is dropped before the test, so 0.7 and 360 degrees count as
    // upright while 90 does not.
    const bool upright = static_cast<qint64>(std::trunc(object.frameRotation())) % 360 == 0;
    KRObjectOperationDelegate* target = mContext.notifier.delegate();
    if (!mContext.editData.isShowGridLine() || !upright || !target)
        return movePoint;
    return target->gridAdsordPoint(object, movePoint);
}

// ------------------------------------------------------------------------------------ Turning

void KRObjectDrag::rotationWithMousePoint(const QPointF& windowPoint, ViewNode* targetView)
{
    const QPointF center = targetView ? targetView->convertPointToView(targetView->bounds().center(), nullptr) : QPointF();
    // Window y grows downward here; the angle is measured with y growing upward.
    const double dx = windowPoint.x() - center.x();
    const double dy = center.y() - windowPoint.y();
    if (dx == 0 && dy == 0)
        return;  // on the centre the angle is undefined
    // The mouse angle is where the target should point; taking off its present rotation leaves the
    // turn still to make, which the whole selection gets. A mouse straight to the right of the
    // centre gives 90, so a target standing at 30 turns by 60.
    const double difference = Geometry::clockwiseAngleFromUp(dx, dy) - (targetView ? targetView->frameRotation() : 0.0);
    for (const auto& object : mSelection.objects())
        object->rotateWithDiff(difference, false);
    mContext.notifier.selectObjectDidEdit();
}

// ------------------------------------------------------------------------------------ Resizing

void KRObjectDrag::resizeWithEvent(const ViewEvent& event, KREditKind /*kind*/, ViewNode* targetView, const QPointF& startPoint)
{
    // The movement of this one event, used for lines and for objects resized by frame. Objects
    // resized by scaling instead compare the mouse position with the start point.
    const QPointF move = event.delta;
    const auto* target = dynamic_cast<const KRObject*>(targetView);
    for (const auto& object : mSelection.objects()) {
        if (Geometry::isLineObject(*object)) {
            Geometry::resizeLineWithMovePoint(move, *object);
        } else if (object->isResizeOfScaling()) {
            const QPointF point = Geometry::windowPointInSuperview(*object, event.locationInWindow);
            const QPointF start = Geometry::windowPointInSuperview(*object, startPoint);
            double factor = target ? Geometry::resizedScaleAtMousePoint(point, start, *target) : 1.0;
            // An infinite factor or one that is not a number would ruin the object's size, so it
            // counts as no change.
            if (!std::isfinite(factor))
                factor = 1.0;
            object->resizeWithScale(factor);
        } else {
            const QRectF change = Geometry::resizeRectWithMovePoint(move, *object);
            // The change comes back in preview units and is taken to print units here: at a print
            // scale of 2, a change of 3 becomes 6.
            const double scale = object->printScale();
            object->resizeWithChangeAmountRect(
                QRectF(change.x() * scale, change.y() * scale, change.width() * scale, change.height() * scale));
        }
    }
    mContext.notifier.selectObjectDidEdit();
}

// ------------------------------------------------------------------------------------ Frame photos

void KRObjectDrag::replacePhotoWithEvent(const ViewEvent& event)
{
    // The class test is what makes the static cast further down valid.
    const std::shared_ptr<KRObject> first = mSelection.first();
    if (!first || first->objectClass() != KRObjectClass::PhotoFrame)
        return;
    // A release over no frame, or over one without a photo, ends here with nothing changed.
    const std::shared_ptr<KRPhotoFrame> slot = mContext.editOperation.photoFrameOfPoint(event.locationInWindow);
    if (!slot || !slot->photoFrameObject())
        return;
    const auto dragged = std::static_pointer_cast<KRPhotoFrameObject>(first);
    const std::shared_ptr<KRPhotoFrameObject> dropped = slot->photoFrameObject();
    mContext.undo.reserveUndoRecordWithType(KRUndoRecordType::framePhotoSwap, {dragged, dropped});
    // The record is reserved before the swap, so it can keep the old photos. A refused swap has to
    // cancel it, or the reservation would stay pending; the tracker counts only swaps that took
    // place.
    if (!mFramePhotos.replaceFramePhotoObject(dragged, dropped)) {
        mContext.undo.cancelReserveUndoRecord();
        return;
    }
    mContext.notifier.selectObjectDidEdit();
    mContext.undo.decideReserveUndoRecord();
    mContext.tracker.setPhotoFrameReplace(mContext.tracker.photoFrameReplace() + 1);
}
