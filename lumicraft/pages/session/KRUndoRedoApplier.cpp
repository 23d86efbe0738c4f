/*
 * Replays undo and redo records on the current page. undoRedoWithInfo is the centre: it clears the
 * selection, snapshots the state about to be replaced, restores the recorded state through the
 * handler for the type, and pushes the snapshots as one inverse record before telling the
 * delegate. Background, margin and order records push an inverse of their own and leave before
 * that shared ending when recording is on. In every handler the snapshot has to come before the
 * change, or the inverse would hold the new state.
 */
#include "KRUndoRedoApplier.h"

#include "KRAdditionalImageObject.h"
#include "KRFramePhotoPlacement.h"
#include "KRObjectOperationDelegate.h"
#include "KRObjectOperationNotifier.h"
#include "KRObjectSelection.h"
#include "KRPage.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRTemplateBackgroundPattern.h"
#include "KRTextObject.h"
#include "KRUndoRedoManager.h"

#include <algorithm>

namespace {

std::shared_ptr<KRPhotoFrameObject> exactFramePhoto(const std::shared_ptr<KRObject>& object)
{
    // The class tag is tested as well as the C++ type, so an object derived from
    // KRPhotoFrameObject that reports another class is refused too.
    if (!object || object->objectClass() != KRObjectClass::PhotoFrame)
        return nullptr;
    return std::dynamic_pointer_cast<KRPhotoFrameObject>(object);
}

// Appends a snapshot of object for type to the inverse list; none for a null object.
void appendSnapshot(KRUndoRedoInfo::DataList& inverse, KRUndoRecordType type, const std::shared_ptr<KRObject>& object)
{
    if (object)
        inverse.append(KRUndoRedoData::initWithType(type, object));
}

}  // namespace

KRUndoRedoApplier::KRUndoRedoApplier(const KRObjectOperationContext& context, KRObjectSelection& selection,
                                     KRFramePhotoPlacement& framePhotos)
    : mContext(context)
    , mSelection(selection)
    , mFramePhotos(framePhotos)
{
}

// ------------------------------------------------------------------------------------ Undo and redo

void KRUndoRedoApplier::undoEdit()
{
    // The record is off the undo stack before it runs and is not put back. The way forward again
    // is the inverse that undoRedoWithInfo pushes.
    if (auto record = mContext.undo.dequeueUndoRecord())
        undoRedoWithInfo(record, true, true);
}

void KRUndoRedoApplier::redoEdit()
{
    if (auto record = mContext.undo.dequeueRedoRecord())
        undoRedoWithInfo(record, false, true);
}

void KRUndoRedoApplier::pushInverse(const std::shared_ptr<KRUndoRedoInfo>& inverse, bool isUndo)
{
    // Pushes straight onto the stack and not through decideReserveUndoRecord, which would clear
    // the redo stack and so end a series of redos after the first. A null inverse, which
    // initWithDataList gives for an empty list, is refused by the manager.
    if (isUndo)
        mContext.undo.addRedoRecordWithInfo(inverse);
    else
        mContext.undo.addUndoRecordWithInfo(inverse);
}

