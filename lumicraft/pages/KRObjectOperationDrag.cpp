// Mouse drags of the selection: moving (with grid snapping), turning with the rotation knob,
// resizing with a corner knob (by frame, by scale, or a line's end) and dragging a frame's photo
// onto another frame. A drag is a state machine driven by the host's events: the press begins the
// edit (reservation, preparation), each drag event is one step, the release ends it (the target's
// own release, the end check, then the record is pushed, dropped or rolled back). All positions
// are view points; window locations grow downward like the page's.
#include "KRObjectOperation.h"

#include "KRCorners.h"
#include "KREditDataManager.h"
#include "KREditOperation.h"
#include "KREditSessionPresenter.h"
#include "analytics/KREditTracker.h"
#include "KRObject.h"
#include "KRObjectOperationDelegate.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRShapeObject.h"
#include "KRTurnVector.h"
#include "KRUndoRedoManager.h"
#include "ViewEvent.h"

#include <QLineF>

#include <cmath>
#include <limits>
#include <numbers>

namespace {
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// The clockwise angle from straight up to (dx, dy), with dy growing upward, in [0, 360); the
// quotient and the arc tangent in single precision.
double clockwiseAngleFromUp(double dx, double dy)
{
    // Examples for the four quadrants: (1, 1) gives 45, (1, -1) gives 180 - 45 = 135, (-1, -1)
    // gives 225, and (-1, 1) gives -45, lifted to 315 below. With dy 0 the quotient is infinite,
    // which yields 90 or 270. (0, 0) would give NaN, so both callers rule it out first.
    double angle = dy > 0 ? std::atan(float(dx / dy)) * kDegreesPerRadian
                          : 180.0 - std::atan(float(dx / std::abs(dy))) * kDegreesPerRadian;
    if (angle < 0)
        angle += 360.0;
    return angle;
}

// The polar angle of a vector with y growing downward (clockwise from +x); 0 for a zero vector.
double polarAngle(const QPointF& vector)
{
    if (vector.isNull())
        return 0.0;
    // The result lies in [-90, 270): straight down gives 180 - 90 = 90, left gives 180 and
    // straight up gives -90. A caller that needs a non-negative angle has to add 360 itself.
    return clockwiseAngleFromUp(vector.x(), -vector.y()) - 90.0;
}

// Frames are expressed in the parent's coordinates, so a window point must be converted before it
// is compared with one. Without a parent the point is returned unchanged.
QPointF windowPointInSuperview(const KRObject& object, const QPointF& windowPoint)
{
    const ViewNode* parent = object.superview();
    return parent ? parent->convertPointFromView(windowPoint, nullptr) : windowPoint;
}
}  // namespace

// ------------------------------------------------------------------------------------ The machine

bool KRObjectOperation::mouseDraggedEdit(const ViewEvent& event, unsigned type, ViewNode* targetView)
{
    // A second press during a drag is refused; accepting it would overwrite the start point and
    // start frame that the running drag is measured from.
    if (mDrag.active)
        return false;
    KRUndoRedoManager::sharedManager().reserveUndoRecordWithType(undoRecordTypeForEditKind(type), mSelectedObjects);
    mDrag = DragState{};
    mDrag.active = true;
    mDrag.kind = type;
    if (targetView) {
        // Only a weak reference is kept, so the drag does not keep its target alive; later steps
        // lock it and must cope with null.
        mDrag.target = targetView->weak_from_this();
        mDrag.startFrame = targetView->frame();
    }
    mDrag.startPoint = event.locationInWindow;
    beforeDraggingWithType(type, mDrag.startPoint, targetView);
    return true;
}

// Moves are measured from the press, using the start point and start frame, so rounding and grid
// snapping do not add up over the steps. One step is enough to mark the drag as a commit, which
// endMouseDraggedEdit also uses to tell a drag from a click.
void KRObjectOperation::continueMouseDraggedEdit(const ViewEvent& event)
{
    if (!mDrag.active)
        return;
    const std::shared_ptr<ViewNode> target = mDrag.target.lock();
    const QPointF point = event.locationInWindow;
    if (isDraggingResize(mDrag.kind))
        resizeWithEvent(event, mDrag.kind, target.get(), mDrag.startPoint);
    else if (mDrag.kind == editKindPhotoFrameDrag)
        KREditOperation::sharedOperation().photoFrameIsDragging(true, point);
    else if (mDrag.kind == editKindRotation)
        rotationWithMousePoint(point, target.get());
    else if (mDrag.kind == editKindMove)
        moveObjectsWithMoveDiff(point - mDrag.startPoint, dynamic_cast<KRObject*>(target.get()), mDrag.startFrame);
    didSelectObjectDraggingProcess(event);
    mDrag.result = editResultCommit;
}

