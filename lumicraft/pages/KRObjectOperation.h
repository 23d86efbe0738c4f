#pragma once

#include "KRAddressDataInfo.h"
#include "KRObjectEditServices.h"
#include "KRObjectServices.h"
#include "KRUndoRedoInfo.h"

#include "KRObjectBounds.h"

#include <QList>
#include <QRectF>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class KRAdditionalImageObject;
class KRContentsObjectInfo;
class KRObject;
class KRObjectOperationDelegate;
class KRPage;
class KRPhotoFrame;
class KRPhotoFrameObject;
class KRSenderObject;
class KRTextObject;

// The one controller of everything the user does to layout objects on the current page: the
// selection, whether the selection allows a command, the edit protocol that makes one undo step of
// an edit, and the application of undo and redo records. It works on the page view of the current
// page entry and reports every change to its delegate.
//
// It is what the layout objects reach as KRObjectServices and, with the undo manager, what the
// inspectors reach as KRObjectEditServices (installServices()). Main thread only.
//
// Usage (an edit as one undo step):
//   auto& operation = KRObjectOperation::sharedOperation();
//   operation.editObject(KRObjectOperation::editKindMove, [&] {
//       ... move the selected objects ...
//       return KRObjectOperation::editResultCommit;
//   });
class KRObjectOperation : public KRObjectServices, public KRObjectEditServices
{
public:
    // What an edit is; decides the undo record reserved for it.
    enum EditKind : unsigned {
        editKindMove = 1,
        editKindRotation = 2,
        editKindDetail = 3,  // a detail value or a scale
        editKindDeletion = 4,
        editKindResizeFirst = 5,  // 5 to 10: the six resize knobs
        editKindResizeLast = 10,
        editKindArchOuter = 11,  // the arch-text knobs: no record
        editKindArchInner = 12,
        editKindPhotoFrameDrag = 13,  // no record; the drag records a swap itself
    };
    // What the block of an edit answers.
    enum EditResult : qint64 {
        editResultCommit = 0,    // the record is pushed
        editResultRollBack = 1,  // the record is applied without recording, then dropped
        editResultCancel = 2,    // the record is dropped; the changes stay unrecorded
    };
    // How long a guarded edit swallows further requests.
    static constexpr int kEditGuardMilliseconds = 200;

    using ObjectList = QList<std::shared_ptr<KRObject>>;
    using ObjectBlock = std::function<void(const std::shared_ptr<KRObject>& object, bool& stop)>;

    static KRObjectOperation& sharedOperation();
    // Installs the operations as the objects' services and as the inspectors' edit services.
    static void installServices();
    // Empties the selection and the copy buffer, forgets a running drag and the delegate (for tests).
    void reset();

    // ---------------------------------------------------------------- Selection
    // Selects object alone, or added to the selection (multiSelect) when it may join it; NO for
    // none or where nothing is selectable. A single selection then opens the editor of an empty
    // object.
    bool select(const std::shared_ptr<KRObject>& object, bool multiSelect) override;
    // Clears the object's flag and removes the selected entry with its identifier; nothing for none.
    void deselect(const std::shared_ptr<KRObject>& object) override;
    void otherDeselect(const std::shared_ptr<KRObject>& object) override;
    // Clears the selection; the delegate is told even when nothing was selected.
    void deselectAllObjects() override;
    std::shared_ptr<KRObject> selectedFirstObject() const;
    void enumerateSelectObjectsUsingBlock(const ObjectBlock& block) const;
    void enumerateCopyObjectsUsingBlock(const ObjectBlock& block) const;
    // Selects object, then on the next turn of the main queue opens the editor of its exact class.
    void didDoubleClick(const std::shared_ptr<KRObject>& object) override;
    // One selected text opens its in-place editor, else an empty object its editor.
    void editSelectObject() override;

    // ---------------------------------------------------------------- Capability queries
    // Queries over every selected object answer NO for an empty selection.
    bool isObjectSelected() const { return !mSelectedObjects.isEmpty(); }
    bool isMultipleSelected() const { return mSelectedObjects.size() > 1; }
    // The first selected object's work space; 0 when none.
    qint64 selectedWorkspaceNumber() const;
    // NO in the index-print mode.
    bool isItemSelectable() const;
    bool canMultiSelectWithObject(const std::shared_ptr<KRObject>& object) const;
    bool selectedObjectsCanMultiSelect() const;
    bool canRotate() const;
    bool rotateButtonEnable() const { return canRotate(); }
    bool canAligin() const;
    bool canMoveWorkspace() const;
    bool selectedObjectsCanMove() const;
    bool selectedObjectsCanErase() const;
    bool deleteButtonEnable() const { return selectedObjectsCanErase(); }
    bool canEraseWithObjects(const ObjectList& objects) const;
    bool moveCenterEnable() const;
    bool canEditDetail() const;
    bool canApplyAllPhotos() const;
    bool selectedObjectsCanTrim() const;
    bool trimButtonEnable() const { return selectedObjectsCanTrim(); }
    bool expandButtonEnable() const;
    bool shrinkButtonEnable() const;
    bool moveUpButtonEnable() const;
    bool moveDownButtonEnable() const;

