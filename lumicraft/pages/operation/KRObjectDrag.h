#pragma once

#include "KRObjectEditRecorder.h"
#include "KRObjectOperationContext.h"

#include <QPointF>
#include <QRectF>

#include <memory>

class KRFramePhotoPlacement;
class KRObject;
class KRObjectArrangement;
class KRObjectRemoval;
class KRObjectSelection;
class KRSelectionCapabilities;
class ViewNode;
struct ViewEvent;

// Mouse drags of the selection: moving (with grid snapping), turning with the rotation knob,
// resizing with a corner knob (by frame, by scale, or a line's end) and dragging a frame's photo
// onto another frame. A drag is a state machine driven by the host's events: the press begins the
// edit (reservation, preparation), each drag event is one step, the release ends it (the target's
// own release, the end check, then the record is pushed, dropped or rolled back). All positions
// are view points; window locations grow downward like the page's. Main thread only.
class KRObjectDrag
{
public:
    KRObjectDrag(const KRObjectOperationContext& context, KRObjectSelection& selection,
                 const KRSelectionCapabilities& capabilities, KRObjectEditRecorder& recorder, KRObjectArrangement& arrangement,
                 KRObjectRemoval& removal, KRFramePhotoPlacement& framePhotos);

    // A drag of the edit kind type is one edit from the press to the release; false while another
    // drag runs.
    bool mouseDraggedEdit(const ViewEvent& event, KREditKind type, ViewNode* targetView);
    void continueMouseDraggedEdit(const ViewEvent& event);
    void endMouseDraggedEdit(const ViewEvent& event);
    bool isDragging() const { return mDrag.active; }
    // Forgets a running drag without ending its edit.
    void reset();

    // The drag's steps.
    void beforeDraggingWithType(KREditKind kind, const QPointF& windowPoint, ViewNode* targetView);
    void moveObjectsWithMoveDiff(const QPointF& diff, KRObject* target, const QRectF& startTargetFrame);
    // The grid's snapped origin for object moved to movePoint, while the grid is shown and the
    // object upright; else movePoint.
    QPointF gridAdsordPoint(const KRObject& object, const QPointF& movePoint) const;
    void rotationWithMousePoint(const QPointF& windowPoint, ViewNode* targetView);
    void resizeWithEvent(const ViewEvent& event, KREditKind kind, ViewNode* targetView, const QPointF& startPoint);
    bool endDraggingWithType(KREditKind kind, const ViewEvent& event);
    // Exchanges the dragged frame photo with the one of the frame under the release: one undo step.
    void replacePhotoWithEvent(const ViewEvent& event);
    // Tells the delegate of a drag step, then that the selection was edited.
    void didSelectObjectDraggingProcess(const ViewEvent& event);
    void didSelectObjectMouseUpProcess(const ViewEvent& event);

    // From the first move step of a drag until the drag ends.
    bool isObjectMoving() const { return mIsObjectMoving; }
    void setIsObjectMoving(bool moving) { mIsObjectMoving = moving; }

private:
    // The drag begun by a press, until its release.
    struct DragState
    {
        bool active = false;
        KREditKind kind = KREditKind::editKindNone;
        std::weak_ptr<ViewNode> target;
        QRectF startFrame;
        QPointF startPoint;  // window coordinates
        qint64 result = KRObjectEditRecorder::editResultCancel;
    };

    const KRObjectOperationContext& mContext;
    KRObjectSelection& mSelection;
    const KRSelectionCapabilities& mCapabilities;
    KRObjectEditRecorder& mRecorder;
    KRObjectArrangement& mArrangement;
    KRObjectRemoval& mRemoval;
    KRFramePhotoPlacement& mFramePhotos;
    DragState mDrag;
    bool mIsObjectMoving = false;
};
