/*
 * Answers whether a command is available by putting a per-object test through one of three
 * selection rules: all objects pass, exactly one object is selected and passes, or at least one
 * passes while all support the action. Nothing is stored, so an answer holds only until the
 * selection or its objects change.
 */
#include "KRSelectionCapabilities.h"

#include "KRObject.h"

#include <algorithm>

bool KRSelectionCapabilities::selectedObjectsCanMultiSelect() const
{
    return mSelection.allSelected([](const KRObject& o) { return o.canMultiSelect(); });
}

bool KRSelectionCapabilities::canRotate() const
{
    return mSelection.allSelected([](const KRObject& o) { return o.canRotate(); });
}

bool KRSelectionCapabilities::canAligin() const
{
    return mSelection.allSelected([](const KRObject& o) { return o.canAlignment(); });
}

bool KRSelectionCapabilities::canMoveWorkspace() const
{
    return mSelection.allSelected([](const KRObject& o) { return o.canMoveWorkSpace(); });
}

bool KRSelectionCapabilities::selectedObjectsCanMove() const
{
    return mSelection.allSelected([](const KRObject& o) { return o.canMove(); });
}

bool KRSelectionCapabilities::selectedObjectsCanErase() const
{
    return mSelection.allSelected([](const KRObject& o) { return o.canErase(); });
}

// Works on a given list instead of the selection, so a deletion can check its own objects. A null
// entry counts as not erasable.
bool KRSelectionCapabilities::canEraseWithObjects(const KRObjectSelection::ObjectList& objects)
{
    return !objects.isEmpty()
        && std::all_of(objects.cbegin(), objects.cend(), [](const auto& object) { return object && object->canErase(); });
}

// Address text is excluded even when it can move, and one such object in a mixed selection
// disables centring for the rest.
bool KRSelectionCapabilities::moveCenterEnable() const
{
    return mSelection.allSelected(
        [](const KRObject& o) { return o.objectClass() != KRObjectClass::AddressText && o.canMove(); });
}

// With two objects selected the answer is false, even if both could be edited.
bool KRSelectionCapabilities::canEditDetail() const
{
    return mSelection.singleSelected([](const KRObject& o) { return o.canEditDetail(); });
}

bool KRSelectionCapabilities::canApplyAllPhotos() const
{
    return mSelection.singleSelected([](const KRObject& o) { return o.canApplyAllPhotos(); });
}

// The trim command relies on the single-object rule to get a non-null first object.
bool KRSelectionCapabilities::selectedObjectsCanTrim() const
{
    return mSelection.singleSelected([](const KRObject& o) { return o.canTrim(); });
}

// One object that can still expand is enough, provided all support scaling. With one at its limit
// and one not, the button is enabled; adding an object without scaling disables it.
bool KRSelectionCapabilities::expandButtonEnable() const
{
    return mSelection.someAndAllSelected([](const KRObject& o) { return o.canExpand(); },
                                         [](const KRObject& o) { return o.supportScaling(); });
}

// Independent of the expand query, so both buttons can be enabled at once.
bool KRSelectionCapabilities::shrinkButtonEnable() const
{
    return mSelection.someAndAllSelected([](const KRObject& o) { return o.canShrink(); },
                                         [](const KRObject& o) { return o.supportScaling(); });
}

// A selection stays movable while one of its objects can still go up, but one object without
// support for moving up and down blocks it.
bool KRSelectionCapabilities::moveUpButtonEnable() const
{
    return mSelection.someAndAllSelected([](const KRObject& o) { return o.canMoveUp(); },
                                         [](const KRObject& o) { return o.supportMoveUpDown(); });
}

bool KRSelectionCapabilities::moveDownButtonEnable() const
{
    return mSelection.someAndAllSelected([](const KRObject& o) { return o.canMoveDown(); },
                                         [](const KRObject& o) { return o.supportMoveUpDown(); });
}
