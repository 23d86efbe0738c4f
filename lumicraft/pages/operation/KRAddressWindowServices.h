#pragma once

#include "KRAddressDataInfo.h"

#include <functional>
#include <memory>

class KRTemplateInfo;

// The address book's windows that the object operations open over the edit screen: the address
// form (editing one record, or registering a new one) and the sender window. The address book's
// windows install themselves here; without them no window opens and no completion runs
// (KRInstalledService logs the omission). Each window is a sheet that ends later; its completion
// runs on the main thread, once, and only when the user registered the change. Main thread only.
class KRAddressWindowServices
{
public:
    using AddressCompletion = std::function<void(const KRAddressDataInfo& changed)>;
    using SenderCompletion = std::function<void()>;

    virtual ~KRAddressWindowServices() = default;

    // The installed services; without one, the safe "no".
    static KRAddressWindowServices& shared();
    // Installs the services (null: none).
    static void install(std::shared_ptr<KRAddressWindowServices> services);

    // Shows the address form for the record; didChange gets the changed record.
    virtual void showEditWindowWithData(const KRAddressDataInfo& data, AddressCompletion didChange) = 0;
    // Shows the empty address form; didChange gets the newly registered record.
    virtual void showNewRegistrationWindow(AddressCompletion didChange) = 0;
    // Shows the sender window for the design; didChange runs when the sheet ends with OK.
    virtual void showEditSenderWindow(const std::shared_ptr<KRTemplateInfo>& templateInfo, SenderCompletion didChange) = 0;
};
