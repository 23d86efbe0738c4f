// The editors the object operations open: the in-place text editor here; the editors of empty
// frame photos (file chooser), free images (trim sheet), address and sender blocks, and the mouse
// drags, join with the commands and drags. Until then those requests open nothing and no drag
// begins, which is what the objects are told (mouseDraggedEdit answers NO).
#include "KRObjectOperation.h"

#include "KRObjectOperationDelegate.h"
#include "KRTextObject.h"
#include "KRUndoRedoManager.h"

void KRObjectOperation::openDoubleClickEditor(const std::shared_ptr<KRObject>& object)
{
    if (object && object->objectClass() == KRObjectClass::Text)
        editText(std::static_pointer_cast<KRTextObject>(object));
}

void KRObjectOperation::editEmptyObject() { }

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

bool KRObjectOperation::mouseDraggedEdit(const ViewEvent& /*event*/, unsigned /*type*/, ViewNode* /*targetView*/)
{
    return false;
}

void KRObjectOperation::continueMouseDraggedEdit(const ViewEvent& /*event*/) { }

void KRObjectOperation::endMouseDraggedEdit(const ViewEvent& /*event*/) { }
