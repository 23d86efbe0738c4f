#include "KRProgramLinkServices.h"

#include "KRInstalledService.h"

namespace {
class UnsetProgramLinkServices : public KRProgramLinkServices
{
public:
    bool openProgramLink(const QUrl&) override { return false; }
};
}  // namespace

KRProgramLinkServices& KRProgramLinkServices::shared()
{
    return KRInstalledService<KRProgramLinkServices>::shared<UnsetProgramLinkServices>("KRProgramLinkServices");
}

void KRProgramLinkServices::install(std::shared_ptr<KRProgramLinkServices> services)
{
    KRInstalledService<KRProgramLinkServices>::install(std::move(services));
}