void KRObjectOperation::endMouseDraggedEdit(const ViewEvent& event)
{
    if (!mDrag.active)
        return;
    // The state is taken out and reset before anything else runs, so code called from here, such
    // as the target's mouseUp, already finds no active drag and may start a new one.
    const DragState drag = std::exchange(mDrag, DragState{});
    // The release of a press that dragged nothing is a click on the object (which may open its
    // editor); a move or resize ends here.
    if (const std::shared_ptr<ViewNode> target = drag.target.lock(); target && drag.result != editResultCommit)
        target->mouseUp(event);
    qint64 result = drag.result;
    // A failed end check overrides the result of the steps, so the complete drag is rolled back
    // and not just its last step.
    if (!endDraggingWithType(drag.kind, event))
        result = editResultRollBack;
    didSelectObjectMouseUpProcess(event);
    finishObjectEdit(result);
}

// Prepares the objects before the first step. For a resize, the corner nearest to the press on the
// target decides the knob, and all selected objects get that same corner, even those the pointer
// is not on.
void KRObjectOperation::beforeDraggingWithType(unsigned kind, const QPointF& windowPoint, ViewNode* targetView)
{
    if (kind == editKindPhotoFrameDrag)
        KREditOperation::sharedOperation().photoFrameIsDragging(true, windowPoint);
    if (!isDraggingResize(kind))
        return;
    quint64 corner = 0;
    if (const auto* target = dynamic_cast<const KRObject*>(targetView)) {
        const QPointF point = windowPointInSuperview(*target, windowPoint);
        // Starting from infinity makes the first corner win its comparison; on equal distances the
        // earlier corner stays. Without an object as target the corner remains 0.
        double nearest = std::numeric_limits<double>::infinity();
        for (const KRCorner& candidate : KRCorners(target->outerRect(), 0)) {
            const double distance = QLineF(candidate.point, point).length();
            if (distance < nearest) {
                nearest = distance;
                corner = candidate.index;
            }
        }
    }
    for (const auto& object : mSelectedObjects) {
        object->setDraggingKnobTypeWithTargetCornerType(corner);
        object->didSelectDrogKnob();
    }
    selectObjectDidEdit();
}

bool KRObjectOperation::endDraggingWithType(unsigned kind, const ViewEvent& event)
{
    mIsObjectMoving = false;
    bool ok = true;
    if (kind == editKindMove) {
        // The order matters: a successful change of card skips the outside check, which runs only
        // if the objects stayed where they belong.
        ok = moveObjectToSelectedWorkspace(event) || removeOutOfParentViewObjects();
    } else if (kind == editKindPhotoFrameDrag) {
        replacePhotoWithEvent(event);
        KREditOperation::sharedOperation().photoFrameIsDragging(false, QPointF());
    } else {
        ok = removeOutOfParentViewObjects();
    }
    if (isDraggingResize(kind)) {
        for (const auto& object : mSelectedObjects) {
            object->clearDraggingKnobType();
            object->didEndKnobDragging();
        }
        selectObjectDidEdit();
    }
    return ok;
}

// ------------------------------------------------------------------------------------ Moving

void KRObjectOperation::moveObjectsWithMoveDiff(const QPointF& diff, KRObject* target, const QRectF& startTargetFrame)
{
    if (!selectedObjectsCanMove())
        return;
    mIsObjectMoving = true;
    // The goal is start frame plus total movement, rounded to single precision. With a start at
    // (100, 50) and a movement of (12, 5) it is (112, 55).
    QPointF proposed(double(float(startTargetFrame.x() + diff.x())), double(float(startTargetFrame.y() + diff.y())));
    if (target)
        proposed = gridAdsordPoint(*target, proposed);
    // The target's remaining way is applied to the whole selection, which keeps the spacing. If
    // the target already stands at (110, 50) and should reach (112, 55), the shift is (2, 5), and
    // another object at (200, 80) goes to (202, 85).
    const QPointF shift = proposed - (target ? target->frameOrigin() : QPointF());
    for (const auto& object : mSelectedObjects)
        object->moveWithPoint(object->frameOrigin() + shift);
    selectObjectDidEdit();
}