    // ---------------------------------------------------------------- Edit protocol
    // Runs an edit that opens a sheet or editor; a second one within kEditGuardMilliseconds is
    // dropped.
    void editObject(const std::function<void()>& block);
    // Runs an edit as one undo step: reserves the kind's record for the selection (refused while
    // another is pending, which then covers this edit), runs the block and by its result decides,
    // rolls back or drops the pending record; then selectObjectDidEdit().
    void editObject(unsigned kind, const std::function<qint64()>& execute);
    // The record type an edit kind reserves (0: none).
    static KRUndoRecordType undoRecordTypeForEditKind(unsigned kind);
    // Applies the pending record without recording, then drops it; nothing without one.
    void cancelObjectEdit();

    // ---------------------------------------------------------------- Notifications
    // Tells the delegate that the selected objects were edited.
    void selectObjectDidEdit() override;
    // Marks the session edited, then tells the delegate that a property changed.
    void selectObjectDidChangeProperty();
    void didSelectObjectDraggingProcess(const ViewEvent& event);
    void didSelectObjectMouseUpProcess(const ViewEvent& event);
    bool rectInDisc(const QRectF& rect, double rotate) override;

    // ---------------------------------------------------------------- Undo and redo
    // Applies the newest undo (redo) record, pushing its inverse onto the other stack.
    void undoEdit();
    void redoEdit();
    // Applies record to the current page; with recordUndoOrRedo, pushes the inverse onto the redo
    // stack (isUndo) or the undo stack. Nothing for none.
    void undoRedoWithInfo(const std::shared_ptr<KRUndoRedoInfo>& info, bool isUndo, bool recordUndoOrRedo);
    // Type 1: work space, print frame and angle.
    void undoRedoCommonEditWithData(const KRUndoRedoData& data, const std::shared_ptr<KRObject>& object);
    // Puts back the stacking indexes recorded beside object.
    void revertZIndexWithData(const KRUndoRedoData* data, const std::shared_ptr<KRObject>& object);
    // Puts the snapshot's copy in the place of object (or simply on the page for none).
    void replacePageObjectWithData(const KRUndoRedoData& data, const std::shared_ptr<KRObject>& object);
    // Type 13: the font name, size and colour of copy, given to the object with its identifier.
    void applyTextProertyObject(const std::shared_ptr<KRObject>& copy);
    // Adds a removed object back.
    void undoRedoAddWithData(const KRUndoRedoData& data);
    // Removes an added object from the current page.
    void undoRedoRemoveWithTargetObject(const std::shared_ptr<KRObject>& object);
    // Type 6: the crop, print frame and angle of a free image.
    void undoRedoTrimmingWithData(const KRUndoRedoData& data, const std::shared_ptr<KRObject>& object);
    // Type 10: exchanges the two frame photos again; NO when they cannot be found or exchanged.
    bool undoRedoFramePhotoReplaceWithInfo(const KRUndoRedoInfo& info);
    // Types 2 and 3: one stacking step back for each changed object.
    void undoRedoOrderChangeWithInfo(const KRUndoRedoInfo& info, bool isUndo);
    // Type 14: the recorded background pattern.
    void undoRedoBackgroundWithInfo(const KRUndoRedoInfo& info, bool isUndo, bool recordUndoOrRedo);
    // The first object of the current page with the identifier; null without page or object.
    std::shared_ptr<KRObject> pageObjectWithID(qint64 objectID) const;
    // Selects object, joining the selection when it can be multi-selected.
    void selectUndoRedoObject(const std::shared_ptr<KRObject>& object);
    // The page view of the current page entry; null without one.
    std::shared_ptr<KRPage> currentPage() const;