void KRUndoRedoApplier::undoRedoWithInfo(const std::shared_ptr<KRUndoRedoInfo>& info, bool isUndo, bool recordUndoOrRedo)
{
    if (!info)
        return;
    // The handlers select what they touch, and objects that can be multi-selected join the
    // selection, so it has to be empty at the start.
    mSelection.deselectAllObjects();
    KRUndoRedoInfo::DataList inverse;
    const KRUndoRedoInfo::DataList& dataList = info->objectDataList();

    switch (info->type()) {
    case KRUndoRecordType::framePhotoSwap:
        // Both snapshots precede the exchange, which sets the print frames they copy. They are
        // taken in reverse, so a record [A, B] gives the inverse [B, A].
        if (dataList.size() > 1)
            appendSnapshot(inverse, KRUndoRecordType::framePhotoSwap, dataList.at(1)->recordObject());
        if (!dataList.isEmpty())
            appendSnapshot(inverse, KRUndoRecordType::framePhotoSwap, dataList.at(0)->recordObject());
        undoRedoFramePhotoReplaceWithInfo(*info);
        break;
    case KRUndoRecordType::background: undoRedoBackgroundWithInfo(*info, isUndo, recordUndoOrRedo); break;
    case KRUndoRecordType::margins:
        // The choice the record holds is put back, and the one it replaces is the inverse.
        if (recordUndoOrRedo)
            pushInverse(KRUndoRedoInfo::initWithMargins(!info->withMargins()), isUndo);
        // The choice is handed to the delegate and nothing on the page is touched here. The return
        // skips the shared ending, so selectObjectDidEdit is not sent and no second inverse is
        // pushed.
        mContext.notifier.tell([&](KRObjectOperationDelegate& view) { view.marginsDidRestore(info->withMargins()); });
        return;
    case KRUndoRecordType::orderUp:
    case KRUndoRecordType::orderDown:
        undoRedoOrderChangeWithInfo(*info, isUndo);
        if (recordUndoOrRedo)
            return;  // the inverse is pushed already; the delegate is not told
        break;
    default:
        // Each snapshot is handled by its own type and not by the record's, because
        // reserveUndoRecordChangeType can turn single snapshots into removals. One record may
        // therefore mix commonEdit and remove.
        for (const auto& data : dataList) {
            // A removal is handled before the lookup below, since the removed object may be
            // missing from the page and would then be skipped.
            if (data->type() == KRUndoRecordType::remove) {
                appendSnapshot(inverse, KRUndoRecordType::add, data->recordObject());
                undoRedoAddWithData(*data);
                // Looked up again by identifier because a frame photo takes its image back into
                // the object in the slot, while the record's copy stays off the page.
                selectUndoRedoObject(pageObjectWithID(data->objectID()));
                continue;
            }
            const std::shared_ptr<KRObject> object = pageObjectWithID(data->objectID());
            if (!object)
                continue;
            switch (data->type()) {
            case KRUndoRecordType::commonEdit:
                appendSnapshot(inverse, KRUndoRecordType::commonEdit, object);
                undoRedoCommonEditWithData(*data, object);
                selectUndoRedoObject(object);
                break;
            case KRUndoRecordType::add:
                // The remove snapshot makes its deep copy while the object is still on the page.
                // Its superview is then there to supply the siblings' stacking indexes, which
                // undoRedoAddWithData uses to put the object back in order.
                appendSnapshot(inverse, KRUndoRecordType::remove, object);
                undoRedoRemoveWithTargetObject(object);
                break;
            case KRUndoRecordType::trimming:
                // setObjectData records a crop for additional images alone. Any other class would
                // receive default crop values, so it is left unchanged and out of the inverse.
                if (object->objectClass() == KRObjectClass::AdditionalImage) {
                    appendSnapshot(inverse, KRUndoRecordType::trimming, object);
                    undoRedoTrimmingWithData(*data, object);
                    selectUndoRedoObject(object);
                }
                break;
            case KRUndoRecordType::textProperty:
            case KRUndoRecordType::shapeProperty:
            case KRUndoRecordType::photoCorrection:
            case KRUndoRecordType::applyAllPhotos:
            case KRUndoRecordType::photoReplace:
                // The inverse deep-copies the object now on the page and keeps the snapshot's
                // type, so undo and redo run through this same branch. The record's copy then
                // takes the object's place, which is why recordObject() is selected and not
                // object.
                appendSnapshot(inverse, data->type(), object);
                replacePageObjectWithData(*data, object);
                selectUndoRedoObject(data->recordObject());
                break;
            case KRUndoRecordType::addressText:
                // Unlike the replacing types above, this one writes the recorded values into the
                // object on the page. The instance stays, so object itself is selected.
                appendSnapshot(inverse, KRUndoRecordType::addressText, object);
                applyTextProertyObject(data->recordObject());
                selectUndoRedoObject(object);
                break;
            default: break;
            }
        }
        // The loop selected the replaced copies in turn. Selecting the first one again makes it
        // the final choice when the photos cannot be multi-selected.
        if (info->type() == KRUndoRecordType::applyAllPhotos && !dataList.isEmpty())
            selectUndoRedoObject(dataList.first()->recordObject());
        break;
    }

    if (recordUndoOrRedo) {
        if (info->type() == KRUndoRecordType::background)
            return;  // the background's inverse is pushed already; the delegate is not told
        // The inverse keeps the record's type even where the snapshots changed theirs: undoing a
        // remove record gives a remove record holding add snapshots. This works because the
        // default branch looks at each snapshot's type. If no object was found, the list is empty
        // and nothing is pushed.
        pushInverse(KRUndoRedoInfo::initWithDataList(inverse, info->type()), isUndo);
    }
    mContext.notifier.selectObjectDidEdit();
}

