// The editors of a postcard's address side: the address form over the recipient block and its
// texts, and the sender window over the sender block.
#include "KRObjectOperation.h"

#include "KRAddressObject.h"
#include "KRAddressStoreServices.h"
#include "KRAddressTextObject.h"
#include "KRAddressWindowServices.h"
#include "KREditDataManager.h"
#include "KRObjectOperationDelegate.h"
#include "KRSenderObject.h"
#include "KRTemplateProject.h"
#include "KRUndoRedoManager.h"

std::optional<KRAddressDataInfo> KRObjectOperation::addressDataWithObject(const std::shared_ptr<KRObject>& object)
{
    if (!object)
        return std::nullopt;
    // The class tag picks the branch and the cast confirms the type; if the two disagree, the
    // result is none.
    if (object->objectClass() == KRObjectClass::Address) {
        if (const auto block = std::dynamic_pointer_cast<KRAddressObject>(object))
            return block->data();
    } else if (object->objectClass() == KRObjectClass::AddressText) {
        if (const auto text = std::dynamic_pointer_cast<KRAddressTextObject>(object))
            return text->addressData();
    }
    return std::nullopt;
}

void KRObjectOperation::editAddress(const std::optional<KRAddressDataInfo>& data)
{
    // Both forms run inside the guarded editObject(), so a second request shortly after the first
    // opens no second form. The guard makes no undo record.
    editObject([this, data] {
        // Shared by both forms. The page gets the new address first, then the selection and the
        // undo records are emptied, and the delegate hears of the edit last, when all of that is
        // in place.
        KRAddressWindowServices::AddressCompletion didChange = [this](const KRAddressDataInfo& changed) {
            addressDataDidUpdate(changed);
            deselectAllObjects();
            KRUndoRedoManager::sharedManager().clearRecords();
            selectObjectDidEdit();
        };
        KRAddressWindowServices& windows = KRAddressWindowServices::shared();
        if (data) {
            windows.showEditWindowWithData(*data, std::move(didChange));
            return;
        }
        windows.showNewRegistrationWindow([didChange = std::move(didChange)](const KRAddressDataInfo& registered) {
            // Selects the new address in the store before didChange runs, so the delegate is told
            // about an address that is already selected there.
            KRAddressStoreServices::shared().changeSelectWithData(registered, true);
            didChange(registered);
        });
    });
}

void KRObjectOperation::editSender(const std::shared_ptr<KRSenderObject>& sender)
{
    if (!sender)
        return;
    // The captured shared pointer keeps the block alive until the window's callback has run, even
    // if the page drops it meanwhile.
    editObject([this, sender] {
        const std::shared_ptr<KRTemplateProject>& project = KREditDataManager::sharedManager().loadedProject();
        const std::shared_ptr<KRTemplateInfo> design = project ? project->templateInfoWithIndex(0) : nullptr;
        // No project, or none with a template at index 0, means no window; the guard still runs
        // its 200 ms.
        if (!design)
            return;
        KRAddressWindowServices::shared().showEditSenderWindow(design, [this, sender] {
            KRAddressStoreServices& store = KRAddressStoreServices::shared();
            sender->updateWithData(store.registeredSenderDataInfo(), store.registeredSenderFontDataInfo());
            // Asked only after the update, since the answer depends on the sender just stored.
            if (!sender->showsSender())
                deselect(sender);
        });
    });
}

void KRObjectOperation::addressDataDidUpdate(const KRAddressDataInfo& data)
{
    if (KRObjectOperationDelegate* target = delegate())
        target->addressDataDidUpdate(data);
}
