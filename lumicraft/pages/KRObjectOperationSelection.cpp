// Selection and capability queries of the object operations.
#include "KRObjectOperation.h"

#include "KREditDataManager.h"
#include "KRObject.h"
#include "KRObjectOperationDelegate.h"

#include "KRTextObject.h"

#include <QTimer>

#include <algorithm>

// ------------------------------------------------------------------------------------ Selection

bool KRObjectOperation::select(const std::shared_ptr<KRObject>& object, bool multiSelect)
{
    if (!object || !isItemSelectable())
        return false;
    ObjectList selection;
    if (multiSelect) {
        // The refusal comes before any flag or list is touched, so a rejected object leaves the
        // present selection as it was.
        if (!canMultiSelectWithObject(object))
            return false;
        // The new object goes last, so the one selected first stays first; selectedFirstObject and
        // selectedWorkspaceNumber read that one.
        selection = mSelectedObjects;
        selection.append(object);
    } else {
        // This clears the flags of the old objects as well as the list, and the delegate gets
        // objectDidAllDeselect before objectDidSelect, even when nothing was selected.
        deselectAllObjects();
        selection.append(object);
    }
    // List and flag are both updated before the delegate is told, so a delegate that queries the
    // selection from its callback sees the new state.
    mSelectedObjects = selection;
    object->setIsSelected(true);
    if (KRObjectOperationDelegate* target = delegate())
        target->objectDidSelect(object);
    if (!multiSelect)
        editEmptyObject();
    return true;
}

// An object that is not in the selection still has its flag cleared and is still reported to the
// delegate.
void KRObjectOperation::deselect(const std::shared_ptr<KRObject>& object)
{
    if (!object)
        return;
    object->setIsSelected(false);
    ObjectList selection = mSelectedObjects;
    // The entry is matched by identifier, not by pointer, so another instance with the same
    // objectId also takes the listed object out.
    const qint64 identifier = object->objectId();
    const auto found = std::find_if(selection.begin(), selection.end(),
                                    [identifier](const auto& selected) { return selected->objectId() == identifier; });
    if (found != selection.end())
        selection.erase(found);
    mSelectedObjects = selection;
    if (KRObjectOperationDelegate* target = delegate())
        target->objectDidDeselect(object);
}

void KRObjectOperation::otherDeselect(const std::shared_ptr<KRObject>& object)
{
    // The loop walks a copy because deselect replaces mSelectedObjects on each pass. A null object
    // matches no entry, so the whole selection is deselected.
    const ObjectList selection = mSelectedObjects;
    for (const auto& selected : selection) {
        if (selected != object)
            deselect(selected);
    }
}

void KRObjectOperation::deselectAllObjects()
{
    if (!mSelectedObjects.isEmpty()) {
        for (const auto& selected : std::as_const(mSelectedObjects))
            selected->setIsSelected(false);
        mSelectedObjects = ObjectList();
    }
    if (KRObjectOperationDelegate* target = delegate())
        target->objectDidAllDeselect();
}

std::shared_ptr<KRObject> KRObjectOperation::selectedFirstObject() const
{
    return mSelectedObjects.isEmpty() ? nullptr : mSelectedObjects.first();
}

namespace {
void enumerateObjects(const KRObjectOperation::ObjectList& objects, const KRObjectOperation::ObjectBlock& block)
{
    if (!block)
        return;
    // The block ends the walk by setting stop, which is read after each call, so the object that
    // set it has already been handled.
    bool stop = false;
    for (const auto& object : objects) {
        block(object, stop);
        if (stop)
            break;
    }
}
}  // namespace

void KRObjectOperation::enumerateSelectObjectsUsingBlock(const ObjectBlock& block) const
{
    enumerateObjects(mSelectedObjects, block);  // a copy: a block that changes the selection is safe
}

void KRObjectOperation::enumerateCopyObjectsUsingBlock(const ObjectBlock& block) const
{
    enumerateObjects(mCopyingObjects, block);
}

void KRObjectOperation::didDoubleClick(const std::shared_ptr<KRObject>& object)
{
    if (!object || !isItemSelectable())
        return;
    if (!object->isSelected())
        select(object, false);
    // The zero timer opens the editor from the event loop, once the present click handling has
    // returned. The lambda holds the shared pointer, so the object lives until then.
    QTimer::singleShot(0, [object] { sharedOperation().openDoubleClickEditor(object); });
}

void KRObjectOperation::editSelectObject()
{
    if (isMultipleSelected())
        return;
    // With nothing selected this is null and the empty edit runs, as it does for a single object
    // that is not text. The class check is what allows the unchecked cast.
    const std::shared_ptr<KRObject> first = selectedFirstObject();
    if (first && first->objectClass() == KRObjectClass::Text)
        editText(std::static_pointer_cast<KRTextObject>(first));
    else
        editEmptyObject();
}

