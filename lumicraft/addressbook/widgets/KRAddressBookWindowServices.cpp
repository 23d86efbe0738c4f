/*
 * Opens each window through a controller built anew on the shared book and owned here, since the
 * show calls hand over no ownership. Editing and new registration share one form slot, so opening
 * either replaces the other's controller.
 */
#include "KRAddressBookWindowServices.h"

#include "KREditAddressWindowController.h"
#include "KREditSenderWindowController.h"

KRAddressBookWindowServices::KRAddressBookWindowServices(KRAddressDataManager& book)
    : mBook(book)
{
}

// Defined here, where the controllers are complete types, as the unique_ptr members need to delete
// them.
KRAddressBookWindowServices::~KRAddressBookWindowServices() = default;

// The reference holds only until the next call, which destroys this form's controller.
KREditAddressWindowController& KRAddressBookWindowServices::newForm()
{
    mForm = std::make_unique<KREditAddressWindowController>(mBook);
    return *mForm;
}

void KRAddressBookWindowServices::showEditWindowWithData(const KRAddressDataInfo& data, AddressCompletion didChange)
{
    newForm().showEditWindowWithData(data, std::move(didChange));
}

void KRAddressBookWindowServices::showNewRegistrationWindow(AddressCompletion didChange)
{
    newForm().showNewRegistrationWindow(std::move(didChange));
}

void KRAddressBookWindowServices::showEditSenderWindow(const std::shared_ptr<KRTemplateInfo>& templateInfo,
                                                       SenderCompletion didChange)
{
    mSenderWindow = std::make_unique<KREditSenderWindowController>(mBook);
    mSenderWindow->showEditSenderWindow(templateInfo, std::move(didChange));
}
