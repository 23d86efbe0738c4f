#include "KRInformationServices.h"

#include "KRInstalledService.h"

namespace {
// Without the information manager there are no notices.
class UnsetInformationServices : public KRInformationServices
{
public:
    // The other notice methods keep the base's defaults, which report no notice and run the
    // completion straight away.
    void loadInformation() override { }
};
}  // namespace

KRInformationServices& KRInformationServices::shared()
{
    return KRInstalledService<KRInformationServices>::shared<UnsetInformationServices>("KRInformationServices");
}

void KRInformationServices::install(std::shared_ptr<KRInformationServices> services)
{
    KRInstalledService<KRInformationServices>::install(std::move(services));
}
