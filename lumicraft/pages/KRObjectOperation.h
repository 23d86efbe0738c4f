#pragma once

#include "KRObjectEditServices.h"
#include "KRObjectServices.h"
#include "KRUndoRedoInfo.h"

#include <QList>
#include <QRectF>

#include <atomic>
#include <functional>
#include <memory>

class KRObject;
class KRObjectOperationDelegate;
class KRPage;
class KRPhotoFrame;
class KRPhotoFrameObject;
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
    // Empties the selection and the copy buffer and forgets the delegate (for tests).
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
    void deselectAllObjects();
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
    static quint64 undoRecordTypeForEditKind(unsigned kind);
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
    // The drags join with the commands; until then no drag begins (mouseDraggedEdit answers NO).
    bool mouseDraggedEdit(const ViewEvent& event, unsigned type, ViewNode* targetView) override;
    void continueMouseDraggedEdit(const ViewEvent& event) override;
    void endMouseDraggedEdit(const ViewEvent& event) override;

    // ---------------------------------------------------------------- Editors
    // Where a single selected empty frame photo, address or sender block opens its editor; those
    // editors join with the commands, so for now nothing opens (see KRObjectOperationEditors.cpp).
    void editEmptyObject();
    // Opens the in-place editor of a text frame.
    void editText(const std::shared_ptr<KRTextObject>& text);

    // ---------------------------------------------------------------- Edit services
    ObjectList selectedObjects() override { return mSelectedObjects; }
    bool reserveUndoRecordWithType(unsigned type, const KRObjectList& objects) override;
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
                                 const std::shared_ptr<KRPhotoFrameObject>& replaced, quint64 type);

    bool mIsObjectMoving = false;
    bool mIsEditing = false;
    ObjectList mSelectedObjects;
    ObjectList mCopyingObjects;
    std::atomic<KRObjectOperationDelegate*> mDelegate{nullptr};
};
