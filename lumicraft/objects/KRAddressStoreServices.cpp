#include "KRAddressStoreServices.h"

#include "KRInstalledService.h"

namespace {
// Before the address book is installed: nothing is selected or written; the sender and the fonts
// are the new, empty records.
class UnsetAddressStoreServices : public KRAddressStoreServices
{
public:
    QList<KRAddressDataInfo> selectedAddressList() override { return {}; }
    void changeSelectWithData(const KRAddressDataInfo&, bool) override { }
    bool editAddressDataWithAddressInfo(const KRAddressDataInfo&) override { return false; }
    KRSenderDataInfo registeredSenderDataInfo() override { return KRSenderDataInfo(); }
    KRFontDataInfo registeredSenderFontDataInfo() override { return KRFontDataInfo(); }
    KRFontDataInfo registeredAddressFontDataInfo() override { return KRFontDataInfo(); }
};
}  // namespace

KRAddressStoreServices& KRAddressStoreServices::shared()
{
    return KRInstalledService<KRAddressStoreServices>::shared<UnsetAddressStoreServices>("KRAddressStoreServices");
}

void KRAddressStoreServices::install(std::shared_ptr<KRAddressStoreServices> services)
{
    KRInstalledService<KRAddressStoreServices>::install(std::move(services));
}