// ------------------------------------------------------------------------------------ Geometry and order

void KRUndoRedoApplier::undoRedoCommonEditWithData(const KRUndoRedoData& data, const std::shared_ptr<KRObject>& object)
{
    if (!object)
        return;
    const std::shared_ptr<KRPage> page = mContext.currentPage();
    // The order of the conditions matters: the move is tried when the work space differs and there
    // is a page, and the stacking indexes are put back after a successful move.
    // revertZIndexWithData reads the superview, so it has to run after the move.
    if (object->workSpaceNumber() != data.workspaceNumber() && page
        && page->moveObjectToWorkSpaceNumber(data.workspaceNumber(), object))
        revertZIndexWithData(&data, object);
    object->setPrintingFrame(data.printFrame(), data.rotate());
    object->updateObjectView();
}

void KRUndoRedoApplier::revertZIndexWithData(const KRUndoRedoData* data, const std::shared_ptr<KRObject>& object)
{
    if (!data || !object || data->objectsZIndex().isEmpty())
        return;
    // Recorded indexes are matched by identifier against the siblings present now. With {1:0, 2:1,
    // 3:2} recorded and object 2 gone since, object 1 gets 0 and object 3 gets 2. Siblings the
    // record does not know keep their index, and the sort below then settles the order.
    if (const ViewNode* parent = object->superview()) {
        for (auto entry = data->objectsZIndex().cbegin(); entry != data->objectsZIndex().cend(); ++entry) {
            for (const auto& view : parent->subviews()) {
                auto* sibling = dynamic_cast<KRObject*>(view.get());
                if (sibling && sibling->objectId() == entry.key()) {
                    sibling->setZIndex(entry.value());
                    break;
                }
            }
        }
    }
    if (const std::shared_ptr<KRPage> page = mContext.currentPage())
        page->workSpaceObjectSort();
}

void KRUndoRedoApplier::undoRedoOrderChangeWithInfo(const KRUndoRedoInfo& info, bool isUndo)
{
    const KRUndoRecordType inverseType
        = info.type() == KRUndoRecordType::orderUp ? KRUndoRecordType::orderDown : KRUndoRecordType::orderUp;
    KRUndoRedoInfo::DataList ordered = info.objectDataList();
    // The list is a copy, so the record keeps its own order. Testing the result for less than zero
    // turns the three-way comparison into the strict ordering that std::stable_sort requires.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& first, const auto& second) { return KRUndoRedoZIndexSort(*first, *second) < 0; });
    // Objects brought forward step back, from the back; objects sent backward step forward, from the front.
    const bool forward = info.type() != KRUndoRecordType::orderUp;
    // The direction of the walk keeps objects that moved together from passing each other. Say A,
    // B, X stood at 0, 1, 2 and A and B were brought forward, giving X, A, B. Stepping A back
    // first gives A, X, B, then B gives A, B, X. Starting with B would give X, B, A, then X, A, B,
    // and nothing would be undone.
    if (forward)
        std::reverse(ordered.begin(), ordered.end());

    const std::shared_ptr<KRPage> page = mContext.currentPage();
    KRUndoRedoInfo::DataList inverse;
    for (const auto& data : std::as_const(ordered)) {
        const std::shared_ptr<KRObject> object = pageObjectWithID(data->objectID());
        if (!object)
            continue;
        appendSnapshot(inverse, inverseType, object);
        // An object already at its recorded index, for instance one that had no room to move, is
        // not stepped. It still goes into the inverse and is selected.
        if (object->zIndex() != data->zIndex() && page)
            page->changeOrder(forward, object);
        selectUndoRedoObject(object);
    }
    if (page)
        page->updateAllObjectZIndex();
    pushInverse(KRUndoRedoInfo::initWithDataList(inverse, inverseType), isUndo);
}

