/*
 * Keeps the installed address windows in KRInstalledService and supplies the fallback used until
 * there are any, so callers can use the shared instance without checking for it.
 */
#include "KRAddressWindowServices.h"

#include "KRInstalledService.h"

namespace {
// Before the address book's windows are installed: no window opens, so nothing changes.
class UnsetAddressWindowServices : public KRAddressWindowServices
{
public:
    // The completion is dropped without being called, so callers must not rely on it to finish
    // their work.
    void showEditWindowWithData(const KRAddressDataInfo&, AddressCompletion) override { }
    void showNewRegistrationWindow(AddressCompletion) override { }
    void showEditSenderWindow(const std::shared_ptr<KRTemplateInfo>&, SenderCompletion) override { }
};
}  // namespace

KRAddressWindowServices& KRAddressWindowServices::shared()
{
    return KRInstalledService<KRAddressWindowServices>::shared<UnsetAddressWindowServices>("KRAddressWindowServices");
}

void KRAddressWindowServices::install(std::shared_ptr<KRAddressWindowServices> services)
{
    KRInstalledService<KRAddressWindowServices>::install(std::move(services));
}
