#include "KRObjectServices.h"

#include "KRObjectServicesStandIn.h"

namespace {

std::shared_ptr<KRObjectServices>& installedServices()
{
    static std::shared_ptr<KRObjectServices> services;
    return services;
}

} // namespace

KRObjectServices& KRObjectServices::shared()
{
    auto& services = installedServices();
    if (!services)
        services = std::make_shared<KRObjectServicesStandIn>();
    return *services;
}

void KRObjectServices::install(std::shared_ptr<KRObjectServices> services)
{
    installedServices() = std::move(services);
}
