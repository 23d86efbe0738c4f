/*
 * Builds the single controller, wires its collaborators together and passes the edit services on
 * to the undo manager. The instance lives in a holder that stays null until sharedOperation fills
 * it, so teardown code can look for it without creating it. Selecting one object alone leads back
 * through a callback into the editors. Requests that need the page's view go through the notifier
 * to the delegate.
 */
#include "KRObjectOperation.h"

#include "KREditDataManager.h"
#include "KREditOperation.h"
#include "analytics/KREditTracker.h"
#include "KRObjectOperationDelegate.h"
#include "KRPageDataManager.h"
#include "KRUndoRedoManager.h"

namespace {
// The one instance, once made (the delegate's destructor must not make it).
std::shared_ptr<KRObjectOperation>& madeOperation()
{
    // Null until sharedOperation runs. Callers get a reference to the pointer itself, so a reset
    // through it is seen by all of them.
    static std::shared_ptr<KRObjectOperation> operation;
    return operation;
}
}  // namespace

// A destroyed delegate takes itself out here, so the notifier keeps no pointer to it. A delegate
// that is not the one set changes nothing.
KRObjectOperationDelegate::~KRObjectOperationDelegate()
{
    KRObjectOperation::forgetDelegate(this);
}

// ------------------------------------------------------------------------------------ Life cycle

KRObjectOperation::KRObjectOperation()
    : mContext{KREditDataManager::sharedManager(), KRPageDataManager::sharedManager(), KRUndoRedoManager::sharedManager(),
               KREditOperation::sharedOperation(), KREditTracker::tracker(),           mNotifier}
    , mSelection(mContext)
    , mCapabilities(mSelection)
    , mFramePhotos(mContext, mSelection)
    , mUndoRedo(mContext, mSelection, mFramePhotos)
    , mRecorder(mContext, mSelection, mUndoRedo)
    , mRemoval(mContext, mSelection, mRecorder)
    , mClipboard(mContext, mSelection, mRemoval)
    , mArrangement(mContext, mSelection, mCapabilities, mRecorder, mRemoval)
    , mDrag(mContext, mSelection, mCapabilities, mRecorder, mArrangement, mRemoval, mFramePhotos)
    , mPhotoCommands(mContext, mSelection, mCapabilities, mRecorder, mFramePhotos)
    , mAddressSide(mContext, mSelection, mRecorder)
    , mEditors(mContext, mSelection, mRecorder, mPhotoCommands, mAddressSide)
{
    // Set in the constructor body, when mEditors already exists; the selection is built long
    // before it and could not be handed it earlier.
    mSelection.setDidSelectAlone([this] { mEditors.editEmptyObject(); });
}

KRObjectOperation& KRObjectOperation::sharedOperation()
{
    // The static initializer runs its lambda once, on the first call. The constructor is private,
    // so the object is made with new inside this member instead of make_shared.
    static const bool made = [] {
        madeOperation().reset(new KRObjectOperation);
        return true;
    }();
    Q_UNUSED(made);
    return *madeOperation();
}

void KRObjectOperation::installServices()
{
    // Must come first: without it madeOperation could still be null and both services would be
    // installed empty.
    sharedOperation();
    KRObjectServices::install(madeOperation());
    KRObjectEditServices::install(madeOperation());
}

void KRObjectOperation::reset()
{
    mSelection.clear();
    mClipboard.clear();
    mDrag.reset();
    // Ends the guard at once instead of waiting for its timer, so an edit can follow a reset
    // directly.
    mRecorder.setIsEditing(false);
    // Comes last, so whatever the steps above report can still reach the delegate.
    mNotifier.setDelegate(nullptr);
}

void KRObjectOperation::forgetDelegate(const KRObjectOperationDelegate* delegate)
{
    // Asks the holder, not sharedOperation, so a delegate destroyed before the first use does not
    // build the whole controller.
    if (const std::shared_ptr<KRObjectOperation>& operation = madeOperation())
        operation->mNotifier.forgetDelegate(delegate);
}

// ------------------------------------------------------------------------------------ Edit services

bool KRObjectOperation::reserveUndoRecordWithType(KRUndoRecordType type, const KRObjectList& objects)
{
    return mContext.undo.reserveUndoRecordWithType(type, objects);
}

void KRObjectOperation::decideReserveUndoRecord()
{
    mContext.undo.decideReserveUndoRecord();
}

void KRObjectOperation::cancelReserveUndoRecord()
{
    mContext.undo.cancelReserveUndoRecord();
}

// ------------------------------------------------------------------------------------ Notifications

void KRObjectOperation::selectObjectDidChangeProperty()
{
    // The session is marked edited whether or not a delegate is there to hear of it.
    mContext.editData.setIsEdited(true);
    mNotifier.tell([](KRObjectOperationDelegate& target) { target.objectDidChangeProperty(); });
}

bool KRObjectOperation::rectInDisc(const QRectF& rect, double rotate)
{
    KRObjectOperationDelegate* target = mNotifier.delegate();
    return target && target->rectInDisc(rect, rotate);
}

void KRObjectOperation::addStampWithObjectInfo(const std::shared_ptr<KRContentsObjectInfo>& objectInfo) const
{
    // The block captures objectInfo by reference, so it has to run before this call returns; the
    // same holds for type and width below.
    mNotifier.tell([&](KRObjectOperationDelegate& target) { target.addStamp(objectInfo); });
}

void KRObjectOperation::changePhotoFrameMargin(KRVergeType type, qint64 width) const
{
    mNotifier.tell([&](KRObjectOperationDelegate& target) { target.changePhotoFrameMargin(type, width); });
}
