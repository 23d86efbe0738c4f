/*
 * Keeps the list of selected objects in step with the flag on the objects themselves. Changes made
 * by selecting and deselecting reach the delegate after the list is updated, so a delegate that
 * reads the selection sees the new state. The tests at the end are the building blocks for the
 * capability queries.
 */
#include "KRObjectSelection.h"

#include "KREditDataManager.h"
#include "KRObject.h"
#include "KRObjectOperationDelegate.h"
#include "KRObjectOperationNotifier.h"
#include "KRObjectSort.h"

#include <algorithm>

KRObjectSelection::KRObjectSelection(const KRObjectOperationContext& context)
    : mContext(context)
{
}

bool KRObjectSelection::select(const std::shared_ptr<KRObject>& object, bool multiSelect)
{
    if (!object || !isItemSelectable())
        return false;
    ObjectList selection;
    if (multiSelect) {
        // Tested before anything changes, so a refused object leaves the existing selection
        // intact.
        if (!canMultiSelectWithObject(object))
            return false;
        selection = mObjects;
        selection.append(object);
    } else {
        // The delegate therefore hears that everything was deselected before it hears of the new
        // object, even if nothing was selected.
        deselectAllObjects();
        selection.append(object);
    }
    mObjects = selection;
    object->setIsSelected(true);
    mContext.notifier.tell([&](KRObjectOperationDelegate& target) { target.objectDidSelect(object); });
    // Runs last, when list, flag and delegate are up to date, because the hook may act on the
    // selection.
    if (!multiSelect && mDidSelectAlone)
        mDidSelectAlone();
    return true;
}

void KRObjectSelection::deselect(const std::shared_ptr<KRObject>& object)
{
    if (!object)
        return;
    object->setIsSelected(false);
    ObjectList selection = mObjects;
    const qint64 identifier = object->objectId();
    // Matches by identifier rather than by pointer, and removes the first match only.
    const auto found = std::find_if(selection.begin(), selection.end(),
                                    [identifier](const auto& selected) { return selected->objectId() == identifier; });
    if (found != selection.end())
        selection.erase(found);
    mObjects = selection;
    mContext.notifier.tell([&](KRObjectOperationDelegate& target) { target.objectDidDeselect(object); });
}

void KRObjectSelection::otherDeselect(const std::shared_ptr<KRObject>& object)
{
    // deselect replaces mObjects, so the loop walks its own copy. With a null object everything is
    // deselected, with one notice per object.
    const ObjectList selection = mObjects;
    for (const auto& selected : selection) {
        if (selected != object)
            deselect(selected);
    }
}

void KRObjectSelection::deselectAllObjects()
{
    if (!mObjects.isEmpty()) {
        for (const auto& selected : std::as_const(mObjects))
            selected->setIsSelected(false);
        mObjects = ObjectList();
    }
    mContext.notifier.tell([](KRObjectOperationDelegate& target) { target.objectDidAllDeselect(); });
}

void KRObjectSelection::sortByStacking()
{
    // Objects that compare equal keep their selection order. Taking begin() detaches the list, so
    // copies handed out earlier keep their old order.
    std::stable_sort(mObjects.begin(), mObjects.end(), [](const auto& a, const auto& b) { return KRObjectSort(*a, *b) < 0; });
}

qint64 KRObjectSelection::workspaceNumber() const
{
    return mObjects.isEmpty() ? 0 : mObjects.first()->workSpaceNumber();
}

bool KRObjectSelection::isItemSelectable() const
{
    return mContext.editData.editMode() != KREditMode::indexPrint;
}

bool KRObjectSelection::canMultiSelectWithObject(const std::shared_ptr<KRObject>& object) const
{
    if (!object || !object->canMultiSelect())
        return false;
    // Needed because allSelected answers false for an empty list; without this line the first
    // object could not be added in multi-select. Later objects must also share the work space: one
    // in work space 2 cannot join a selection in work space 1.
    if (mObjects.isEmpty())
        return true;
    return allSelected([](const KRObject& o) { return o.canMultiSelect(); }) && object->workSpaceNumber() == workspaceNumber();
}

bool KRObjectSelection::allSelected(const ObjectTest& test) const
{
    // all_of is true for an empty range; this turns it into false, so commands stay disabled with
    // nothing selected.
    if (mObjects.isEmpty())
        return false;
    return std::all_of(mObjects.cbegin(), mObjects.cend(), [&](const auto& object) { return test(*object); });
}

bool KRObjectSelection::someAndAllSelected(const ObjectTest& some, const ObjectTest& every) const
{
    bool answer = false;
    for (const auto& object : mObjects) {
        if (some(*object))
            answer = true;
        // A single no to every decides the answer, even after some was met. If two objects pass
        // every but neither passes some, the answer is still false.
        if (!every(*object))
            return false;
    }
    return answer;
}

bool KRObjectSelection::singleSelected(const ObjectTest& test) const
{
    return mObjects.size() == 1 && test(*mObjects.first());
}

void KRObjectSelection::enumerate(ObjectList objects, const ObjectBlock& block)
{
    if (!block)
        return;
    bool stop = false;
    for (const auto& object : std::as_const(objects)) {
        // stop is read after the block, so the object that sets it has already been handled.
        block(object, stop);
        if (stop)
            break;
    }
}
