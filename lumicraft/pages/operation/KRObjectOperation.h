#pragma once

#include "KRObjectEditServices.h"
#include "KRObjectServices.h"

#include "KRAddressSideEditors.h"
#include "KRFramePhotoPlacement.h"
#include "KRObjectArrangement.h"
#include "KRObjectClipboard.h"
#include "KRObjectDrag.h"
#include "KRObjectDragGeometry.h"
#include "KRObjectEditRecorder.h"
#include "KRObjectEditors.h"
#include "KRObjectOperationContext.h"
#include "KRObjectOperationNotifier.h"
#include "KRObjectPhotoCommands.h"
#include "KRObjectRemoval.h"
#include "KRObjectSelection.h"
#include "KRSelectionCapabilities.h"
#include "KRUndoRedoApplier.h"
#include "KRVergeType.h"

#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

class KRContentsObjectInfo;
class KRObjectOperationDelegate;

// The one controller of everything the user does to layout objects on the current page. It is the
// public face of its collaborators, each owning its own state: the selection and what it allows,
// the edit protocol that makes one undo step of an edit, the application of undo and redo
// records, frame photo placement, removal, the copy buffer, arrangement, mouse drags, the photo
// commands and the editors. Each collaborator is handed the edit session's managers it works with;
// this class only builds them and passes calls on. Every change is reported to the delegate.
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
    using EditKind = KRObjectEditRecorder::EditKind;
    using EditResult = KRObjectEditRecorder::EditResult;
    using enum KREditKind;
    using enum KRObjectEditRecorder::EditResult;
    static constexpr int kEditGuardMilliseconds = KRObjectEditRecorder::kEditGuardMilliseconds;

    using ObjectList = KRObjectSelection::ObjectList;
    using ObjectBlock = KRObjectSelection::ObjectBlock;

    static KRObjectOperation& sharedOperation();
    // Installs the operations as the objects' services and as the inspectors' edit services.
    static void installServices();
    // Empties the selection and the copy buffer, forgets a running drag and the delegate (for tests).
    void reset();

    KRObjectOperation(const KRObjectOperation&) = delete;
    KRObjectOperation& operator=(const KRObjectOperation&) = delete;

    // ---------------------------------------------------------------- Selection (KRObjectSelection)
    // A single selection then opens the editor of an empty object.
    bool select(const std::shared_ptr<KRObject>& object, bool multiSelect) override
    {
        return mSelection.select(object, multiSelect);
    }
    void deselect(const std::shared_ptr<KRObject>& object) override { mSelection.deselect(object); }
    void otherDeselect(const std::shared_ptr<KRObject>& object) override { mSelection.otherDeselect(object); }
    void deselectAllObjects() override { mSelection.deselectAllObjects(); }
    std::shared_ptr<KRObject> selectedFirstObject() const { return mSelection.first(); }
    void enumerateSelectObjectsUsingBlock(const ObjectBlock& block) const
    {
        KRObjectSelection::enumerate(mSelection.objects(), block);
    }
    void enumerateCopyObjectsUsingBlock(const ObjectBlock& block) const
    {
        KRObjectSelection::enumerate(mClipboard.copyingObjects(), block);
    }
    ObjectList selectedObjects() override { return mSelection.objects(); }
    bool isObjectSelected() const { return !mSelection.isEmpty(); }
    bool isMultipleSelected() const { return mSelection.isMultiple(); }
    qint64 selectedWorkspaceNumber() const { return mSelection.workspaceNumber(); }
    bool isItemSelectable() const { return mSelection.isItemSelectable(); }
    bool canMultiSelectWithObject(const std::shared_ptr<KRObject>& object) const
    {
        return mSelection.canMultiSelectWithObject(object);
    }

    // ---------------------------------------------------------------- Capability queries (KRSelectionCapabilities)
    bool selectedObjectsCanMultiSelect() const { return mCapabilities.selectedObjectsCanMultiSelect(); }
    bool canRotate() const { return mCapabilities.canRotate(); }
    bool rotateButtonEnable() const { return canRotate(); }
    bool canAligin() const { return mCapabilities.canAligin(); }
    bool canMoveWorkspace() const { return mCapabilities.canMoveWorkspace(); }
    bool selectedObjectsCanMove() const { return mCapabilities.selectedObjectsCanMove(); }
    bool selectedObjectsCanErase() const { return mCapabilities.selectedObjectsCanErase(); }
    bool deleteButtonEnable() const { return selectedObjectsCanErase(); }
    bool canEraseWithObjects(const ObjectList& objects) const { return KRSelectionCapabilities::canEraseWithObjects(objects); }
    bool moveCenterEnable() const { return mCapabilities.moveCenterEnable(); }
    bool canEditDetail() const { return mCapabilities.canEditDetail(); }
    bool canApplyAllPhotos() const { return mCapabilities.canApplyAllPhotos(); }
    bool selectedObjectsCanTrim() const { return mCapabilities.selectedObjectsCanTrim(); }
    bool trimButtonEnable() const { return selectedObjectsCanTrim(); }
    bool expandButtonEnable() const { return mCapabilities.expandButtonEnable(); }
    bool shrinkButtonEnable() const { return mCapabilities.shrinkButtonEnable(); }
    bool moveUpButtonEnable() const { return mCapabilities.moveUpButtonEnable(); }
    bool moveDownButtonEnable() const { return mCapabilities.moveDownButtonEnable(); }

    // ---------------------------------------------------------------- Edit protocol (KRObjectEditRecorder)
    void editObject(const std::function<void()>& block) { mRecorder.editObject(block); }
    void editObject(EditKind kind, const std::function<qint64()>& execute) { mRecorder.editObject(kind, execute); }
    static KRUndoRecordType undoRecordTypeForEditKind(EditKind kind)
    {
        return KRObjectEditRecorder::undoRecordTypeForEditKind(kind);
    }
    void cancelObjectEdit() { mRecorder.cancelObjectEdit(); }
    bool isEditing() const { return mRecorder.isEditing(); }
    void setIsEditing(bool editing) { mRecorder.setIsEditing(editing); }

    // ---------------------------------------------------------------- Edit services (the undo manager's reservation)
    bool reserveUndoRecordWithType(KRUndoRecordType type, const KRObjectList& objects) override;
    void decideReserveUndoRecord() override;
    void cancelReserveUndoRecord() override;

    // ---------------------------------------------------------------- Notifications
    // Tells the delegate that the selected objects were edited.
    void selectObjectDidEdit() override { mNotifier.selectObjectDidEdit(); }
    // Marks the session edited, then tells the delegate that a property changed.
    void selectObjectDidChangeProperty();
    void didSelectObjectDraggingProcess(const ViewEvent& event) { mDrag.didSelectObjectDraggingProcess(event); }
    void didSelectObjectMouseUpProcess(const ViewEvent& event) { mDrag.didSelectObjectMouseUpProcess(event); }
    // Whether rect turned by rotate lies on the printable disc; false without a delegate.
    bool rectInDisc(const QRectF& rect, double rotate) override;
    // The inspectors' requests that only the view of the page can carry out; nothing without one.
    void addStampWithObjectInfo(const std::shared_ptr<KRContentsObjectInfo>& objectInfo) const;
    void changePhotoFrameMargin(KRVergeType type, qint64 width) const;

    // ---------------------------------------------------------------- Undo and redo (KRUndoRedoApplier)
    void undoEdit() { mUndoRedo.undoEdit(); }
    void redoEdit() { mUndoRedo.redoEdit(); }
    void undoRedoWithInfo(const std::shared_ptr<KRUndoRedoInfo>& info, bool isUndo, bool recordUndoOrRedo)
    {
        mUndoRedo.undoRedoWithInfo(info, isUndo, recordUndoOrRedo);
    }
    void undoRedoCommonEditWithData(const KRUndoRedoData& data, const std::shared_ptr<KRObject>& object)
    {
        mUndoRedo.undoRedoCommonEditWithData(data, object);
    }
    void revertZIndexWithData(const KRUndoRedoData* data, const std::shared_ptr<KRObject>& object)
    {
        mUndoRedo.revertZIndexWithData(data, object);
    }
    void replacePageObjectWithData(const KRUndoRedoData& data, const std::shared_ptr<KRObject>& object)
    {
        mUndoRedo.replacePageObjectWithData(data, object);
    }
    void applyTextProertyObject(const std::shared_ptr<KRObject>& copy) { mUndoRedo.applyTextProertyObject(copy); }
    void undoRedoAddWithData(const KRUndoRedoData& data) { mUndoRedo.undoRedoAddWithData(data); }
    void undoRedoRemoveWithTargetObject(const std::shared_ptr<KRObject>& object)
    {
        mUndoRedo.undoRedoRemoveWithTargetObject(object);
    }
    void undoRedoTrimmingWithData(const KRUndoRedoData& data, const std::shared_ptr<KRObject>& object)
    {
        mUndoRedo.undoRedoTrimmingWithData(data, object);
    }
    bool undoRedoFramePhotoReplaceWithInfo(const KRUndoRedoInfo& info)
    {
        return mUndoRedo.undoRedoFramePhotoReplaceWithInfo(info);
    }
    void undoRedoOrderChangeWithInfo(const KRUndoRedoInfo& info, bool isUndo)
    {
        mUndoRedo.undoRedoOrderChangeWithInfo(info, isUndo);
    }
    void undoRedoBackgroundWithInfo(const KRUndoRedoInfo& info, bool isUndo, bool recordUndoOrRedo)
    {
        mUndoRedo.undoRedoBackgroundWithInfo(info, isUndo, recordUndoOrRedo);
    }
    std::shared_ptr<KRObject> pageObjectWithID(qint64 objectID) const { return mUndoRedo.pageObjectWithID(objectID); }
    void selectUndoRedoObject(const std::shared_ptr<KRObject>& object) { mUndoRedo.selectUndoRedoObject(object); }
    // The page view of the current page entry; null without one.
    std::shared_ptr<KRPage> currentPage() const { return mContext.currentPage(); }

    // ---------------------------------------------------------------- Frame photos (KRFramePhotoPlacement)
    bool addFramePhotoImageWithPath(const QString& path, const std::shared_ptr<KRPhotoFrameObject>& frameObject, bool isNew)
    {
        return mFramePhotos.addFramePhotoImageWithPath(path, frameObject, isNew);
    }
    bool replaceFramePhotoObject(const std::shared_ptr<KRPhotoFrameObject>& a, const std::shared_ptr<KRPhotoFrameObject>& b)
    {
        return mFramePhotos.replaceFramePhotoObject(a, b);
    }

    // ---------------------------------------------------------------- Editors (KRObjectEditors, KRAddressSideEditors)
    void didDoubleClick(const std::shared_ptr<KRObject>& object) override { mEditors.didDoubleClick(object); }
    void editSelectObject() override { mEditors.editSelectObject(); }
    void editEmptyObject() { mEditors.editEmptyObject(); }
    void editText(const std::shared_ptr<KRTextObject>& text) { mEditors.editText(text); }
    static std::optional<KRAddressDataInfo> addressDataWithObject(const std::shared_ptr<KRObject>& object)
    {
        return KRAddressSideEditors::addressDataWithObject(object);
    }
    void editAddress(const std::optional<KRAddressDataInfo>& data) { mAddressSide.editAddress(data); }
    void editSender(const std::shared_ptr<KRSenderObject>& sender) { mAddressSide.editSender(sender); }
    void addressDataDidUpdate(const KRAddressDataInfo& data) { mAddressSide.addressDataDidUpdate(data); }

    // ---------------------------------------------------------------- Commands (each one undo step at most)
    void resizeWithScale(double factor) { mArrangement.resizeWithScale(factor); }
    void expand() { resizeWithScale(1.1); }
    void shrink() { resizeWithScale(0.9090909090909091); }
    void selectedObjectChangeOrderUp(bool up) { mArrangement.selectedObjectChangeOrderUp(up); }
    void rotateRight() { mArrangement.rotateRight(); }
    void moveCenter() { mArrangement.moveCenter(); }
    void alignWithType(KRAlignType type) { mArrangement.alignWithType(type); }
    void changeDetailWithType(KRDetailType type, double value) { mArrangement.changeDetailWithType(type, value); }
    void moveWithEventType(qint64 type) { mArrangement.moveWithEventType(type); }
    bool moveObjectToSelectedWorkspace(const ViewEvent& event) { return mArrangement.moveObjectToSelectedWorkspace(event); }
    bool copySelectedObjects() { return mClipboard.copySelectedObjects(); }
    bool cutSelectedObjects() { return mClipboard.cutSelectedObjects(); }
    void addOfCopyingObject() { mClipboard.addOfCopyingObject(); }
    bool removeSelectedObject(bool confirm) { return mRemoval.removeSelectedObject(confirm); }
    bool removeObjects(const ObjectList& objects, bool isConfirm) { return mRemoval.removeObjects(objects, isConfirm); }
    void trimSelectedObject() { mPhotoCommands.trimSelectedObject(); }
    void trimWithObject(const std::shared_ptr<KRObject>& object, const std::function<void(bool)>& didFinish)
    {
        mPhotoCommands.trimWithObject(object, didFinish);
    }
    void photoReplaceSelectObject() { mPhotoCommands.photoReplaceSelectObject(); }
    void addNewPhotoFramePhoto(const std::shared_ptr<KRPhotoFrameObject>& frameObject)
    {
        mPhotoCommands.addNewPhotoFramePhoto(frameObject);
    }

    // ---------------------------------------------------------------- Drags (KRObjectDrag, KRObjectDragGeometry)
    bool mouseDraggedEdit(const ViewEvent& event, KREditKind type, ViewNode* targetView) override
    {
        return mDrag.mouseDraggedEdit(event, type, targetView);
    }
    void continueMouseDraggedEdit(const ViewEvent& event) override { mDrag.continueMouseDraggedEdit(event); }
    void endMouseDraggedEdit(const ViewEvent& event) override { mDrag.endMouseDraggedEdit(event); }
    bool isDragging() const { return mDrag.isDragging(); }
    KRObjectBounds aliginBaseBounds() const { return mArrangement.aliginBaseBounds(); }
    QPointF selectedObjectsCenter() const { return mArrangement.selectedObjectsCenter(); }
    bool removeOutOfParentViewObjects() { return mRemoval.removeOutOfParentViewObjects(); }
    static bool isDraggingResize(EditKind kind) { return KRObjectEditRecorder::isDraggingResize(kind); }
    static bool isLineObject(const KRObject& object) { return KRObjectDragGeometry::isLineObject(object); }
    void beforeDraggingWithType(EditKind kind, const QPointF& windowPoint, ViewNode* targetView)
    {
        mDrag.beforeDraggingWithType(kind, windowPoint, targetView);
    }
    void moveObjectsWithMoveDiff(const QPointF& diff, KRObject* target, const QRectF& startTargetFrame)
    {
        mDrag.moveObjectsWithMoveDiff(diff, target, startTargetFrame);
    }
    QPointF gridAdsordPoint(const KRObject& object, const QPointF& movePoint) const
    {
        return mDrag.gridAdsordPoint(object, movePoint);
    }
    void rotationWithMousePoint(const QPointF& windowPoint, ViewNode* targetView)
    {
        mDrag.rotationWithMousePoint(windowPoint, targetView);
    }
    void resizeWithEvent(const ViewEvent& event, EditKind kind, ViewNode* targetView, const QPointF& startPoint)
    {
        mDrag.resizeWithEvent(event, kind, targetView, startPoint);
    }
    QRectF resizeRectWithMovePoint(const QPointF& move, const KRObject& object) const
    {
        return KRObjectDragGeometry::resizeRectWithMovePoint(move, object);
    }
    static double resizedScaleAtMousePoint(const QPointF& point, const QPointF& startPoint, const KRObject& target)
    {
        return KRObjectDragGeometry::resizedScaleAtMousePoint(point, startPoint, target);
    }
    void resizeLineWithMovePoint(const QPointF& move, KRObject& line) const
    {
        KRObjectDragGeometry::resizeLineWithMovePoint(move, line);
    }
    bool endDraggingWithType(EditKind kind, const ViewEvent& event) { return mDrag.endDraggingWithType(kind, event); }
    void replacePhotoWithEvent(const ViewEvent& event) { mDrag.replacePhotoWithEvent(event); }
    bool isObjectMoving() const { return mDrag.isObjectMoving(); }
    void setIsObjectMoving(bool moving) { mDrag.setIsObjectMoving(moving); }

    // ---------------------------------------------------------------- Fields
    const ObjectList& copyingObjects() const { return mClipboard.copyingObjects(); }
    // Not owned; the last setter wins.
    KRObjectOperationDelegate* delegate() const { return mNotifier.delegate(); }
    void setDelegate(KRObjectOperationDelegate* delegate) { mNotifier.setDelegate(delegate); }
    // Takes delegate out when it is the one set (a delegate being destroyed).
    static void forgetDelegate(const KRObjectOperationDelegate* delegate);

private:
    KRObjectOperation();

    // In the order they are made: each is handed those made before it.
    KRObjectOperationNotifier mNotifier;
    const KRObjectOperationContext mContext;
    KRObjectSelection mSelection;
    KRSelectionCapabilities mCapabilities;
    KRFramePhotoPlacement mFramePhotos;
    KRUndoRedoApplier mUndoRedo;
    KRObjectEditRecorder mRecorder;
    KRObjectRemoval mRemoval;
    KRObjectClipboard mClipboard;
    KRObjectArrangement mArrangement;
    KRObjectDrag mDrag;
    KRObjectPhotoCommands mPhotoCommands;
    KRAddressSideEditors mAddressSide;
    KRObjectEditors mEditors;
};
