// The commands of the menus, keys, easy-edit buttons, the standard edit panel and the inspectors:
// each works on the selection and makes at most one undo step.
#include "KRObjectOperation.h"

#include "KRAdditionalImageObject.h"
#include "KREditDataManager.h"
#include "KREditSessionPresenter.h"
#include "analytics/KREditTracker.h"
#include "KRObject.h"
#include "KRObjectSort.h"
#include "KRPage.h"
#include "KRPhotoFrameObject.h"
#include "KRTextObject.h"
#include "KRUndoRedoManager.h"
#include "KRWorkView.h"
#include "ViewEvent.h"

#include <QTimer>

#include <algorithm>

namespace {
// Each constant is a single bit of the tracker's photoEditOption and is added with OR, so noting
// one keeps the other: 0x80 | 0x40 gives 0xC0, with both set.
constexpr uint8_t kTrimmedOption = 0x40;
constexpr uint8_t kPhotoReplacedOption = 0x80;

// The key event types of the arrow keys.
enum ArrowKeyType : qint64 { arrowUp = 9, arrowRight = 10, arrowDown = 11, arrowLeft = 12 };

KRUndoRedoManager& undoManager()
{
    return KRUndoRedoManager::sharedManager();
}
}  // namespace

// ------------------------------------------------------------------------------------ Geometry and order

void KRObjectOperation::resizeWithScale(double factor)
{
    editObject(editKindDetail, [this, factor] {
        for (const auto& object : mSelectedObjects)
            object->resizeWithScale(factor);
        return editResultCommit;
    });
}

// Sorts mSelectedObjects in place, so first() may name a different object afterwards; that matters
// to the methods that take the first selected object as their reference.
void KRObjectOperation::selectedObjectChangeOrderUp(bool up)
{
    if (mSelectedObjects.isEmpty())
        return;
    // KRObjectSort gives a three-way result, turned here into a strict less-than. The stable sort
    // leaves objects that compare equal in their selection order.
    std::stable_sort(mSelectedObjects.begin(), mSelectedObjects.end(),
                     [](const auto& a, const auto& b) { return KRObjectSort(*a, *b) < 0; });
    undoManager().reserveUndoRecordWithType(up ? KRUndoRecordType::orderUp : KRUndoRecordType::orderDown, mSelectedObjects);
    if (const std::shared_ptr<KRPage> page = currentPage()) {
        const ObjectList ordered = mSelectedObjects;
        // Going up, the last in sort order moves first; going down, the first one does, so a
        // selected object has stepped aside before its selected neighbour follows. If a step swaps
        // neighbours, raising A and B in A B C gives A C B, then C A B; starting with A would end
        // at A B C again.
        if (up) {
            for (auto it = ordered.crbegin(); it != ordered.crend(); ++it)
                page->changeOrder(true, *it);
        } else {
            for (const auto& object : ordered)
                page->changeOrder(false, object);
        }
        page->updateAllObjectZIndex();
    }
    KREditDataManager::sharedManager().setIsEdited(true);
    undoManager().decideReserveUndoRecord();
}

// A quarter turn can carry an object out of its parent, so the edit ends with the outside check:
// if the objects outside cannot be erased or the user keeps them, the turn is rolled back; a
// confirmed deletion is committed together with it.
void KRObjectOperation::rotateRight()
{
    if (!isObjectSelected())
        return;
    editObject(editKindRotation, [this] {
        for (const auto& object : mSelectedObjects)
            object->rotateWithDegree(90);
        selectObjectDidEdit();
        return removeOutOfParentViewObjects() ? editResultCommit : editResultRollBack;
    });
}

