// The editors the object operations open: the in-place text editor, the photo chooser of an
// empty frame photo, the trim sheet of a free image, and the address side's sheets.
#include "KRObjectOperation.h"

#include "KRObjectOperationDelegate.h"
#include "KRPhotoFrameObject.h"
#include "KRSenderObject.h"
#include "KRTextObject.h"
#include "KRUndoRedoManager.h"

void KRObjectOperation::openDoubleClickEditor(const std::shared_ptr<KRObject>& object)
{
    if (!object)
        return;
    switch (object->objectClass()) {
    // This case works on the selection and ignores the object passed in, so the double-clicked
    // image must already be selected.
    case KRObjectClass::AdditionalImage: trimSelectedObject(); break;
    case KRObjectClass::Text: editText(std::static_pointer_cast<KRTextObject>(object)); break;
    case KRObjectClass::Address:
    case KRObjectClass::AddressText: editAddress(addressDataWithObject(object)); break;
    case KRObjectClass::Sender: editSender(std::dynamic_pointer_cast<KRSenderObject>(object)); break;
    default: break;
    }
}

// Opens an editor only where content is lacking: a frame without an image, an address without data
// or a sender that is not shown. Filled objects and multiple selections are left alone.
void KRObjectOperation::editEmptyObject()
{
    if (isMultipleSelected())
        return;
    const std::shared_ptr<KRObject> object = selectedFirstObject();
    if (!object)
        return;
    switch (object->objectClass()) {
    case KRObjectClass::PhotoFrame: {
        const auto frameObject = std::static_pointer_cast<KRPhotoFrameObject>(object);
        if (!frameObject->hasImage())
            addNewPhotoFramePhoto(frameObject);
        break;
    }
    case KRObjectClass::Address:
        // The empty optional tells editAddress that there is no existing entry to start from.
        if (!addressDataWithObject(object))
            editAddress(std::nullopt);
        break;
    case KRObjectClass::Sender: {
        const auto sender = std::dynamic_pointer_cast<KRSenderObject>(object);
        if (sender && !sender->showsSender())
            editSender(sender);
        break;
    }
    default: break;
    }
}

void KRObjectOperation::editText(const std::shared_ptr<KRTextObject>& text)
{
    if (!text || !text->isTextFrame())
        return;
    editObject([this, text] {
        KRObjectOperationDelegate* target = delegate();
        if (!target)
            return;
        // The inner lambda holds the text object by shared pointer, so it stays alive for as long
        // as the delegate keeps the callback.
        target->textObjectStringEdit(text, [text](const QString& edited) {
            // Unchanged text returns before a record is reserved, so closing the editor without a
            // change adds no undo step.
            if (edited == text->textValue())
                return;
            KRUndoRedoManager& undo = KRUndoRedoManager::sharedManager();
            undo.reserveUndoRecordWithType(KRUndoRecordType::textProperty, {text});
            undo.decideReserveUndoRecord();
            text->setTextValue(edited);
        });
    });
}