// ------------------------------------------------------------------------------------ Queries

bool KRObjectOperation::allSelected(const std::function<bool(const KRObject&)>& test) const
{
    // std::all_of answers true for an empty range, so without this check the capability queries
    // built on it would say yes with nothing selected.
    if (mSelectedObjects.isEmpty())
        return false;
    return std::all_of(mSelectedObjects.cbegin(), mSelectedObjects.cend(), [&](const auto& object) { return test(*object); });
}

// Needs one object that passes some and no object that fails every. With three objects that all
// support scaling, one that can expand is enough for expandButtonEnable to be true; if the third
// does not support scaling, the answer is false whatever the first two gave. An empty selection
// gives false.
bool KRObjectOperation::someAndAllSelected(const std::function<bool(const KRObject&)>& some,
                                           const std::function<bool(const KRObject&)>& every) const
{
    bool answer = false;
    for (const auto& object : mSelectedObjects) {
        if (some(*object))
            answer = true;
        if (!every(*object))
            return false;
    }
    return answer;
}

bool KRObjectOperation::singleSelected(const std::function<bool(const KRObject&)>& test) const
{
    // The size is tested first, so first() is not called on an empty list.
    return mSelectedObjects.size() == 1 && test(*mSelectedObjects.first());
}

qint64 KRObjectOperation::selectedWorkspaceNumber() const
{
    return mSelectedObjects.isEmpty() ? 0 : mSelectedObjects.first()->workSpaceNumber();
}

bool KRObjectOperation::isItemSelectable() const
{
    return KREditDataManager::sharedManager().editMode() != KREditMode::indexPrint;
}

bool KRObjectOperation::canMultiSelectWithObject(const std::shared_ptr<KRObject>& object) const
{
    if (!object || !object->canMultiSelect())
        return false;
    // The first object needs only its own canMultiSelect. The workspace comparison is skipped, as
    // selectedWorkspaceNumber gives 0 for an empty selection and would refuse an object on another
    // workspace.
    if (mSelectedObjects.isEmpty())
        return true;
    return selectedObjectsCanMultiSelect() && object->workSpaceNumber() == selectedWorkspaceNumber();
}

bool KRObjectOperation::selectedObjectsCanMultiSelect() const
{
    return allSelected([](const KRObject& o) { return o.canMultiSelect(); });
}

bool KRObjectOperation::canRotate() const
{
    return allSelected([](const KRObject& o) { return o.canRotate(); });
}

bool KRObjectOperation::canAligin() const
{
    return allSelected([](const KRObject& o) { return o.canAlignment(); });
}

bool KRObjectOperation::canMoveWorkspace() const
{
    return allSelected([](const KRObject& o) { return o.canMoveWorkSpace(); });
}

bool KRObjectOperation::selectedObjectsCanMove() const
{
    return allSelected([](const KRObject& o) { return o.canMove(); });
}

bool KRObjectOperation::selectedObjectsCanErase() const
{
    return allSelected([](const KRObject& o) { return o.canErase(); });
}

bool KRObjectOperation::canEraseWithObjects(const ObjectList& objects) const
{
    // Judges the given list instead of the selection. A null entry counts as a no, and so does an
    // empty list.
    return !objects.isEmpty()
        && std::all_of(objects.cbegin(), objects.cend(), [](const auto& object) { return object && object->canErase(); });
}

bool KRObjectOperation::moveCenterEnable() const
{
    return allSelected([](const KRObject& o) { return o.objectClass() != KRObjectClass::AddressText && o.canMove(); });
}

bool KRObjectOperation::canEditDetail() const
{
    return singleSelected([](const KRObject& o) { return o.canEditDetail(); });
}

bool KRObjectOperation::canApplyAllPhotos() const
{
    return singleSelected([](const KRObject& o) { return o.canApplyAllPhotos(); });
}

bool KRObjectOperation::selectedObjectsCanTrim() const
{
    return singleSelected([](const KRObject& o) { return o.canTrim(); });
}

bool KRObjectOperation::expandButtonEnable() const
{
    return someAndAllSelected([](const KRObject& o) { return o.canExpand(); },
                              [](const KRObject& o) { return o.supportScaling(); });
}

bool KRObjectOperation::shrinkButtonEnable() const
{
    return someAndAllSelected([](const KRObject& o) { return o.canShrink(); },
                              [](const KRObject& o) { return o.supportScaling(); });
}

bool KRObjectOperation::moveUpButtonEnable() const
{
    return someAndAllSelected([](const KRObject& o) { return o.canMoveUp(); },
                              [](const KRObject& o) { return o.supportMoveUpDown(); });
}

bool KRObjectOperation::moveDownButtonEnable() const
{
    return someAndAllSelected([](const KRObject& o) { return o.canMoveDown(); },
                              [](const KRObject& o) { return o.supportMoveUpDown(); });
}