// A single object goes to the middle of its parent, while several share one shift and so keep
// their layout. With the group's centre at (300, 200) and the parent's at (200, 150), the shift is
// (100, 50), and an object centred at (320, 210) lands at (220, 160).
void KRObjectOperation::moveCenter()
{
    if (!isObjectSelected())
        return;
    editObject(editKindMove, [this] {
        // The first object's parent serves as reference for the whole selection. The guard above
        // makes first() valid, and without a parent the target is (0, 0).
        const ViewNode* parent = mSelectedObjects.first()->superview();
        const QPointF target = parent ? parent->bounds().center() : QPointF();
        if (isMultipleSelected()) {
            const QPointF shift = selectedObjectsCenter() - target;
            for (const auto& object : mSelectedObjects) {
                object->moveWithCenter(object->centerPoint() - shift);
                // An object that is still outside its parent after the shared shift is centred by
                // itself and gives up its place in the layout.
                if (!object->inParent())
                    object->moveWithCenter(target);
            }
        } else {
            mSelectedObjects.first()->moveWithCenter(target);
        }
        KREditDataManager::sharedManager().setIsEdited(true);
        return editResultCommit;
    });
}

// Shifts the frame origin by the gap between the object's bounds and the base, so frame and bounds
// need not coincide. For type 4, with base.maxX 400, bounds.maxX 350 and an origin x of 250, the
// new x is 250 - (350 - 400) = 300. An unlisted type leaves the origin as it was.
void KRObjectOperation::alignWithType(unsigned type)
{
    editObject(editKindMove, [this, type] {
        // Both references are taken before the first object moves. With several objects they come
        // from the objects' own bounds, and reading them inside the loop would let the goal drift.
        // With one object the base is the parent's area, so it aligns to its parent.
        const KRObjectBounds base = aliginBaseBounds();
        const QPointF center = selectedObjectsCenter();
        for (const auto& object : mSelectedObjects) {
            const KRObjectBounds bounds = object->objectBounds();
            QPointF origin = object->frameOrigin();
            switch (type) {
            case 1: origin.ry() -= bounds.minY - base.minY; break;
            case 2: origin.ry() -= bounds.maxY - base.maxY; break;
            case 3: origin.rx() -= bounds.minX - base.minX; break;
            case 4: origin.rx() -= bounds.maxX - base.maxX; break;
            case 5: origin.rx() -= object->centerPoint().x() - center.x(); break;
            case 6: origin.ry() -= object->centerPoint().y() - center.y(); break;
            default: break;
            }
            object->moveWithPoint(origin);
        }
        selectObjectDidEdit();
        return removeOutOfParentViewObjects() ? editResultCommit : editResultRollBack;
    });
}

// Type and value are passed on unchecked for each object to interpret. Unlike alignWithType, no
// outside check follows, so the edit commits.
void KRObjectOperation::changeDetailWithType(unsigned type, double value)
{
    editObject(editKindDetail, [this, type, value] {
        for (const auto& object : mSelectedObjects)
            object->changeDetailWithType(static_cast<int>(type), value);
        selectObjectDidEdit();
        return editResultCommit;
    });
}

// Each object advances by its own keyOperationMovement, so one key press may move the selected
// objects by different distances. As y grows downward, up subtracts: with a step of 2, a frame at
// (10, 20) goes to (10, 18).
void KRObjectOperation::moveWithEventType(qint64 type)
{
    if (!selectedObjectsCanMove())
        return;
    undoManager().reserveUndoRecordWithType(KRUndoRecordType::commonEdit, mSelectedObjects);
    for (const auto& object : mSelectedObjects) {
        const double step = object->keyOperationMovement();
        QRectF moved = object->frame();
        switch (type) {
        case arrowUp: moved.translate(0, -step); break;
        case arrowRight: moved.translate(step, 0); break;
        case arrowDown: moved.translate(0, step); break;
        case arrowLeft: moved.translate(-step, 0); break;
        default: break;
        }
        // The object is asked about the complete moved frame first; one that refuses stays where
        // it is while the rest still move.
        if (object->willChangeFrame(moved))
            object->moveWithPoint(moved.topLeft());
        if (object->objectClass() == KRObjectClass::Text)
            std::static_pointer_cast<KRTextObject>(object)->preservePrintingCenter();
    }
    selectObjectDidEdit();
}

