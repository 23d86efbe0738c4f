/*
 * Keeps start-up's update check behind KRInstalledService, with a fallback whose check does
 * nothing, so that callers of shared() need not test whether a check was installed.
 */
#include "KRTemplateUpdateServices.h"

#include "KRInstalledService.h"

namespace {
// Without the download manager there is nothing to look for.
class UnsetTemplateUpdateServices : public KRTemplateUpdateServices
{
public:
    void confirmTemplateUpdate() override { }
};
}  // namespace

KRTemplateUpdateServices& KRTemplateUpdateServices::shared()
{
    return KRInstalledService<KRTemplateUpdateServices>::shared<UnsetTemplateUpdateServices>("KRTemplateUpdateServices");
}

void KRTemplateUpdateServices::install(std::shared_ptr<KRTemplateUpdateServices> services)
{
    KRInstalledService<KRTemplateUpdateServices>::install(std::move(services));
}
