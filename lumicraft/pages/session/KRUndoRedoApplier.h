#pragma once

#include "KRObjectOperationContext.h"
#include "KRUndoRedoInfo.h"

#include <memory>

class KRFramePhotoPlacement;
class KRObject;
class KRObjectSelection;

// Applies undo and redo records to the current page. Applying a record restores what it recorded
// and snapshots what it replaces, so that the inverse record can go onto the other stack. Objects
// are found again by identifier: an object a record replaced by its copy is no longer the instance
// an older record holds. Objects no longer on the current page are skipped. Main thread only.
class KRUndoRedoApplier
{
public:
    KRUndoRedoApplier(const KRObjectOperationContext& context, KRObjectSelection& selection,
                      KRFramePhotoPlacement& framePhotos);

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
    // Type 10: exchanges the two frame photos again; false when they cannot be found or exchanged.
    bool undoRedoFramePhotoReplaceWithInfo(const KRUndoRedoInfo& info);
    // Types 2 and 3: one stacking step back for each changed object.
    void undoRedoOrderChangeWithInfo(const KRUndoRedoInfo& info, bool isUndo);
    // Type 14: the recorded background pattern.
    void undoRedoBackgroundWithInfo(const KRUndoRedoInfo& info, bool isUndo, bool recordUndoOrRedo);
    // The first object of the current page with the identifier; null without page or object.
    std::shared_ptr<KRObject> pageObjectWithID(qint64 objectID) const;
    // Selects object, joining the selection when it can be multi-selected.
    void selectUndoRedoObject(const std::shared_ptr<KRObject>& object);

private:
    // Pushes an inverse record onto the redo stack when undoing, else onto the undo stack.
    void pushInverse(const std::shared_ptr<KRUndoRedoInfo>& inverse, bool isUndo);

    const KRObjectOperationContext& mContext;
    KRObjectSelection& mSelection;
    KRFramePhotoPlacement& mFramePhotos;
};
