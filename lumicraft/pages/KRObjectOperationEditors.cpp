// The editors the object operations open: the in-place text editor and the photo chooser of an
// empty frame photo. The address and sender editors join with the address side.
#include "KRObjectOperation.h"

#include "KRObjectOperationDelegate.h"
#include "KRPhotoFrameObject.h"
#include "KRTextObject.h"
#include "KRUndoRedoManager.h"

void KRObjectOperation::openDoubleClickEditor(const std::shared_ptr<KRObject>& object)
{
    if (object && object->objectClass() == KRObjectClass::Text)
        editText(std::static_pointer_cast<KRTextObject>(object));
}

void KRObjectOperation::editEmptyObject()
{
    if (isMultipleSelected())
        return;
    const std::shared_ptr<KRObject> object = selectedFirstObject();
    if (!object || object->objectClass() != KRObjectClass::PhotoFrame)
        return;
    const auto frameObject = std::static_pointer_cast<KRPhotoFrameObject>(object);
    if (!frameObject->hasImage())
        addNewPhotoFramePhoto(frameObject);
}

void KRObjectOperation::editText(const std::shared_ptr<KRTextObject>& text)
{
    if (!text || !text->isTextFrame())
        return;
    editObject([this, text] {
        KRObjectOperationDelegate* target = delegate();
        if (!target)
            return;
        target->textObjectStringEdit(text, [text](const QString& edited) {
            if (edited == text->textValue())
                return;
            KRUndoRedoManager& undo = KRUndoRedoManager::sharedManager();
            undo.reserveUndoRecordWithType(undoRecordTextProperty, {text});
            undo.decideReserveUndoRecord();
            text->setTextValue(edited);
        });
    });
}
