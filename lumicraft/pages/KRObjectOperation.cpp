/*
 * Keeps the single operation object alive, links it to its delegate and runs the protocol that
 * makes one undo step of an edit. An edit reserves a record for the selection, runs its block, and
 * settles the record by the block's result before the delegate is told. The record itself lives in
 * KRUndoRedoManager; this object holds the selection, the drag state and the edit guard. The
 * delegate is a raw pointer that may be null, so it is tested before each use.
 */
#include "KRObjectOperation.h"

#include "KREditDataManager.h"
#include "KRObject.h"
#include "KRObjectOperationDelegate.h"
#include "KRPage.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"
#include "KRUndoRedoManager.h"

#include <QTimer>

namespace {
// The one instance, once made (the delegate's destructor must not make it).
std::shared_ptr<KRObjectOperation>& madeOperation()
{
    static std::shared_ptr<KRObjectOperation> operation;
    return operation;
}
}  // namespace

KRObjectOperationDelegate::~KRObjectOperationDelegate()
{
    // The operation does not own its delegate, so the pointer must go before a later notification
    // could reach a destroyed object.
    KRObjectOperation::forgetDelegate(this);
}

// ------------------------------------------------------------------------------------ Life cycle

KRObjectOperation& KRObjectOperation::sharedOperation()
{
    // The initialiser of a local static runs once, so the first call creates the object and later
    // calls only return it. The private constructor rules out std::make_shared.
    static const bool made = [] {
        madeOperation().reset(new KRObjectOperation);
        return true;
    }();
    Q_UNUSED(made);
    return *madeOperation();
}

void KRObjectOperation::installServices()
{
    // Creates the instance first; madeOperation() alone would install an empty pointer.
    sharedOperation();
    KRObjectServices::install(madeOperation());
    KRObjectEditServices::install(madeOperation());
}

void KRObjectOperation::reset()
{
    mSelectedObjects.clear();
    mCopyingObjects.clear();
    mDrag = DragState{};
    mIsObjectMoving = false;
    mIsEditing = false;
    setDelegate(nullptr);
}

void KRObjectOperation::forgetDelegate(const KRObjectOperationDelegate* delegate)
{
    const std::shared_ptr<KRObjectOperation>& operation = madeOperation();
    if (!operation)
        return;
    KRObjectOperationDelegate* expected = const_cast<KRObjectOperationDelegate*>(delegate);
    // Clears the pointer only while it still names this delegate: if B has replaced A, destroying
    // A leaves B set.
    operation->mDelegate.compare_exchange_strong(expected, nullptr);
}

std::shared_ptr<KRPage> KRObjectOperation::currentPage() const
{
    const std::shared_ptr<KRPageData> entry = KRPageDataManager::sharedManager().currentPageData();
    return entry ? entry->pageView() : nullptr;
}

// ------------------------------------------------------------------------------------ Edit protocol

void KRObjectOperation::editObject(const std::function<void()>& block)
{
    if (mIsEditing)
        return;
    // Set before the block runs, so a request made from inside it is dropped too. The timer starts
    // only after the block returns: a block that takes 3 s holds the guard for about 3.2 s.
    mIsEditing = true;
    if (block)
        block();
    QTimer::singleShot(kEditGuardMilliseconds, [] { sharedOperation().mIsEditing = false; });
}

KRUndoRecordType KRObjectOperation::undoRecordTypeForEditKind(unsigned kind)
{
    switch (kind) {
    case editKindMove:
    case editKindRotation:
    case editKindDetail: return KRUndoRecordType::commonEdit;
    case editKindDeletion: return KRUndoRecordType::remove;
    default:
        // Kinds 5 to 10 share the common record, so 7 gives commonEdit, while 11 or an unknown 0
        // gives none.
        return kind >= editKindResizeFirst && kind <= editKindResizeLast ? KRUndoRecordType::commonEdit
                                                                         : KRUndoRecordType::none;
    }
}

void KRObjectOperation::editObject(unsigned kind, const std::function<qint64()>& execute)
{
    KRUndoRedoManager& undo = KRUndoRedoManager::sharedManager();
    // Must precede execute(), because a rollback restores the objects from this record. A missing
    // block counts as a commit.
    undo.reserveUndoRecordWithType(undoRecordTypeForEditKind(kind), mSelectedObjects);
    finishObjectEdit(execute ? execute() : editResultCommit);
}

void KRObjectOperation::finishObjectEdit(qint64 result)
{
    KRUndoRedoManager& undo = KRUndoRedoManager::sharedManager();
    // Only 1 and 2 are special; any other result decides the record.
    if (result == editResultRollBack)
        cancelObjectEdit();
    else if (result == editResultCancel)
        undo.cancelReserveUndoRecord();
    else
        undo.decideReserveUndoRecord();
    selectObjectDidEdit();
}

void KRObjectOperation::cancelObjectEdit()
{
    KRUndoRedoManager& undo = KRUndoRedoManager::sharedManager();
    // Applied as an undo without recording, so the rollback leaves no redo entry. The drop comes
    // last because the record is still needed here.
    undoRedoWithInfo(undo.reservedUndoRecord(), true, false);
    undo.dropReserveUndoRecordAfterRollBack();
}

// ------------------------------------------------------------------------------------ Notifications

void KRObjectOperation::selectObjectDidEdit()
{
    if (KRObjectOperationDelegate* target = delegate())
        target->objectDidUpdate();
}

void KRObjectOperation::selectObjectDidChangeProperty()
{
    // Happens even without a delegate; selectObjectDidEdit() does not mark the session edited.
    KREditDataManager::sharedManager().setIsEdited(true);
    if (KRObjectOperationDelegate* target = delegate())
        target->objectDidChangeProperty();
}

void KRObjectOperation::didSelectObjectDraggingProcess(const ViewEvent& event)
{
    if (KRObjectOperationDelegate* target = delegate())
        target->objectDidDraggingProcess(event);
    selectObjectDidEdit();
}

void KRObjectOperation::didSelectObjectMouseUpProcess(const ViewEvent& event)
{
    if (KRObjectOperationDelegate* target = delegate())
        target->objectDidMouseUpProcess(event);
}

bool KRObjectOperation::rectInDisc(const QRectF& rect, double rotate)
{
    KRObjectOperationDelegate* target = delegate();
    return target && target->rectInDisc(rect, rotate);
}

// ------------------------------------------------------------------------------------ Edit services

bool KRObjectOperation::reserveUndoRecordWithType(KRUndoRecordType type, const KRObjectList& objects)
{
    return KRUndoRedoManager::sharedManager().reserveUndoRecordWithType(type, objects);
}

void KRObjectOperation::decideReserveUndoRecord()
{
    KRUndoRedoManager::sharedManager().decideReserveUndoRecord();
}

void KRObjectOperation::cancelReserveUndoRecord()
{
    KRUndoRedoManager::sharedManager().cancelReserveUndoRecord();
}
