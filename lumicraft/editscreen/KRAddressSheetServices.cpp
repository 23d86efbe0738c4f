#include "KRAddressSheetServices.h"

#include "KRInstalledService.h"

namespace {
// Before the address book is installed: no address and no sheet.
class UnsetAddressSheetServices : public KRAddressSheetServices
{
public:
    qsizetype registeredAddressCount() override { return 0; }
    bool hasAddressWithPrintLog() override { return false; }
    // Here and in the three sheets below the completion is dropped without being run, so callers
    // can't count on it for clean-up.
    void showAddressList(const std::function<void(bool)>&) override { }
    void showAddressShareWindow(const std::function<void()>&) override { }
    void showNoAddressConfirmWindow(const std::function<void(ConfirmAnswer)>&) override { }
    void showPrintLogResetConfirmWindow(const std::function<void(ConfirmAnswer)>&) override { }
};
}  // namespace

KRAddressSheetServices& KRAddressSheetServices::shared()
{
    return KRInstalledService<KRAddressSheetServices>::shared<UnsetAddressSheetServices>("KRAddressSheetServices");
}

void KRAddressSheetServices::install(std::shared_ptr<KRAddressSheetServices> services)
{
    KRInstalledService<KRAddressSheetServices>::install(std::move(services));
}
