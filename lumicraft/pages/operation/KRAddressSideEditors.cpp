/*
 * Opens the address form and the sender window and carries what the user registered back to the
 * page. Both edits start through the recorder's editObject, and the windows answer later through
 * callbacks. Those callbacks capture this, so the editor, and the context, selection and recorder
 * it refers to, must outlive an open window.
 */
#include "KRAddressSideEditors.h"

#include "KRAddressObject.h"
#include "KRAddressStoreServices.h"
#include "KRAddressTextObject.h"
#include "KRAddressWindowServices.h"
#include "KREditDataManager.h"
#include "KRObjectEditRecorder.h"
#include "KRObjectOperationDelegate.h"
#include "KRObjectOperationNotifier.h"
#include "KRObjectSelection.h"
#include "KRSenderObject.h"
#include "KRTemplateProject.h"
#include "KRUndoRedoManager.h"

KRAddressSideEditors::KRAddressSideEditors(const KRObjectOperationContext& context, KRObjectSelection& selection,
                                           KRObjectEditRecorder& recorder)
    : mContext(context)
    , mSelection(selection)
    , mRecorder(recorder)
{
}

std::optional<KRAddressDataInfo> KRAddressSideEditors::addressDataWithObject(const std::shared_ptr<KRObject>& object)
{
    if (!object)
        return std::nullopt;
    // The object class picks the branch and the dynamic cast confirms it; if the two disagree, the
    // result is no address.
    if (object->objectClass() == KRObjectClass::Address) {
        if (const auto block = std::dynamic_pointer_cast<KRAddressObject>(object))
            return block->data();
    } else if (object->objectClass() == KRObjectClass::AddressText) {
        if (const auto text = std::dynamic_pointer_cast<KRAddressTextObject>(object))
            return text->addressData();
    }
    return std::nullopt;
}

void KRAddressSideEditors::editAddress(const std::optional<KRAddressDataInfo>& data)
{
    mRecorder.editObject([this, data] {
        // Both forms end in this callback. The delegate gets the new address first; then the
        // selection and the undo records are cleared, and the edit is reported last, when that
        // state is settled.
        KRAddressWindowServices::AddressCompletion didChange = [this](const KRAddressDataInfo& changed) {
            addressDataDidUpdate(changed);
            mSelection.deselectAllObjects();
            mContext.undo.clearRecords();
            mContext.notifier.selectObjectDidEdit();
        };
        KRAddressWindowServices& windows = KRAddressWindowServices::shared();
        if (data) {
            windows.showEditWindowWithData(*data, std::move(didChange));
            return;
        }
        // A new record is marked as selected in the store before the common steps run, so the
        // delegate is told about an address the store has already been asked to select.
        windows.showNewRegistrationWindow([didChange = std::move(didChange)](const KRAddressDataInfo& registered) {
            KRAddressStoreServices::shared().changeSelectWithData(registered, true);
            didChange(registered);
        });
    });
}

void KRAddressSideEditors::editSender(const std::shared_ptr<KRSenderObject>& sender)
{
    if (!sender)
        return;
    mRecorder.editObject([this, sender] {
        const std::shared_ptr<KRTemplateProject>& project = mContext.editData.loadedProject();
        // The sender window works on the project's template at index 0; without a project or that
        // template, no window opens.
        const std::shared_ptr<KRTemplateInfo> design = project ? project->templateInfoWithIndex(0) : nullptr;
        if (!design)
            return;
        KRAddressWindowServices::shared().showEditSenderWindow(design, [this, sender] {
            KRAddressStoreServices& store = KRAddressStoreServices::shared();
            // The sender is read from the store when the window completes, not when it opens, so
            // the block gets the values registered there.
            sender->updateWithData(store.registeredSenderDataInfo(), store.registeredSenderFontDataInfo());
            if (!sender->showsSender())
                mSelection.deselect(sender);
        });
    });
}

void KRAddressSideEditors::addressDataDidUpdate(const KRAddressDataInfo& data)
{
    mContext.notifier.tell([&](KRObjectOperationDelegate& target) { target.addressDataDidUpdate(data); });
}
