#include "KRObjectServices.h"

#include "KRInstalledService.h"
#include "KRObjectServicesStandIn.h"

KRObjectServices& KRObjectServices::shared()
{
    return KRInstalledService<KRObjectServices>::shared<KRObjectServicesStandIn>();
}

void KRObjectServices::install(std::shared_ptr<KRObjectServices> services)
{
    KRInstalledService<KRObjectServices>::install(std::move(services));
}
