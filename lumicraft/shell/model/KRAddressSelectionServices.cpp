/*
 * Connects navigation to the address book through the KRInstalledService holder that shared() and
 * install() both use; the do-nothing class is its fallback type, so a caller gets a usable
 * reference before anything is installed.
 */
#include "KRAddressSelectionServices.h"

#include "KRInstalledService.h"

namespace {
// Before the address book is installed there is nothing to deselect.
class UnsetAddressSelectionServices : public KRAddressSelectionServices
{
public:
    void deselectAllAddressData() override { }
};
}  // namespace

KRAddressSelectionServices& KRAddressSelectionServices::shared()
{
    return KRInstalledService<KRAddressSelectionServices>::shared<UnsetAddressSelectionServices>("KRAddressSelectionServices");
}

void KRAddressSelectionServices::install(std::shared_ptr<KRAddressSelectionServices> services)
{
    KRInstalledService<KRAddressSelectionServices>::install(std::move(services));
}