    // ---------------------------------------------------------------- Frame photos
    // Puts the file into frame photo (a new photo, or the photo's own file back), registering it
    // with the photo list where the session manages one; NO, with the reason shown, when the list
    // is full or the file does not load.
    bool addFramePhotoImageWithPath(const QString& path, const std::shared_ptr<KRPhotoFrameObject>& frameObject, bool isNew);
    // Exchanges the photos of two slots and selects b; NO for the same frame index or when a photo's
    // file does not load (that photo is deleted).
    bool replaceFramePhotoObject(const std::shared_ptr<KRPhotoFrameObject>& a, const std::shared_ptr<KRPhotoFrameObject>& b);

    // ---------------------------------------------------------------- Dragging (see KRObjectServices)
    // A drag is one edit from the press to the release; NO while another drag runs.
    bool mouseDraggedEdit(const ViewEvent& event, unsigned type, ViewNode* targetView) override;
    void continueMouseDraggedEdit(const ViewEvent& event) override;
    void endMouseDraggedEdit(const ViewEvent& event) override;

    // ---------------------------------------------------------------- Editors
    // A single selected empty frame photo opens the photo chooser, an address block without an
    // address the form for a new one, a sender block without a shown sender the sender window.
    void editEmptyObject();
    // Opens the in-place editor of a text frame.
    void editText(const std::shared_ptr<KRTextObject>& text);

    // ---------------------------------------------------------------- Address side
    // The address an address block or address text shows; none for any other object.
    static std::optional<KRAddressDataInfo> addressDataWithObject(const std::shared_ptr<KRObject>& object);
    // Opens the address form for data, or for a new address (none), which is then selected for
    // printing. A registered change goes to the current page, deselects everything and empties
    // both undo stacks: it cannot be undone, nor anything before it.
    void editAddress(const std::optional<KRAddressDataInfo>& data);
    // Opens the sender window for the loaded design; on OK the block shows the stored sender and is
    // deselected when there is none to show. No undo step.
    void editSender(const std::shared_ptr<KRSenderObject>& sender);
    // Tells the delegate that the current page shows another address.
    void addressDataDidUpdate(const KRAddressDataInfo& data);

    // ---------------------------------------------------------------- Commands (each one undo step at most)
    // Every selected object scaled by factor (expand 1.1, shrink 1 / 1.1).
    void resizeWithScale(double factor);
    void expand() { resizeWithScale(1.1); }
    void shrink() { resizeWithScale(0.9090909090909091); }
    // One stacking step of the selection; a block of selected neighbours moves together.
    void selectedObjectChangeOrderUp(bool up);
    // A quarter turn clockwise; objects turned off the page are deleted after confirmation, or
    // the turn is taken back.
    void rotateRight();
    // The selection, as a group, onto the centre of its parent.
    void moveCenter();
    // 1 top, 2 bottom, 3 left, 4 right edges; 5 centres on a vertical, 6 on a horizontal line.
    void alignWithType(unsigned type);
    // 1 width, 2 height, 3 x, 4 y, 5 angle of the standard edit panel.
    void changeDetailWithType(unsigned type, double value);
    // Key event type 9 up, 10 right, 11 down, 12 left. The reservation stays pending until the
    // edit screen decides it on the key's release, so a held key makes one undo step.
    void moveWithEventType(qint64 type);
    // Moves the selection onto the ID card under the release; NO when none takes it.
    bool moveObjectToSelectedWorkspace(const ViewEvent& event);
    // Copy, cut and paste through the application's own one-object buffer.
    bool copySelectedObjects();
    // NO, with the buffer filled, when the copyable selection cannot be erased.
    bool cutSelectedObjects();
    void addOfCopyingObject();
    // Deletes the selection (after the "conf_delete_item" question when confirm); NO when refused.
    bool removeSelectedObject(bool confirm);
    bool removeObjects(const ObjectList& objects, bool isConfirm);
    // The trim sheet over the selected free image; OK selects it again and records one step.
    void trimSelectedObject();
    // The trim sheet over object (asynchronous); didFinish gets NO at once when it cannot be
    // trimmed or another sheet is opening.
    void trimWithObject(const std::shared_ptr<KRObject>& object, const std::function<void(bool)>& didFinish);
    // A new file for the selected free image, then the trim sheet: one undo step.
    void photoReplaceSelectObject();
    // A photo chosen for the empty frame photo, put in on the next turn of the main queue.
    void addNewPhotoFramePhoto(const std::shared_ptr<KRPhotoFrameObject>& frameObject);

    // ---------------------------------------------------------------- Passed to the delegate
    // The inspectors' requests that only the view of the page can carry out; nothing without one.
    void addStampWithObjectInfo(const std::shared_ptr<KRContentsObjectInfo>& objectInfo) const;
    void changePhotoFrameMargin(quint64 type, qint64 width) const;

