/*
 * Runs the photo edits that wait for a sheet or picker to answer through a callback. An undo
 * record is reserved before the image or frame changes, then decided on success or cancelled on
 * failure. Selection, notices and tracker values follow the outcome. The callbacks share ownership
 * of the object being edited but hold this object by plain pointer, so it has to outlive them.
 */
#include "KRObjectPhotoCommands.h"

#include "KRAdditionalImageObject.h"
#include "KREditSessionPresenter.h"
#include "analytics/KREditTracker.h"
#include "KRFramePhotoPlacement.h"
#include "KRObjectEditRecorder.h"
#include "KRObjectOperationNotifier.h"
#include "KRObjectSelection.h"
#include "KRPhotoFrameObject.h"
#include "KRSelectionCapabilities.h"
#include "KRUndoRedoManager.h"

#include <QTimer>

namespace {
// Separate bits, or-ed into the tracker's option so that earlier marks stay: starting from 0, a
// replacement and a trim together give 0xC0.
constexpr uint8_t kTrimmedOption = 0x40;
constexpr uint8_t kPhotoReplacedOption = 0x80;
}  // namespace

KRObjectPhotoCommands::KRObjectPhotoCommands(const KRObjectOperationContext& context, KRObjectSelection& selection,
                                             const KRSelectionCapabilities& capabilities, KRObjectEditRecorder& recorder,
                                             KRFramePhotoPlacement& framePhotos)
    : mContext(context)
    , mSelection(selection)
    , mCapabilities(capabilities)
    , mRecorder(recorder)
    , mFramePhotos(framePhotos)
{
}

void KRObjectPhotoCommands::trimSelectedObject()
{
    // This query demands exactly one selected object, so first() below cannot be null.
    if (!mCapabilities.selectedObjectsCanTrim())
        return;
    const std::shared_ptr<KRObject> object = mSelection.first();
    // Reserved before the sheet opens, because the callback must find a record to decide or
    // cancel.
    mContext.undo.reserveUndoRecordWithType(KRUndoRecordType::trimming, {object});
    mSelection.deselect(object);
    trimWithObject(object, [this, object](bool finished) {
        if (!finished) {
            mContext.undo.cancelReserveUndoRecord();
            return;
        }
        mSelection.select(object, false);
        mContext.notifier.selectObjectDidEdit();
        mContext.undo.decideReserveUndoRecord();
        mContext.tracker.setPhotoEditOption(mContext.tracker.photoEditOption() | kTrimmedOption);
    });
}

void KRObjectPhotoCommands::trimWithObject(const std::shared_ptr<KRObject>& object, const std::function<void(bool)>& didFinish)
{
    // The block captures this local by reference, so editObject has to run it before returning or
    // not at all.
    bool opened = false;
    if (object && object->canTrim()) {
        mRecorder.editObject([&opened, object, didFinish] {
            opened = true;
            KREditSessionPresenter::shared().trimImageObject(object, didFinish);
        });
    }
    // A sheet that does not open must still end the edit waiting for it.
    if (!opened && didFinish)
        didFinish(false);
}

void KRObjectPhotoCommands::photoReplaceSelectObject()
{
    const std::shared_ptr<KRObject> first = mSelection.first();
    // Returning here leaves the picker closed and the selection as it was.
    if (mSelection.isMultiple() || !first || !first->canTrim() || first->objectClass() != KRObjectClass::AdditionalImage)
        return;
    // The class test above is what makes this unchecked cast valid.
    const auto image = std::static_pointer_cast<KRAdditionalImageObject>(first);
    KREditSessionPresenter::shared().openSelectPhoto([this, image](const QString& path) {
        // An empty path means no photo was chosen; no record is reserved yet, so there is none to
        // cancel.
        if (path.isEmpty())
            return;
        mContext.undo.reserveUndoRecordWithType(KRUndoRecordType::photoReplace, {image});
        if (!image->replacePhotoWithImagePath(path)) {
            mContext.undo.cancelReserveUndoRecord();
            return;
        }
        // The trim sheet finds the replacement's record pending: both are one undo step.
        trimSelectedObject();
        mContext.undo.decideReserveUndoRecord();
        mContext.tracker.setPhotoEditOption(mContext.tracker.photoEditOption() | kPhotoReplacedOption);
    });
}

void KRObjectPhotoCommands::addNewPhotoFramePhoto(const std::shared_ptr<KRPhotoFrameObject>& frameObject)
{
    if (!frameObject)
        return;
    KREditSessionPresenter::shared().openSelectPhoto([this, frameObject](const QString& path) {
        if (path.isEmpty()) {
            mSelection.deselect(frameObject);
            return;
        }
        // The zero timer lets the picker's callback return before the frame is changed.
        QTimer::singleShot(0, [this, frameObject, path] {
            mContext.undo.reserveUndoRecordWithType(KRUndoRecordType::add, {frameObject});
            if (!mFramePhotos.addFramePhotoImageWithPath(path, frameObject, true)) {
                // A failed placement ends like an empty choice, with the frame deselected, but
                // here a reserved record has to be cancelled too.
                mSelection.deselect(frameObject);
                mContext.undo.cancelReserveUndoRecord();
                return;
            }
            mContext.undo.decideReserveUndoRecord();
            mContext.notifier.selectObjectDidEdit();
            // Selecting alone runs the hook that opens an empty object's editor, so the frame is
            // selected only after its photo is in.
            mSelection.select(frameObject, false);
            mContext.tracker.setPhotoFrameSwap(mContext.tracker.photoFrameSwap() + 1);
        });
    });
}
