#pragma once

#include "KRAddressWindowServices.h"

#include <memory>

class KRAddressDataManager;
class KREditAddressWindowController;

// The address book's windows as the pages' object operations open them: the address form on the
// user's address book. Each form is kept until the next one opens. The sender window is not offered
// yet: its request opens nothing and runs no completion.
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
};
