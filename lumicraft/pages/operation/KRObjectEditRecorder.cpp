/*
 * Turns an edit of the selection into one cycle on the undo manager: reserve a record, run the
 * block, settle the record by the block's result, then tell the delegate. The edit's kind picks
 * the record type. The overload without a kind touches no record; it raises a shared flag that a
 * timer lowers again.
 */
#include "KRObjectEditRecorder.h"

#include "KRObjectOperationNotifier.h"
#include "KRObjectSelection.h"
#include "KRUndoRedoApplier.h"
#include "KRUndoRedoManager.h"

#include <QTimer>

KRObjectEditRecorder::KRObjectEditRecorder(const KRObjectOperationContext& context, const KRObjectSelection& selection,
                                           KRUndoRedoApplier& rollBack)
    : mContext(context)
    , mSelection(selection)
    , mRollBack(rollBack)
{
}

void KRObjectEditRecorder::editObject(const std::function<void()>& block)
{
    if (*mIsEditing)
        return;
    *mIsEditing = true;
    if (block)
        block();
    // The 200 ms count from the block's return, not from the request. The timer holds the flag
    // weakly, so it does nothing once the recorder is gone.
    QTimer::singleShot(kEditGuardMilliseconds, [guard = std::weak_ptr<bool>(mIsEditing)] {
        if (const std::shared_ptr<bool> isEditing = guard.lock())
            *isEditing = false;
    });
}

KRUndoRecordType KRObjectEditRecorder::undoRecordTypeForEditKind(EditKind kind)
{
    switch (kind) {
    case editKindMove:
    case editKindRotation:
    case editKindDetail: return KRUndoRecordType::commonEdit;
    case editKindDeletion: return KRUndoRecordType::remove;
    default: return isDraggingResize(kind) ? KRUndoRecordType::commonEdit : KRUndoRecordType::none;
    }
}

void KRObjectEditRecorder::editObject(EditKind kind, const std::function<qint64()>& execute)
{
    mContext.undo.reserveUndoRecordWithType(undoRecordTypeForEditKind(kind), mSelection.objects());
    finishObjectEdit(execute ? execute() : editResultCommit);
}

void KRObjectEditRecorder::finishObjectEdit(qint64 result)
{
    // Only 1 and 2 are told apart; 0 and an unknown value such as 7 both push the record.
    if (result == editResultRollBack)
        cancelObjectEdit();
    else if (result == editResultCancel)
        mContext.undo.cancelReserveUndoRecord();
    else
        mContext.undo.decideReserveUndoRecord();
    mContext.notifier.selectObjectDidEdit();
}

void KRObjectEditRecorder::cancelObjectEdit()
{
    // Applied in the undo direction (true) and unrecorded (false); this has to come before the
    // drop, while the record is still reserved.
    mRollBack.undoRedoWithInfo(mContext.undo.reservedUndoRecord(), true, false);
    mContext.undo.dropReserveUndoRecordAfterRollBack();
}
