/*
 * Hands out the installed template list service, or a fallback that offers neither network nor
 * list, so callers of shared() need no case of their own for a missing service.
 */
#include "KRArtwellTemplateListService.h"

#include "KRInstalledService.h"
#include "WNSystemNetworkEnvironment.h"

namespace {
// Before the service is installed: no network, no list.
class UnsetArtwellTemplateList : public KRArtwellTemplateListService
{
public:
    bool isNetworkAvailable() override { return false; }
    std::optional<QByteArray> templateList() override { return std::nullopt; }
};
}  // namespace

// The default for services that do not override it: the system's own network state decides.
bool KRArtwellTemplateListService::isNetworkAvailable()
{
    return WNSystemNetworkEnvironment::isNetworkAvailable();
}

KRArtwellTemplateListService& KRArtwellTemplateListService::shared()
{
    return KRInstalledService<KRArtwellTemplateListService>::shared<UnsetArtwellTemplateList>("KRArtwellTemplateListService");
}

void KRArtwellTemplateListService::install(std::shared_ptr<KRArtwellTemplateListService> service)
{
    KRInstalledService<KRArtwellTemplateListService>::install(std::move(service));
}