// ------------------------------------------------------------------------------------ Replacing and adding back

void KRUndoRedoApplier::replacePageObjectWithData(const KRUndoRedoData& data, const std::shared_ptr<KRObject>& object)
{
    const std::shared_ptr<KRPage> page = mContext.currentPage();
    const std::shared_ptr<KRObject>& copy = data.recordObject();
    // There are three routes from here. A frame photo that replaces a frame photo is left to
    // mFramePhotos, a frame photo without such a counterpart goes into the slot with its frame
    // index, and any other copy is added to the page after the old object has been taken off.
    const std::shared_ptr<KRPhotoFrameObject> framePhotoCopy = exactFramePhoto(copy);
    if (framePhotoCopy) {
        if (const std::shared_ptr<KRPhotoFrameObject> replaced = exactFramePhoto(object)) {
            mFramePhotos.replaceFramePhotoInSlot(framePhotoCopy, replaced, data.type());
            return;
        }
    }
    if (object && page) {
        if (data.type() == KRUndoRecordType::photoReplace || data.type() == KRUndoRecordType::photoCorrection)
            page->deleteWithObject(object);
        else
            page->removeWithObject(object);
    }
    if (!page || !copy)
        return;
    if (framePhotoCopy) {
        if (const std::shared_ptr<KRPhotoFrame> slot = page->photoSlots().photoFrameAtFrameIndex(framePhotoCopy->frameIndex())) {
            slot->setPhotoFrameObject(framePhotoCopy);
            slot->updateNoImageView();
        }
        // A frame photo belongs to a slot, so it must not reach addObject below, even when no slot
        // has its index.
        return;
    }
    page->addObject(copy);
}

void KRUndoRedoApplier::applyTextProertyObject(const std::shared_ptr<KRObject>& copy)
{
    const auto* source = dynamic_cast<const KRTextObject*>(copy.get());
    if (!source)
        return;
    // The copy carries the identifier of the object it was made from, so it leads to the instance
    // now on the page. Nothing happens if that is gone or is not a text object.
    const std::shared_ptr<KRObject> object = pageObjectWithID(copy->objectId());
    auto* target = dynamic_cast<KRTextObject*>(object.get());
    if (!target)
        return;
    target->setFontName(source->fontName());
    target->setSize(source->size());
    target->setTextColor(source->textColor());
    target->updateTextView();
}

void KRUndoRedoApplier::undoRedoAddWithData(const KRUndoRedoData& data)
{
    if (exactFramePhoto(data.recordObject())) {
        // The frame photo stayed in its slot when its image was removed: it takes the image back.
        const std::shared_ptr<KRPhotoFrameObject> photo = exactFramePhoto(pageObjectWithID(data.objectID()));
        if (!photo)
            return;
        // Clones keep the snapshot's correction and effect separate from those of the photo on the
        // page, which can go on being edited.
        photo->setVivoraInfo(data.vivoraInfo() ? data.vivoraInfo()->clone() : nullptr);
        photo->setEffectInfo(data.effectInfo() ? data.effectInfo()->clone() : nullptr);
        photo->setManageID(data.manageID());
        // The recorded frame is set last and only if the image could be added, so that it is the
        // frame that stands in the end.
        if (mFramePhotos.addFramePhotoImageWithPath(data.originalImagePath(), photo, false))
            photo->setPrintingFrame(data.printFrame(), data.rotate());
        return;
    }
    // With a null object nothing is taken off the page and the copy is simply placed. The stacking
    // indexes follow, because revertZIndexWithData finds the siblings through the copy's
    // superview.
    replacePageObjectWithData(data, nullptr);
    revertZIndexWithData(&data, data.recordObject());
}

