/*
 * Copies, cuts and pastes one layout object through a buffer of clones. Cutting is copying
 * followed by removal; pasting clones the buffer again, adds the clone to the current page,
 * selects it and then records the step for undo.
 */
#include "KRObjectClipboard.h"

#include "KRObject.h"
#include "KRObjectRemoval.h"
#include "KRPage.h"
#include "KRUndoRedoManager.h"

KRObjectClipboard::KRObjectClipboard(const KRObjectOperationContext& context, KRObjectSelection& selection,
                                     KRObjectRemoval& removal)
    : mContext(context)
    , mSelection(selection)
    , mRemoval(removal)
{
}

bool KRObjectClipboard::copySelectedObjects()
{
    // Cleared before the checks, so a refused copy leaves no earlier object behind to be pasted.
    mCopyingObjects.clear();
    const KRObjectSelection::ObjectList& selection = mSelection.objects();
    if (selection.size() != 1 || !selection.first()->canCopy())
        return false;
    if (auto copy = std::dynamic_pointer_cast<KRObject>(selection.first()->clone()))
        mCopyingObjects.append(copy);
    return !mCopyingObjects.isEmpty();
}

bool KRObjectClipboard::cutSelectedObjects()
{
    if (mSelection.isMultiple() || !mSelection.allSelected([](const KRObject& object) { return object.canCopy(); })) {
        mCopyingObjects.clear();
        return false;
    }
    if (!copySelectedObjects())
        return false;
    // The buffer stays filled even when the object cannot be erased; the answer says whether it was.
    return mRemoval.removeSelectedObject(false);
}

void KRObjectClipboard::addOfCopyingObject()
{
    const std::shared_ptr<KRPage> page = mContext.currentPage();
    if (!page)
        return;
    for (const auto& buffered : std::as_const(mCopyingObjects)) {
        // Cloning once more keeps the buffered object itself off the page, so it can be pasted
        // repeatedly.
        auto pasted = std::dynamic_pointer_cast<KRObject>(buffered->clone());
        if (!pasted)
            continue;
        pasted->resizeWithPreviewScale(page->previewScale());
        pasted->setIsNewCreate(true);
        const bool added = pasted->isArchText() ? page->addObject(pasted) : page->addObjectToCenter(pasted);
        // An object the page refuses is neither selected nor recorded, so undo gets no step for
        // something that was not added.
        if (!added)
            continue;
        mSelection.select(pasted, false);
        mContext.undo.reserveUndoRecordWithType(KRUndoRecordType::add, {pasted});
        mContext.undo.decideReserveUndoRecord();
    }
}
