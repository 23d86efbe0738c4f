#pragma once

#include "KREditView.h"
#include "KRObjectBounds.h"
#include "KRDetailType.h"
#include "KRDragCorner.h"
#include "KRObjectClass.h"

#include <QRectF>
#include <QSizeF>

#include <memory>

class KRObjectContext;
struct ViewEvent;

// The base of every object a user places on a page (text, photo, frame photo, free image, stamp,
// shape, date, recipient address, sender, the custom photo frame). Its geometry is a printing
// frame in print units plus one rotation about the frame origin, shown at the page's preview
// scale. It carries an identity, a stacking index and a work space, answers the capability
// queries the object operations combine over a selection, keeps its size limits, checks that a
// frame stays on its page (and on the printable disc of a disc label), and handles its own presses.
//
// Every completed change of geometry marks the edit session edited (a date object never does);
// a change refused by the frame check still notifies and marks. Geometry computed from the
// user's drags is stored only when finite. Main thread only.
class KRObject : public KREditView
{
public:
    // A new object takes the next identifier; zIndex -1, work space 1, every flag off.
    KRObject();
    explicit KRObject(const QRectF& frame);

    // The next value of the process-wide identity counter (the first object gets 1).
    static qint64 fetchObjectId();

    // The exact class, for the places that tell kinds apart by class.
    virtual KRObjectClass objectClass() const { return KRObjectClass::Object; }

    // ---------------------------------------------------------------- Properties
    qint64 objectId() const { return mObjectId; }
    void setObjectId(qint64 objectId) { mObjectId = objectId; }
    // Set by the press that selected the object, so that its release opens no editor.
    bool afterSelection() const { return mAfterSelection; }
    // Set and cleared by the object operations only.
    bool isSelected() const { return mIsSelected; }
    void setIsSelected(bool selected) { mIsSelected = selected; }
    // Position among the superview's subviews, 0 at the back; -1 until placed.
    qint64 zIndex() const { return mZIndex; }
    void setZIndex(qint64 zIndex) { mZIndex = zIndex; }
    // The work space (ID card) holding the object, from 1.
    qint64 workSpaceNumber() const { return mWorkSpaceNumber; }
    // Stores the number when it is greater than 0; other values are ignored.
    void setWorkSpaceNumber(qint64 number);
    // Resized by scaling its content instead of by changing its frame.
    bool isResizeOfScaling() const { return mIsResizeOfScaling; }
    void setIsResizeOfScaling(bool scaling) { mIsResizeOfScaling = scaling; }
    // Added by the user (pasted, or added from the edit screen).
    bool isNewCreate() const { return mIsNewCreate; }
    void setIsNewCreate(bool created) { mIsNewCreate = created; }
    // The corner of the unturned frame, or the end of a line, being dragged.
    KRDragCorner dragCornerType() const { return mDragCornerType; }

    // ---------------------------------------------------------------- Size limits
    virtual double resizeScaleMax() const { return 8.0; }
    virtual double resizeScaleMin() const { return 0.0; }
    // View points; the base has zero sizes.
    virtual QSizeF maxSize() const { return QSizeF(0, 0); }
    virtual QSizeF minSize() const { return QSizeF(0, 0); }
    // Print units; the base has zero sizes.
    virtual QSizeF maxPrintSize() const { return QSizeF(0, 0); }
    virtual QSizeF minPrintSize() const { return QSizeF(0, 0); }
    // size (print units) capped at 999.9 mm, keeping the aspect ratio when it is locked.
    QSizeF validateMaxPrintSize(const QSizeF& size) const;
    // 50 mm square in view points, or maxSize() / minSize() when that lies outside the limits.
    QSizeF defaultSize() const;
    // One arrow-key step (0.1 mm) in view points.
    virtual double keyOperationMovement() const;
    // Whether a view size fits the view limits (floor and ceil in single precision).
    bool canResizeWithSize(const QSizeF& size) const;
    // Whether a print size fits the print limits, all values rounded to three decimals.
    bool canResizeWithPrintSize(const QSizeF& size) const;
    // size (print units) brought into the print limits: each side capped then raised (the
    // minimum wins), or with the aspect ratio locked the whole maximum or minimum size.
    QSizeF validateFrameSizeWithPrintSize(const QSizeF& size) const;
    // Brings the view size into the limits: to defaultSize() (toDefault) or to the nearer limit,
    // side by side; the origin stays; refits the printing frame.
    virtual void adjustToSize(bool toDefault);