// Answers true only if the whole selection went to another card. Letting go on the card the first
// object already belongs to gives false, and endDraggingWithType then falls back to the outside
// check.
bool KRObjectOperation::moveObjectToSelectedWorkspace(const ViewEvent& event)
{
    const std::shared_ptr<KRPage> page = currentPage();
    if (!page || mSelectedObjects.isEmpty())
        return false;
    const QPointF point = page->convertPointFromView(event.locationInWindow, nullptr);
    const auto workView = std::dynamic_pointer_cast<KRWorkView>(page->workViewAtPoint(point));
    if (!workView)
        return false;
    const quint64 number = workView->workViewNumber();
    if (qint64(number) == mSelectedObjects.first()->workSpaceNumber())
        return false;
    // The moved objects come above the card's own, in their old order.
    const qint64 top = page->topZIndexWithWorkspaceNumber(number);
    bool moved = false;
    const ObjectList selection = mSelectedObjects;
    for (const auto& object : selection) {
        // Adding the old z-index to the card's highest keeps the objects' order: with top 5,
        // objects at 0 and 2 become 6 and 8. A negative top leaves the z-index untouched.
        if (top >= 0)
            object->setZIndex(top + object->zIndex() + 1);
        moved = page->moveObjectToSelectedWorkSpace(object, qint64(number));
        if (!moved)
            break;
    }
    if (moved) {
        // After a change of card the objects are centred in their new parent and do not stay at
        // the drop point.
        moveCenter();
        selectObjectDidEdit();
    }
    return moved;
}

// ------------------------------------------------------------------------------------ Copy, paste, delete

bool KRObjectOperation::copySelectedObjects()
{
    // The buffer is emptied before anything is tested, so a refused copy leaves nothing to paste,
    // not the previous content.
    mCopyingObjects.clear();
    if (mSelectedObjects.size() != 1 || !mSelectedObjects.first()->canCopy())
        return false;
    if (auto copy = std::dynamic_pointer_cast<KRObject>(mSelectedObjects.first()->clone()))
        mCopyingObjects.append(copy);
    return !mCopyingObjects.isEmpty();
}

bool KRObjectOperation::cutSelectedObjects()
{
    if (isMultipleSelected() || !allSelected([](const KRObject& object) { return object.canCopy(); })) {
        mCopyingObjects.clear();
        return false;
    }
    if (!copySelectedObjects())
        return false;
    // The buffer stays filled even when the object cannot be erased; the answer says whether it was.
    return removeSelectedObject(false);
}

// Clones the buffered object again for each paste, so the buffer can be pasted repeatedly and the
// page never receives the buffered object itself. copySelectedObjects stores at most one object,
// which keeps such a paste to one undo step.
void KRObjectOperation::addOfCopyingObject()
{
    const std::shared_ptr<KRPage> page = currentPage();
    if (!page)
        return;
    for (const auto& buffered : mCopyingObjects) {
        auto pasted = std::dynamic_pointer_cast<KRObject>(buffered->clone());
        if (!pasted)
            continue;
        pasted->resizeWithPreviewScale(page->previewScale());
        pasted->setIsNewCreate(true);
        const bool added = pasted->isArchText() ? page->addObject(pasted) : page->addObjectToCenter(pasted);
        // An object the page does not take is dropped before any record is reserved, so it leaves
        // no empty undo step.
        if (!added)
            continue;
        select(pasted, false);
        undoManager().reserveUndoRecordWithType(KRUndoRecordType::add, {pasted});
        undoManager().decideReserveUndoRecord();
    }
}

// The lambda reports through a reference to a local, so editObject has to run it before returning;
// if it is not run, the answer stays false. A refused removal cancels the edit, because nothing
// has changed by then.
bool KRObjectOperation::removeSelectedObject(bool confirm)
{
    bool removed = false;
    editObject(editKindDeletion, [this, confirm, &removed] {
        const ObjectList selection = mSelectedObjects;  // removing deselects
        removed = removeObjects(selection, confirm);
        return removed ? editResultCommit : editResultCancel;
    });
    return removed;
}

// The checks and the question come before the first removal, so false means that no object was
// touched. The list passed in must not be mSelectedObjects itself, since deselect changes that one
// during the loop. The record is reserved here, but ending it is left to the caller's edit.
bool KRObjectOperation::removeObjects(const ObjectList& objects, bool isConfirm)
{
    if (!canEraseWithObjects(objects))
        return false;
    if (isConfirm && !KREditSessionPresenter::shared().confirmDeleteItem())
        return false;
    undoManager().reserveUndoRecordChangeType(KRUndoRecordType::remove, objects);
    const std::shared_ptr<KRPage> page = currentPage();
    for (const auto& object : objects) {
        if (page)
            page->removeWithObject(object);
        deselect(object);
    }
    KREditDataManager::sharedManager().setIsEdited(true);
    return true;
}

