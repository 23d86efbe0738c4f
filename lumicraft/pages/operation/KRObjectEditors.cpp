/*
 * Chooses an editor from the class of an object and hands the work to the photo commands, the
 * address side or the delegate. A double click reaches it through a deferred call, a selection
 * command directly. The empty-object path opens something only where content is still absent,
 * while the double-click path opens the editor regardless of content. Text goes through the
 * recorder's guard and writes its own undo record when the editor answers.
 */
#include "KRObjectEditors.h"

#include "KRAddressSideEditors.h"
#include "KRObjectEditRecorder.h"
#include "KRObjectOperationDelegate.h"
#include "KRObjectOperationNotifier.h"
#include "KRObjectPhotoCommands.h"
#include "KRObjectSelection.h"
#include "KRPhotoFrameObject.h"
#include "KRSenderObject.h"
#include "KRTextObject.h"
#include "KRUndoRedoManager.h"

#include <QTimer>

KRObjectEditors::KRObjectEditors(const KRObjectOperationContext& context, KRObjectSelection& selection,
                                 KRObjectEditRecorder& recorder, KRObjectPhotoCommands& photoCommands,
                                 KRAddressSideEditors& addressSide)
    : mContext(context)
    , mSelection(selection)
    , mRecorder(recorder)
    , mPhotoCommands(photoCommands)
    , mAddressSide(addressSide)
{
}

void KRObjectEditors::didDoubleClick(const std::shared_ptr<KRObject>& object)
{
    if (!object || !mSelection.isItemSelectable())
        return;
    // An object that is already selected is not selected again, so a multiple selection it belongs
    // to stays as it is.
    if (!object->isSelected())
        mSelection.select(object, false);
    // The lambda shares ownership of object but holds a plain this, so the editors must still
    // exist when the event loop runs it.
    QTimer::singleShot(0, [this, object] { openDoubleClickEditor(object); });
}

void KRObjectEditors::editSelectObject()
{
    if (mSelection.isMultiple())
        return;
    const std::shared_ptr<KRObject> first = mSelection.first();
    // A text object ends here even when editText declines it; it does not go on to
    // editEmptyObject.
    if (first && first->objectClass() == KRObjectClass::Text)
        editText(std::static_pointer_cast<KRTextObject>(first));
    else
        editEmptyObject();
}

void KRObjectEditors::openDoubleClickEditor(const std::shared_ptr<KRObject>& object)
{
    if (!object)
        return;
    switch (object->objectClass()) {
    // Trimming works from the selection instead of object, which is why didDoubleClick selects
    // first.
    case KRObjectClass::AdditionalImage: mPhotoCommands.trimSelectedObject(); break;
    case KRObjectClass::Text: editText(std::static_pointer_cast<KRTextObject>(object)); break;
    case KRObjectClass::Address:
    case KRObjectClass::AddressText: mAddressSide.editAddress(KRAddressSideEditors::addressDataWithObject(object)); break;
    case KRObjectClass::Sender: mAddressSide.editSender(std::dynamic_pointer_cast<KRSenderObject>(object)); break;
    default: break;
    }
}

void KRObjectEditors::editEmptyObject()
{
    if (mSelection.isMultiple())
        return;
    const std::shared_ptr<KRObject> object = mSelection.first();
    if (!object)
        return;
    switch (object->objectClass()) {
    case KRObjectClass::PhotoFrame: {
        const auto frameObject = std::static_pointer_cast<KRPhotoFrameObject>(object);
        if (!frameObject->hasImage())
            mPhotoCommands.addNewPhotoFramePhoto(frameObject);
        break;
    }
    case KRObjectClass::Address:
        // The empty optional asks for a new address; a block that already has one is left alone.
        if (!KRAddressSideEditors::addressDataWithObject(object))
            mAddressSide.editAddress(std::nullopt);
        break;
    case KRObjectClass::Sender: {
        const auto sender = std::dynamic_pointer_cast<KRSenderObject>(object);
        if (sender && !sender->showsSender())
            mAddressSide.editSender(sender);
        break;
    }
    default: break;
    }
}

void KRObjectEditors::editText(const std::shared_ptr<KRTextObject>& text)
{
    if (!text || !text->isTextFrame())
        return;
    // Runs under the recorder's guard, so a second request within 200 ms opens no second editor.
    mRecorder.editObject([this, text] {
        KRObjectOperationDelegate* target = mContext.notifier.delegate();
        if (!target)
            return;
        KRUndoRedoManager& undo = mContext.undo;
        target->textObjectStringEdit(text, [text, &undo](const QString& edited) {
            // An unchanged text leaves before the reservation: "abc" edited to "abc" makes no undo
            // step, "abc" to "abd" makes one.
            if (edited == text->textValue())
                return;
            // The record is reserved and pushed while text still holds its old value; setting the
            // value first would let the record see the new one. The callback captures the undo
            // manager and the text but not this, so it does not depend on the editors when the
            // answer comes.
            undo.reserveUndoRecordWithType(KRUndoRecordType::textProperty, {text});
            undo.decideReserveUndoRecord();
            text->setTextValue(edited);
        });
    });
}