    // ---------------------------------------------------------------- Stacking
    // Position of the first subview of the superview with this object's identifier; -1 without.
    qint64 viewsIndex() const;
    // setZIndex(viewsIndex()).
    void updateViewIndex();
    // Whether the object can move one step to the front (up) or back: not past either end, and
    // not past a selected layout object.
    bool canUpOrDown(bool up) const;

    // ---------------------------------------------------------------- Capability queries
    virtual bool canMultiSelect() const { return true; }
    virtual bool supportScaling() const { return false; }
    virtual bool canExpand() const { return false; }
    virtual bool canShrink() const { return false; }
    virtual bool canCopy() const { return true; }
    virtual bool canTrim() const { return false; }
    virtual bool canErase() const { return true; }
    virtual bool canRotate() const { return true; }
    virtual bool canAdjustColor() const { return false; }
    virtual bool supportMoveUpDown() const { return true; }
    virtual bool canMoveUp() const { return supportMoveUpDown() && canUpOrDown(true); }
    virtual bool canMoveDown() const { return supportMoveUpDown() && canUpOrDown(false); }
    virtual bool canMoveWorkSpace() const { return true; }
    virtual bool canApplyAllPhotos() const { return false; }
    virtual bool isAspectLock() const { return false; }
    virtual bool isArchText() const { return false; }
    virtual bool isLineObject() const { return false; }
    virtual bool canAlignment() const { return true; }
    virtual bool canEditDetail() const { return true; }
    // Where the printing frame is measured from on the page (print units): the page's own origin,
    // unless the object sits in a view placed on the page.
    virtual QPointF printingOriginOnPage() const { return QPointF(0, 0); }
    virtual bool canMove() const { return true; }

    // ---------------------------------------------------------------- Session and page
    // The context handed by the object's page; without one, the installed context answers.
    KRObjectContext& objectContext() const;
    // Handed by the page that builds the object; copies keep it.
    void setObjectContext(std::shared_ptr<KRObjectContext> context) { mContext = std::move(context); }

    // ---------------------------------------------------------------- Editing state
    // Hands the flag to the edit session; a date object never marks it.
    void setIsEdited(bool edited);
    // Hooks: a knob drag starts, a knob drag ends, a detail field changed the object.
    virtual void didSelectDrogKnob() { }
    virtual void didEndKnobDragging() { }
    virtual void updateObjectView() { }

    // ---------------------------------------------------------------- Frames from saved data
    // The printing frame of a record's centre (from the paper's centre), size and angle: the
    // version-3 reading, or the older one when the page being built predates it.
    QRectF initPrintingFrameWithCenter(const QPointF& center, const QSizeF& size, double rotation) const;
    // Applies a record's angle: about the centre (version 3), or negated about the origin.
    void initFrameRotation(double rotation);
    // The centre to write back into the record, independent of the angle.
    virtual QPointF saveCenter() const;

    // ---------------------------------------------------------------- Turning
    // setFrameRotation(degrees, true).
    void setFrameRotation(double degrees) override;
    // Turns about the frame origin, then setIsEdited(isDirty). A non-finite angle is ignored.
    void setFrameRotation(double degrees, bool isDirty);
    // Turns about the centre to the next multiple of step (rotateAngleWithDegree).
    virtual void rotateWithDegree(double step);
    // The angle rotateWithDegree() would set: the whole-degree angle moved to the next multiple of
    // step in its direction, brought into 0 to 360. The current angle for a zero or non-finite step.
    double rotateAngleWithDegree(double step) const;
    // Turns about the centre by difference; with limitInToArea, an angle that takes the object off
    // its parent is refused. Refits and marks edited in every case.
    void rotateWithDiff(double difference, bool limitInToArea);

    // ---------------------------------------------------------------- Setting geometry
    using KREditView::setFrame;
    // Sets the view frame and the angle, refits the printing frame, notifies.
    void setFrame(const QRectF& frame, double rotate);
    using KREditView::setPrintingFrame;
    // Sets the printing frame and the angle, then resizes the view at the current scale.
    void setPrintingFrame(const QRectF& frame, double rotate);
    // View frame = printing frame times the preview scale, without notification.
    virtual void updateFrameBasedPrintFrame();
    // Moves the view (a non-finite point is ignored), then marks edited.
    void moveWithPoint(const QPointF& point) override;
    // Scales the content; the base only marks edited.
    virtual void resizeWithScale(double scale);
    // Changes the printing frame by the differences (print units), the size kept in the limits;
    // refused by the frame check or when not finite. Notifies and marks edited in every case.
    virtual void resizeWithChangeAmountRect(const QRectF& change);
    // Print units on the page: origin the top-left of the turned printing frame's corners, size
    // unturned.
    QRectF detailRect() const;
    // A detail field's value: lengths in print units, the angle in degrees.
    void changeDetailWithType(KRDetailType type, double value);