QPointF KRObjectOperation::gridAdsordPoint(const KRObject& object, const QPointF& movePoint) const
{
    // The angle is cut to whole degrees before the test, so 0.7 and 360.2 count as upright while
    // 359.9 does not. Turned objects are not snapped.
    const bool upright = static_cast<qint64>(std::trunc(object.frameRotation())) % 360 == 0;
    KRObjectOperationDelegate* target = delegate();
    if (!KREditDataManager::sharedManager().isShowGridLine() || !upright || !target)
        return movePoint;
    return target->gridAdsordPoint(object, movePoint);
}

// ------------------------------------------------------------------------------------ Turning

void KRObjectOperation::rotationWithMousePoint(const QPointF& windowPoint, ViewNode* targetView)
{
    const QPointF center = targetView ? targetView->convertPointToView(targetView->bounds().center(), nullptr) : QPointF();
    // Window y grows downward here; the angle is measured with y growing upward.
    const double dx = windowPoint.x() - center.x();
    const double dy = center.y() - windowPoint.y();
    if (dx == 0 && dy == 0)
        return;  // on the centre the angle is undefined
    // The pointer gives an absolute angle, but the objects are turned by a difference taken from
    // the target's current rotation. With the pointer straight to the right of the centre (90) and
    // the target at 30, every selected object is turned by 60.
    const double difference = clockwiseAngleFromUp(dx, dy) - (targetView ? targetView->frameRotation() : 0.0);
    for (const auto& object : mSelectedObjects)
        object->rotateWithDiff(difference, false);
    selectObjectDidEdit();
}

// ------------------------------------------------------------------------------------ Resizing

void KRObjectOperation::resizeWithEvent(const ViewEvent& event, unsigned /*kind*/, ViewNode* targetView,
                                        const QPointF& startPoint)
{
    // Two measures are in use: lines and free resizing add up the small delta of each event, while
    // scaling compares the current pointer position with the target's present size.
    const QPointF move = event.delta;
    const auto* target = dynamic_cast<const KRObject*>(targetView);
    for (const auto& object : mSelectedObjects) {
        if (isLineObject(*object)) {
            resizeLineWithMovePoint(move, *object);
        } else if (object->isResizeOfScaling()) {
            const QPointF point = windowPointInSuperview(*object, event.locationInWindow);
            const QPointF start = windowPointInSuperview(*object, startPoint);
            double factor = target ? resizedScaleAtMousePoint(point, start, *target) : 1.0;
            // A factor that is infinite or not a number would spoil the object's size for good, so
            // such a step changes nothing.
            if (!std::isfinite(factor))
                factor = 1.0;
            object->resizeWithScale(factor);
        } else {
            // The change comes back in view units and is multiplied by the object's print scale,
            // origin as well as size, before it is applied.
            const QRectF change = resizeRectWithMovePoint(move, *object);
            const double scale = object->printScale();
            object->resizeWithChangeAmountRect(
                QRectF(change.x() * scale, change.y() * scale, change.width() * scale, change.height() * scale));
        }
    }
    selectObjectDidEdit();
}

