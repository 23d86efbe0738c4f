#pragma once

#include "KRAddressWindowServices.h"

#include <memory>

class KRAddressDataManager;
class KREditAddressWindowController;
class KREditSenderWindowController;

// The address book's windows as the pages' object operations open them: the address form and the
// sender window on the user's address book. Each window is kept until the next one of its kind
// opens.
class KRAddressBookWindowServices : public KRAddressWindowServices
{
public:
    explicit KRAddressBookWindowServices(KRAddressDataManager& book);
    ~KRAddressBookWindowServices() override;

    void showEditWindowWithData(const KRAddressDataInfo& data, AddressCompletion didChange) override;
    void showNewRegistrationWindow(AddressCompletion didChange) override;
    void showEditSenderWindow(const std::shared_ptr<KRTemplateInfo>& templateInfo, SenderCompletion didChange) override;

private:
    KREditAddressWindowController& newForm();

    KRAddressDataManager& mBook;
    std::unique_ptr<KREditAddressWindowController> mForm;
    std::unique_ptr<KREditSenderWindowController> mSenderWindow;
};
