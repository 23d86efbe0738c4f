#pragma once

#include "KRObjectSelection.h"

// What the selection allows: the queries behind the commands' menus, buttons and keys. A query
// over every selected object answers false for an empty selection. Main thread only.
class KRSelectionCapabilities
{
public:
    explicit KRSelectionCapabilities(const KRObjectSelection& selection)
        : mSelection(selection)
    {
    }

    bool selectedObjectsCanMultiSelect() const;
    bool canRotate() const;
    bool canAligin() const;
    bool canMoveWorkspace() const;
    bool selectedObjectsCanMove() const;
    bool selectedObjectsCanErase() const;
    // Whether objects is not empty and every one of them can be erased.
    static bool canEraseWithObjects(const KRObjectSelection::ObjectList& objects);
    bool moveCenterEnable() const;
    bool canEditDetail() const;
    bool canApplyAllPhotos() const;
    bool selectedObjectsCanTrim() const;
    bool expandButtonEnable() const;
    bool shrinkButtonEnable() const;
    bool moveUpButtonEnable() const;
    bool moveDownButtonEnable() const;

private:
    const KRObjectSelection& mSelection;
};
