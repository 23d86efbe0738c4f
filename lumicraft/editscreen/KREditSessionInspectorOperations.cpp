/*
 * Connects the inspectors' interface to the shared objects that do the editing. Queries and most
 * changes go straight to KRObjectOperation, the quick edits, alignments and apply-to-all go to
 * KRStandardEditOperation, and clearing the history goes to KRUndoRedoManager. The one piece of
 * state is the panel's reply delegate: update notices arrive at this object from the standard edit
 * operation and are passed on to the panel.
 */
#include "KREditSessionInspectorOperations.h"

#include "KRObjectOperation.h"
#include "KRUndoRedoManager.h"

namespace {

// Looked up on each call instead of being kept in a member, so constructing this object does not
// touch the shared operation.
KRObjectOperation& objects()
{
    return KRObjectOperation::sharedOperation();
}

}  // namespace

KREditSessionInspectorOperations::~KREditSessionInspectorOperations() = default;

KRObjectList KREditSessionInspectorOperations::selectedObjects()
{
    return objects().selectedObjects();
}

bool KREditSessionInspectorOperations::canEditDetail()
{
    return objects().canEditDetail();
}

bool KREditSessionInspectorOperations::canRotate()
{
    return objects().canRotate();
}

bool KREditSessionInspectorOperations::canAligin()
{
    return objects().canAligin();
}

bool KREditSessionInspectorOperations::canApplyAllPhotos()
{
    return objects().canApplyAllPhotos();
}

bool KREditSessionInspectorOperations::expandButtonEnable()
{
    return objects().expandButtonEnable();
}

bool KREditSessionInspectorOperations::shrinkButtonEnable()
{
    return objects().shrinkButtonEnable();
}

bool KREditSessionInspectorOperations::moveUpButtonEnable()
{
    return objects().moveUpButtonEnable();
}

bool KREditSessionInspectorOperations::moveDownButtonEnable()
{
    return objects().moveDownButtonEnable();
}

bool KREditSessionInspectorOperations::rotateButtonEnable()
{
    return objects().rotateButtonEnable();
}

bool KREditSessionInspectorOperations::moveCenterEnable()
{
    return objects().moveCenterEnable();
}

bool KREditSessionInspectorOperations::deleteButtonEnable()
{
    return objects().deleteButtonEnable();
}

void KREditSessionInspectorOperations::changeDetailWithType(KRDetailType type, double value)
{
    objects().changeDetailWithType(type, value);
}

void KREditSessionInspectorOperations::selectObjectDidChangeProperty()
{
    objects().selectObjectDidChangeProperty();
}

void KREditSessionInspectorOperations::selectObjectDidEdit()
{
    objects().selectObjectDidEdit();
}

// Carried out by the standard edit operation, although the matching button states above come from
// the object operation.
void KREditSessionInspectorOperations::executeEasyOperationWithType(KREasyEditType type)
{
    KRStandardEditOperation::sharedOperation().executeEasyOperationWithType(type);
}

void KREditSessionInspectorOperations::executeAlignOperationWithType(KRAlignType type)
{
    KRStandardEditOperation::sharedOperation().executeAlignOperationWithType(type);
}

void KREditSessionInspectorOperations::executeApplyAllPhotos()
{
    KRStandardEditOperation::sharedOperation().executeApplyAllPhotos();
}

// Puts this object between the standard edit operation and the panel. The panel's pointer is kept
// without ownership, so the panel has to be replaced or cleared with null before it is destroyed.
void KREditSessionInspectorOperations::setReplyDelegate(KRInspectorReplyDelegate* delegate)
{
    // Stored before registering, so that a notice arriving from then on already finds the new
    // panel.
    mReplyDelegate = delegate;
    KRStandardEditOperation& operation = KRStandardEditOperation::sharedOperation();
    // With no panel left there is nobody to pass notices to, so this object withdraws as well. The
    // cast names the base under which it was registered.
    if (delegate)
        operation.setReplyDelegate(this);
    else
        operation.forgetDelegate(static_cast<KRStandardEditReplyDelegate*>(this));
}

// Reached through the privately inherited delegate interface, so outside code holding this class
// cannot call it directly. Without a panel the notice is dropped.
void KREditSessionInspectorOperations::objectDidUpdate()
{
    if (mReplyDelegate)
        mReplyDelegate->objectDidUpdate();
}

void KREditSessionInspectorOperations::addStampWithObjectInfo(const std::shared_ptr<KRContentsObjectInfo>& objectInfo)
{
    objects().addStampWithObjectInfo(objectInfo);
}

void KREditSessionInspectorOperations::changePhotoFrameMargin(KRVergeType type, qint64 width)
{
    objects().changePhotoFrameMargin(type, width);
}

void KREditSessionInspectorOperations::clearRecords()
{
    KRUndoRedoManager::sharedManager().clearRecords();
}

void KREditSessionInspectorOperations::trimSelectedObject()
{
    objects().trimSelectedObject();
}

void KREditSessionInspectorOperations::photoReplaceSelectObject()
{
    objects().photoReplaceSelectObject();
}
