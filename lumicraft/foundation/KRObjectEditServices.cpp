#include "KRObjectEditServices.h"

#include "KRObjectEditServicesStandIn.h"

namespace {

std::shared_ptr<KRObjectEditServices>& installedServices()
{
    static std::shared_ptr<KRObjectEditServices> services;
    return services;
}

} // namespace

KRObjectEditServices& KRObjectEditServices::shared()
{
    auto& services = installedServices();
    if (!services)
        services = std::make_shared<KRObjectEditServicesStandIn>();
    return *services;
}

void KRObjectEditServices::install(std::shared_ptr<KRObjectEditServices> services)
{
    installedServices() = std::move(services);
}
