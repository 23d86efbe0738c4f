#pragma once

#include "KRDetailType.h"
#include "KRStandardEditTypes.h"
#include "KRVergeType.h"

#include <QList>
#include <QtGlobal>

#include <memory>

class KRObject;
class KRContentsObjectInfo;
using KRObjectList = QList<std::shared_ptr<KRObject>>;

// The standard edit panel's side of the edit session: told that the selected object was updated
// (after a quick edit, or an edit on the canvas) so that it shows the new values. Not owned.
class KRInspectorReplyDelegate
{
public:
    virtual ~KRInspectorReplyDelegate() = default;
    virtual void objectDidUpdate() = 0;
};

// What the inspectors ask of the edit session: the selection and what it allows, the changes of
// the standard edit panel, the quick edits and alignments passed to the edit page, stamps and
// margins passed to the canvas, and the undo history. The edit session installs its object
// operation here; without one, the safe "no" (nothing selected, nothing allowed, nothing done).
// Main thread only.
class KRInspectorOperations
{
public:
    virtual ~KRInspectorOperations() = default;

    // The installed operations, or (logged once) the ones that answer no.
    static KRInspectorOperations& shared();
    // Installs the operations (null: none).
    static void install(std::shared_ptr<KRInspectorOperations> operations);

    // ---- The selection and what it allows (every answer false for an empty selection)
    virtual KRObjectList selectedObjects() = 0;
    // Exactly one object, and it allows detail editing.
    virtual bool canEditDetail() = 0;
    // Every selected object rotates.
    virtual bool canRotate() = 0;
    // Every selected object allows alignment.
    virtual bool canAligin() = 0;
    // Exactly one object, a frame photo in the edit mode that applies one photo to all.
    virtual bool canApplyAllPhotos() = 0;
    virtual bool expandButtonEnable() = 0;
    virtual bool shrinkButtonEnable() = 0;
    virtual bool moveUpButtonEnable() = 0;
    virtual bool moveDownButtonEnable() = 0;
    virtual bool rotateButtonEnable() = 0;
    virtual bool moveCenterEnable() = 0;
    virtual bool deleteButtonEnable() = 0;

    // ---- Changes
    // One detail value, applied to every selected object inside one common-edit undo record.
    virtual void changeDetailWithType(KRDetailType type, double value) = 0;
    // The selected objects changed: the canvas redraws and the design is marked edited.
    virtual void selectObjectDidChangeProperty() = 0;
    virtual void selectObjectDidEdit() = 0;
    virtual void executeEasyOperationWithType(KREasyEditType type) = 0;
    virtual void executeAlignOperationWithType(KRAlignType type) = 0;
    virtual void executeApplyAllPhotos() = 0;
    // The panel told of later updates (the most recently built one); null forgets it.
    virtual void setReplyDelegate(KRInspectorReplyDelegate* delegate) = 0;
    virtual KRInspectorReplyDelegate* replyDelegate() = 0;
    // Asks the canvas to add a stamp of the catalogue item at the page centre, unselected.
    virtual void addStampWithObjectInfo(const std::shared_ptr<KRContentsObjectInfo>& objectInfo) = 0;
    // Asks the canvas to apply the margin (type 0 with, 1 without; width in print units) to the
    // current page's photo frames.
    virtual void changePhotoFrameMargin(KRVergeType type, qint64 width) = 0;
    // Empties the undo and redo histories.
    virtual void clearRecords() = 0;
    // Opens the trimming sheet over the selected free image (one undo step when it ends with OK).
    virtual void trimSelectedObject() = 0;
    // Lets the user choose another file for the selected free image, then opens the trimming sheet.
    virtual void photoReplaceSelectObject() = 0;
};