    // ---------------------------------------------------------------- Bounds
    // The unturned bounds, own coordinates.
    virtual QRectF objectBaseFrame() const { return bounds(); }
    // The view frame, for hit tests.
    virtual QRectF hitFrame() const { return frame(); }
    // Whether point (superview coordinates) hits the object: the page asks every object this one
    // question. The base tests hitFrame() with isPointInTurnedRect().
    virtual bool hitTestWithPoint(const QPointF& point) const;
    // Whether point lies in rect once turned back about the rectangle's origin by degrees (sine
    // and cosine in single precision); minimum edges are inside, maximum edges outside.
    static bool isPointInTurnedRect(const QRectF& rect, double degrees, const QPointF& point);
    // The bounds, for grid snapping.
    virtual QRectF gridAdsorptionRect() const { return bounds(); }
    KRObjectBounds objectBounds() const;
    // The bounding box of the turned object in superview coordinates.
    QRectF outerRect() const;

    // ---------------------------------------------------------------- Frame check
    // Whether a view frame (superview coordinates) turned by rotate overlaps the superview inset
    // by 3 view points, and on a disc label lies on the disc.
    bool willChangeFrame(const QRectF& frame, double rotate) const;
    bool willChangeFrame(const QRectF& frame) const { return willChangeFrame(frame, frameRotation()); }
    bool inParent() const { return willChangeFrame(frame()); }
    // The same for a printing frame, against the parent's printing frame inset by 14 print units.
    bool willChangePrintFrame(const QRectF& frame, double rotate) const;
    bool willChangePrintFrame(const QRectF& frame) const { return willChangePrintFrame(frame, frameRotation()); }
    // The superview's printing frame (without a superview, the page's, from the context).
    QRectF parentPrintFrame() const;

    // ---------------------------------------------------------------- Knob dragging
    // Records which of the object's own corners lies nearest to the corner of outerRect(); for a
    // line, which of its ends.
    void setDraggingKnobTypeWithTargetCornerType(KRDragCorner corner);
    void clearDraggingKnobType() { mDragCornerType = KRDragCorner::none; }

    // ---------------------------------------------------------------- Lifecycle
    // Deletes the object from its page: remove().
    virtual void deleteObject() { remove(); }
    // Takes the view out of its superview.
    virtual void remove() { removeFromSuperview(); }
    // A copy with a new identity (zIndex -1, flags off) that keeps the scaling flag, work space and
    // context.
    std::shared_ptr<KREditView> clone() override;
    // A copy with this object's identity and stacking index.
    std::shared_ptr<KRObject> deepCopy();

    // ---------------------------------------------------------------- Mouse
    // A press selects the object (with Control, adds it to the selection or takes it out), or on a
    // selected object starts the move drag.
    void mouseDown(const ViewEvent& event) override;
    // Follows the move drag this object started; otherwise the default handling.
    void mouseDragged(const ViewEvent& event) override;
    // A release: opens the editor of the selection, or of the object on a double click. The
    // release of a drag goes to the drag first, which hands it back here.
    void mouseUp(const ViewEvent& event) override;
    // Hands a press to the default handling (the superview), bypassing the object's own.
    void mouseDownWithoutProcessing(const ViewEvent& event) { KREditView::mouseDown(event); }

protected:
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRObject>(); }
    // The object as shared by its owner; null when no owner holds it.
    std::shared_ptr<KRObject> sharedObject();
    // The release of a drag that this object began goes to the drag; true when it did. Overrides
    // of mouseUp() call it first.
    bool handReleaseToDrag(const ViewEvent& event);

private:
    // Copies the fields of a copy (clone): the scaling flag, the work space and the context.
    void copyObjectFields(KRObject& copy) const;

    bool mAfterSelection = false;
    bool mIsSelected = false;
    bool mIsResizeOfScaling = false;
    bool mIsNewCreate = false;
    qint64 mObjectId = 0;
    qint64 mZIndex = -1;
    qint64 mWorkSpaceNumber = 1;
    KRDragCorner mDragCornerType = KRDragCorner::none;
    bool mIsDragging = false;                   // a drag begun by this object's press is running
    std::shared_ptr<KRObjectContext> mContext;  // handed by the page; none asks the installed one
};