// ------------------------------------------------------------------------------------ Photos

void KRObjectOperation::trimSelectedObject()
{
    if (!selectedObjectsCanTrim())
        return;
    const std::shared_ptr<KRObject> object = selectedFirstObject();
    undoManager().reserveUndoRecordWithType(KRUndoRecordType::trimming, {object});
    deselect(object);
    // The reservation stays open until the callback decides or cancels it; trimWithObject also
    // calls back with false when no sheet opens. The captured pointer is needed because the object
    // has just left the selection.
    trimWithObject(object, [this, object](bool finished) {
        if (!finished) {
            undoManager().cancelReserveUndoRecord();
            return;
        }
        select(object, false);
        selectObjectDidEdit();
        undoManager().decideReserveUndoRecord();
        KREditTracker& tracker = KREditTracker::tracker();
        tracker.setPhotoEditOption(tracker.photoEditOption() | kTrimmedOption);
    });
}

// The flag is set through a reference from inside the edit, so editObject must run that body
// before it returns. A null object, one that cannot be trimmed and an edit that does not run are
// all reported as false.
void KRObjectOperation::trimWithObject(const std::shared_ptr<KRObject>& object, const std::function<void(bool)>& didFinish)
{
    bool opened = false;
    if (object && object->canTrim()) {
        editObject([&opened, object, didFinish] {
            opened = true;
            KREditSessionPresenter::shared().trimImageObject(object, didFinish);
        });
    }
    // A sheet that does not open must still end the edit waiting for it.
    if (!opened && didFinish)
        didFinish(false);
}

void KRObjectOperation::photoReplaceSelectObject()
{
    const std::shared_ptr<KRObject> first = selectedFirstObject();
    // The class test is what makes the static cast below valid, as canTrim alone says nothing
    // about the object's type.
    if (isMultipleSelected() || !first || !first->canTrim() || first->objectClass() != KRObjectClass::AdditionalImage)
        return;
    const auto image = std::static_pointer_cast<KRAdditionalImageObject>(first);
    KREditSessionPresenter::shared().openSelectPhoto([this, image](const QString& path) {
        if (path.isEmpty())
            return;
        undoManager().reserveUndoRecordWithType(KRUndoRecordType::photoReplace, {image});
        if (!image->replacePhotoWithImagePath(path)) {
            undoManager().cancelReserveUndoRecord();
            return;
        }
        // The trim sheet finds the replacement's record pending: both are one undo step.
        trimSelectedObject();
        // trimSelectedObject returns early, without ending the record, if the selection cannot be
        // trimmed; the replacement is then still decided here.
        undoManager().decideReserveUndoRecord();
        KREditTracker& tracker = KREditTracker::tracker();
        tracker.setPhotoEditOption(tracker.photoEditOption() | kPhotoReplacedOption);
    });
}

void KRObjectOperation::addNewPhotoFramePhoto(const std::shared_ptr<KRPhotoFrameObject>& frameObject)
{
    if (!frameObject)
        return;
    KREditSessionPresenter::shared().openSelectPhoto([this, frameObject](const QString& path) {
        if (path.isEmpty()) {
            deselect(frameObject);
            return;
        }
        // The zero delay lets control return to the event loop before the photo is placed. Frame
        // object and path are held by value for that time, but this is a plain pointer, so the
        // operation object has to outlive the queued call.
        QTimer::singleShot(0, [this, frameObject, path] {
            undoManager().reserveUndoRecordWithType(KRUndoRecordType::add, {frameObject});
            if (!addFramePhotoImageWithPath(path, frameObject, true)) {
                deselect(frameObject);
                undoManager().cancelReserveUndoRecord();
                return;
            }
            undoManager().decideReserveUndoRecord();
            selectObjectDidEdit();
            select(frameObject, false);
            KREditTracker& tracker = KREditTracker::tracker();
            tracker.setPhotoFrameSwap(tracker.photoFrameSwap() + 1);
        });
    });
}
