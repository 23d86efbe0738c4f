#pragma once

#include "KREditKind.h"
#include "KRObjectOperationContext.h"
#include "KRUndoRecordType.h"

#include <QtGlobal>

#include <functional>
#include <memory>

class KRObjectSelection;
class KRUndoRedoApplier;

// The edit protocol: an edit of the selection becomes one undo step. The kind of an edit reserves
// its undo record for the selection; the edit's result pushes, rolls back or drops it; the
// delegate then hears that the selection was edited. Edits that open a sheet or editor are guarded
// against a second request right after the first. Main thread only.
//
// Usage (an edit as one undo step):
//   recorder.editObject(KRObjectEditRecorder::editKindMove, [&] {
//       ... move the selected objects ...
//       return KRObjectEditRecorder::editResultCommit;
//   });
class KRObjectEditRecorder
{
public:
    // What an edit is; decides the undo record reserved for it.
    using EditKind = KREditKind;
    using enum KREditKind;
    // What the block of an edit answers.
    enum EditResult : qint64 {
        editResultCommit = 0,    // the record is pushed
        editResultRollBack = 1,  // the record is applied without recording, then dropped
        editResultCancel = 2,    // the record is dropped; the changes stay unrecorded
    };
    // How long a guarded edit swallows further requests.
    static constexpr int kEditGuardMilliseconds = 200;

    // rollBack applies a record that is cancelled.
    KRObjectEditRecorder(const KRObjectOperationContext& context, const KRObjectSelection& selection,
                         KRUndoRedoApplier& rollBack);

    // Runs an edit that opens a sheet or editor; a second one within kEditGuardMilliseconds is
    // dropped.
    void editObject(const std::function<void()>& block);
    // Runs an edit as one undo step: reserves the kind's record for the selection (refused while
    // another is pending, which then covers this edit), runs the block and by its result decides,
    // rolls back or drops the pending record; then tells the delegate.
    void editObject(EditKind kind, const std::function<qint64()>& execute);
    // Pushes, rolls back or drops the pending record by an edit's result, then tells the delegate.
    void finishObjectEdit(qint64 result);
    // Applies the pending record without recording, then drops it; nothing without one.
    void cancelObjectEdit();

    // The record type an edit kind reserves (none for the kinds without one).
    static KRUndoRecordType undoRecordTypeForEditKind(EditKind kind);
    static bool isDraggingResize(EditKind kind) { return kind >= editKindResizeTopLeft && kind <= editKindResizeLineEnd; }

    bool isEditing() const { return *mIsEditing; }
    void setIsEditing(bool editing) { *mIsEditing = editing; }

private:
    const KRObjectOperationContext& mContext;
    const KRObjectSelection& mSelection;
    KRUndoRedoApplier& mRollBack;
    // Shared with the timer that ends the guard, which may outlive the recorder.
    std::shared_ptr<bool> mIsEditing = std::make_shared<bool>(false);
};