QRectF KRObjectOperation::resizeRectWithMovePoint(const QPointF& move, const KRObject& object) const
{
    const double theta = object.frameRotation();
    const QPointF axisX = KRTurnVector(QPointF(1, 0), theta);  // (cos, sin) in single precision
    const double c = axisX.x(), s = axisX.y();
    // The movement is projected onto the object's own axes, so that dragging follows its turned
    // sides. At 90 degrees c is 0 and s is 1, and a downward move of (0, 10) becomes u = 10, v =
    // 0: pure width.
    const double u = move.x() * c + move.y() * s;
    const double v = -move.x() * s + move.y() * c;
    const quint64 corner = object.dragCornerType();
    // Corners 1 and 3 lie on the left edge and 1 and 2 on the top edge, where moving outward means
    // a negative u or v; hence the changed signs. Other values are treated as bottom right.
    double dw = corner == 1 || corner == 3 ? -u : u;
    double dh = corner == 1 || corner == 2 ? -v : v;
    // With a locked ratio the larger change leads. For a 200 x 100 frame the ratio is 2, so dw 30
    // and dh 10 become 30 and 15. A height of 0 skips this step, as it would divide by zero.
    if (object.isAspectLock() && object.frame().height() != 0) {
        const double ratio = object.frame().width() / object.frame().height();
        if (std::abs(dw) > std::abs(dh))
            dh = dw / ratio;
        else
            dw = dh * ratio;
    }
    const QRectF print = object.printingFrame();
    const double printScale = object.printScale();
    // The limits are checked on the print size, so the change is scaled there, validated, and only
    // the part that was allowed is scaled back. If the current size comes back, both changes are 0
    // and the object stays put.
    const QSizeF allowed
        = object.validateFrameSizeWithPrintSize(QSizeF(print.width() + dw * printScale, print.height() + dh * printScale));
    const double dW = (allowed.width() - print.width()) * object.previewScale();
    const double dH = (allowed.height() - print.height()) * object.previewScale();
    QPointF origin;
    // The origin moves back along the turned axes so that the corner opposite the knob stays
    // fixed. Unturned, with dW 10 and dH 5, corner 1 gives (-10, -5), corner 2 (0, -5) and corner
    // 3 (-10, 0); for the bottom right the origin does not move.
    if (corner == 1) {
        const double radians = theta / 180.0 * std::numbers::pi;
        origin = QPointF(-dW * std::cos(radians) + dH * std::sin(radians), -dW * std::sin(radians) - dH * std::cos(radians));
    } else if (corner == 2) {
        origin = QPointF(dH * s, -dH * c);
    } else if (corner == 3) {
        origin = QPointF(-dW * c, -dW * s);
    }
    return QRectF(origin, QSizeF(dW, dH));
}

double KRObjectOperation::resizedScaleAtMousePoint(const QPointF& point, const QPointF& startPoint, const KRObject& target)
{
    const QRectF frame = target.frame();
    const QPointF half(frame.width() / 2, frame.height() / 2);
    // A frame is turned about its top-left corner, so the true centre is that corner plus the
    // turned half size.
    const QPointF center = frame.topLeft() + KRTurnVector(half, target.frameRotation());
    const bool leftAbove = startPoint.x() < center.x() && startPoint.y() < center.y();
    const bool leftBelow = startPoint.x() < center.x() && startPoint.y() > center.y();
    const bool rightAbove = startPoint.x() > center.x() && startPoint.y() < center.y();
    // Every other start (right-below, or on a line through the centre) counts as right-below.
    const bool startLeft = leftAbove || leftBelow;
    const bool startAbove = leftAbove || rightAbove;
    const bool inQuadrant = (startLeft ? point.x() < center.x() : point.x() > center.x())
        && (startAbove ? point.y() < center.y() : point.y() > center.y());
    const double halfDiagonal = std::hypot(half.x(), half.y());
    // Once the pointer leaves the quadrant where the drag began, the factor is 1, so crossing the
    // centre does not make the object grow again on the other side. Otherwise it is a ratio of
    // distances: an 80 x 60 frame has a half diagonal of 50, and a pointer 75 from the centre
    // gives 1.5.
    if (!inQuadrant || halfDiagonal == 0)
        return 1.0;
    return QLineF(center, point).length() / halfDiagonal;
}

// Turns the frame into the line's two end points, moves the one being dragged, and builds frame
// and angle anew from the result, so the other end stays in place. Knob 5 is the start and 6 the
// end.
void KRObjectOperation::resizeLineWithMovePoint(const QPointF& move, KRObject& line) const
{
    const QRectF frame = line.frame();
    const QRectF base = line.objectBaseFrame();
    const double theta = line.frameRotation();
    const QPointF origin = frame.topLeft();
    // The line starts at the left edge of the base frame, halfway down. This offset is kept as
    // length and angle, so it can be turned with the line; a base of (5, 8, 100, 4) gives the
    // offset (5, 10).
    const QPointF startOffset(base.x(), base.y() + base.height() / 2);
    const double phi = polarAngle(startOffset);
    const double distance = std::hypot(startOffset.x(), startOffset.y());
    QPointF start = origin + KRTurnVector(QPointF(distance, 0), theta + phi);
    QPointF end = start + KRTurnVector(QPointF(base.width(), 0), theta);
    if (line.dragCornerType() == 5)
        start += move;
    else if (line.dragCornerType() == 6)
        end += move;
    // Two ends at the same point have no direction, so the old angle is kept.
    double rho = end == start ? theta : polarAngle(end - start);
    if (rho < 0)
        rho += 360.0;
    // Subtracting 180 walks the same offset backwards, from the start point to the frame's origin,
    // at the new angle.
    const QPointF newOrigin = start + KRTurnVector(QPointF(distance, 0), rho + phi - 180.0);
    // The margin between frame and base is preserved: with a frame 110 wide, a base 100 wide and a
    // new length of 140, the frame becomes 150 wide.
    const double width = QLineF(start, end).length() + (frame.width() - base.width());
    const QRectF moved(newOrigin, QSizeF(width, frame.height()));
    if (line.canResizeWithSize(moved.size()) && line.willChangeFrame(moved, rho))
        line.setFrame(moved, rho);
}