    // ---------------------------------------------------------------- Drag geometry
    // The edges the selection aligns to: the parent for one object, the union of the turned
    // bounding boxes for several, inverted infinities for none.
    KRObjectBounds aliginBaseBounds() const;
    QPointF selectedObjectsCenter() const;
    // YES when no selected object left its parent, or those that did were deleted after
    // confirmation; NO rolls the edit back.
    bool removeOutOfParentViewObjects();
    static bool isDraggingResize(unsigned kind) { return kind >= editKindResizeFirst && kind <= editKindResizeLast; }
    static bool isLineObject(const KRObject& object);
    // The drag's steps (see the drag's source for the units).
    void beforeDraggingWithType(unsigned kind, const QPointF& windowPoint, ViewNode* targetView);
    void moveObjectsWithMoveDiff(const QPointF& diff, KRObject* target, const QRectF& startTargetFrame);
    QPointF gridAdsordPoint(const KRObject& object, const QPointF& movePoint) const;
    void rotationWithMousePoint(const QPointF& windowPoint, ViewNode* targetView);
    void resizeWithEvent(const ViewEvent& event, unsigned kind, ViewNode* targetView, const QPointF& startPoint);
    // (origin change, size change) in view points for a corner drag of object by move.
    QRectF resizeRectWithMovePoint(const QPointF& move, const KRObject& object) const;
    // The factor that puts the dragged corner at the pointer (superview coordinates); 1.0 when
    // the pointer left the start's quadrant.
    static double resizedScaleAtMousePoint(const QPointF& point, const QPointF& startPoint, const KRObject& target);
    void resizeLineWithMovePoint(const QPointF& move, KRObject& line) const;
    bool endDraggingWithType(unsigned kind, const ViewEvent& event);
    void replacePhotoWithEvent(const ViewEvent& event);
    bool isDragging() const { return mDrag.active; }

    // ---------------------------------------------------------------- Edit services
    ObjectList selectedObjects() override { return mSelectedObjects; }
    bool reserveUndoRecordWithType(KRUndoRecordType type, const KRObjectList& objects) override;
    void decideReserveUndoRecord() override;
    void cancelReserveUndoRecord() override;

    // ---------------------------------------------------------------- Fields
    const ObjectList& copyingObjects() const { return mCopyingObjects; }
    // Not owned; the last setter wins.
    KRObjectOperationDelegate* delegate() const { return mDelegate.load(); }
    void setDelegate(KRObjectOperationDelegate* delegate) { mDelegate.store(delegate); }
    // Takes delegate out when it is the one set (a delegate being destroyed).
    static void forgetDelegate(const KRObjectOperationDelegate* delegate);
    bool isObjectMoving() const { return mIsObjectMoving; }
    void setIsObjectMoving(bool moving) { mIsObjectMoving = moving; }
    bool isEditing() const { return mIsEditing; }
    void setIsEditing(bool editing) { mIsEditing = editing; }

private:
    KRObjectOperation() = default;

    // Whether every selected object answers YES (NO for none), asked in order up to the first NO.
    bool allSelected(const std::function<bool(const KRObject&)>& test) const;
    // Whether one selected object answers some and no selected object answers NO to every.
    bool someAndAllSelected(const std::function<bool(const KRObject&)>& some,
                            const std::function<bool(const KRObject&)>& every) const;
    // Whether exactly one object is selected and it answers YES.
    bool singleSelected(const std::function<bool(const KRObject&)>& test) const;
    // The editor of object's exact class, opened after a double click.
    void openDoubleClickEditor(const std::shared_ptr<KRObject>& object);
    // Puts copy into its slot in place of replaced, which leaves the slot without leaving the photo
    // list: the list entry moves to the copy's management ID.
    void replaceFramePhotoInSlot(const std::shared_ptr<KRPhotoFrameObject>& copy,
                                 const std::shared_ptr<KRPhotoFrameObject>& replaced, KRUndoRecordType type);

    // Pushes, rolls back or drops the pending record by an edit's result, then tells the delegate.
    void finishObjectEdit(qint64 result);

    // The drag begun by a press, until its release.
    struct DragState
    {
        bool active = false;
        unsigned kind = 0;
        std::weak_ptr<ViewNode> target;
        QRectF startFrame;
        QPointF startPoint;  // window coordinates
        qint64 result = editResultCancel;
    };

    DragState mDrag;
    bool mIsObjectMoving = false;
    bool mIsEditing = false;
    ObjectList mSelectedObjects;
    ObjectList mCopyingObjects;
    std::atomic<KRObjectOperationDelegate*> mDelegate{nullptr};
};