void KRUndoRedoApplier::undoRedoRemoveWithTargetObject(const std::shared_ptr<KRObject>& object)
{
    if (const std::shared_ptr<KRPage> page = mContext.currentPage())
        page->removeWithObject(object);
}

void KRUndoRedoApplier::undoRedoTrimmingWithData(const KRUndoRedoData& data, const std::shared_ptr<KRObject>& object)
{
    auto* image = dynamic_cast<KRAdditionalImageObject*>(object.get());
    if (!image)
        return;
    image->setTrimmingType(data.trimmingType());
    image->updateTrimRect(data.trimmedRect());
    image->setPrintingFrame(data.printFrame(), data.rotate());
}

bool KRUndoRedoApplier::undoRedoFramePhotoReplaceWithInfo(const KRUndoRedoInfo& info)
{
    const KRUndoRedoInfo::DataList& dataList = info.objectDataList();
    if (dataList.size() < 2)
        return false;
    const std::shared_ptr<KRPhotoFrameObject> a = exactFramePhoto(pageObjectWithID(dataList.at(1)->objectID()));
    const std::shared_ptr<KRPhotoFrameObject> b = exactFramePhoto(pageObjectWithID(dataList.at(0)->objectID()));
    if (!a || !b || !mFramePhotos.replaceFramePhotoObject(a, b))
        return false;
    // Each photo gets the frame recorded under its own identifier, so the indexes must match the
    // lookups above: 1 for a, 0 for b. A failed exchange returns earlier and leaves both frames
    // alone.
    a->setPrintingFrame(dataList.at(1)->printFrame(), dataList.at(1)->rotate());
    b->setPrintingFrame(dataList.at(0)->printFrame(), dataList.at(0)->rotate());
    return true;
}

void KRUndoRedoApplier::undoRedoBackgroundWithInfo(const KRUndoRedoInfo& info, bool isUndo, bool recordUndoOrRedo)
{
    const std::shared_ptr<KRPage> page = mContext.currentPage();
    if (!info.backgroundPattern() || !page)
        return;
    // The inverse holds the pattern the page shows, which the layout's record does not follow.
    if (recordUndoOrRedo)
        pushInverse(KRUndoRedoInfo::initWithBackgroundPattern(page->currentBackgroundPattern(), info.type()), isUndo);
    // This comes after the push because the inverse has to capture the pattern being replaced
    // here.
    page->updateBackgroundPattern(info.backgroundPattern());
}

// ------------------------------------------------------------------------------------ Lookup

std::shared_ptr<KRObject> KRUndoRedoApplier::pageObjectWithID(qint64 objectID) const
{
    const std::shared_ptr<KRPage> page = mContext.currentPage();
    if (!page)
        return nullptr;
    // The list is held in a local so that begin, end and the found iterator belong to the same
    // list. The returned shared pointer keeps the object alive after the list is gone.
    const QList<std::shared_ptr<KRObject>> objects = page->allPageObjects();
    const auto found = std::find_if(objects.cbegin(), objects.cend(),
                                    [objectID](const auto& object) { return object->objectId() == objectID; });
    return found == objects.cend() ? nullptr : *found;
}

void KRUndoRedoApplier::selectUndoRedoObject(const std::shared_ptr<KRObject>& object)
{
    if (object)
        mSelection.select(object, object->canMultiSelect());
}
