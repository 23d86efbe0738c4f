/*
 * Deletes objects through one shared path: check that they can be erased, ask if wanted, reserve
 * the undo record, then take them off the page and out of the selection. The path reserves the
 * record but does not decide it; for the selection command, the result given to the recorder
 * settles that. Objects left outside their parent get their own question first.
 */
#include "KRObjectRemoval.h"

#include "KREditDataManager.h"
#include "KREditSessionPresenter.h"
#include "KRObject.h"
#include "KRObjectEditRecorder.h"
#include "KRPage.h"
#include "KRSelectionCapabilities.h"
#include "KRUndoRedoManager.h"

KRObjectRemoval::KRObjectRemoval(const KRObjectOperationContext& context, KRObjectSelection& selection,
                                 KRObjectEditRecorder& recorder)
    : mContext(context)
    , mSelection(selection)
    , mRecorder(recorder)
{
}

bool KRObjectRemoval::removeSelectedObject(bool confirm)
{
    bool removed = false;
    // removed starts as false, so an edit whose block does not run is reported as not deleted.
    mRecorder.editObject(KRObjectEditRecorder::editKindDeletion, [this, confirm, &removed] {
        const KRObjectSelection::ObjectList selection = mSelection.objects();  // removing deselects
        removed = removeObjects(selection, confirm);
        return removed ? KRObjectEditRecorder::editResultCommit : KRObjectEditRecorder::editResultCancel;
    });
    return removed;
}

bool KRObjectRemoval::removeObjects(const KRObjectSelection::ObjectList& objects, bool isConfirm)
{
    // One object that cannot be erased refuses the whole list: with two erasable and one not,
    // nothing is removed.
    if (!KRSelectionCapabilities::canEraseWithObjects(objects))
        return false;
    if (isConfirm && !KREditSessionPresenter::shared().confirmDeleteItem())
        return false;
    mContext.undo.reserveUndoRecordChangeType(KRUndoRecordType::remove, objects);
    const std::shared_ptr<KRPage> page = mContext.currentPage();
    for (const auto& object : objects) {
        if (page)
            page->removeWithObject(object);
        mSelection.deselect(object);
    }
    mContext.editData.setIsEdited(true);
    return true;
}

bool KRObjectRemoval::removeOutOfParentViewObjects()
{
    KRObjectSelection::ObjectList outside;
    for (const auto& object : mSelection.objects()) {
        if (!object->inParent())
            outside.append(object);
    }
    if (outside.isEmpty())
        return true;
    // Checked before the question, so the user is not asked about a deletion that would then be
    // refused.
    for (const auto& object : std::as_const(outside)) {
        if (!object->canErase())
            return false;
    }
    if (!KREditSessionPresenter::shared().confirmDeleteProtrudingItem())
        return false;
    // The user has already agreed above, so the second question is turned off.
    return removeObjects(outside, false);
}