bool KRObjectOperation::isLineObject(const KRObject& object)
{
    // The class has to be tested first, because the cast is valid only for a shape; the &&
    // guarantees that order.
    return object.objectClass() == KRObjectClass::Shape && static_cast<const KRShapeObject&>(object).type() == 4;
}

// ------------------------------------------------------------------------------------ Frame photos

void KRObjectOperation::replacePhotoWithEvent(const ViewEvent& event)
{
    const std::shared_ptr<KRObject> first = selectedFirstObject();
    if (!first || first->objectClass() != KRObjectClass::PhotoFrame)
        return;
    const std::shared_ptr<KRPhotoFrame> slot = KREditOperation::sharedOperation().photoFrameOfPoint(event.locationInWindow);
    if (!slot || !slot->photoFrameObject())
        return;
    const auto dragged = std::static_pointer_cast<KRPhotoFrameObject>(first);
    const std::shared_ptr<KRPhotoFrameObject> dropped = slot->photoFrameObject();
    KRUndoRedoManager& undo = KRUndoRedoManager::sharedManager();
    // The record names both frames, since the swap changes the two of them. It is reserved before
    // the swap and cancelled if that fails, in which case the tracker does not count it either.
    undo.reserveUndoRecordWithType(KRUndoRecordType::framePhotoSwap, {dragged, dropped});
    if (!replaceFramePhotoObject(dragged, dropped)) {
        undo.cancelReserveUndoRecord();
        return;
    }
    selectObjectDidEdit();
    undo.decideReserveUndoRecord();
    KREditTracker& tracker = KREditTracker::tracker();
    tracker.setPhotoFrameReplace(tracker.photoFrameReplace() + 1);
}

// ------------------------------------------------------------------------------------ Shared with the commands

KRObjectBounds KRObjectOperation::aliginBaseBounds() const
{
    constexpr double largest = std::numeric_limits<double>::max();
    // An empty selection yields reversed limits, so a union with real bounds would simply take
    // those over. Their sums are 0, which makes selectedObjectsCenter return (0, 0).
    if (mSelectedObjects.isEmpty())
        return KRObjectBounds{largest, -largest, largest, -largest};
    if (mSelectedObjects.size() == 1) {
        // A lone object is measured against its parent's whole area, not its own bounds, so in a
        // 400 x 300 parent selectedObjectsCenter gives (200, 150) wherever the object is.
        const ViewNode* parent = mSelectedObjects.first()->superview();
        const QSizeF size = parent ? parent->frameSize() : QSizeF(0, 0);
        return KRObjectBounds{0, size.height(), 0, size.width()};
    }
    KRObjectBounds united{largest, -largest, largest, -largest};
    for (const auto& object : mSelectedObjects) {
        const KRObjectBounds bounds = object->objectBounds();
        united.minY = std::min(united.minY, bounds.minY);
        united.maxY = std::max(united.maxY, bounds.maxY);
        united.minX = std::min(united.minX, bounds.minX);
        united.maxX = std::max(united.maxX, bounds.maxX);
    }
    return united;
}

QPointF KRObjectOperation::selectedObjectsCenter() const
{
    const KRObjectBounds bounds = aliginBaseBounds();
    return QPointF((bounds.minX + bounds.maxX) / 2, (bounds.minY + bounds.maxY) / 2);
}

// True means the edit may be kept, either because nothing lies outside or because those objects
// were deleted; false asks the caller to roll back. One object outside that cannot be erased is
// enough for false, before the user is asked anything.
bool KRObjectOperation::removeOutOfParentViewObjects()
{
    ObjectList outside;
    for (const auto& object : mSelectedObjects) {
        if (!object->inParent())
            outside.append(object);
    }
    if (outside.isEmpty())
        return true;
    for (const auto& object : outside) {
        if (!object->canErase())
            return false;
    }
    if (!KREditSessionPresenter::shared().confirmDeleteProtrudingItem())
        return false;
    // The question has already been put above, so removeObjects is told not to ask a second time.
    return removeObjects(outside, false);
}
