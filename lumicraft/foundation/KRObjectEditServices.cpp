#include "KRObjectEditServices.h"

#include "KRInstalledService.h"
#include "KRObjectEditServicesStandIn.h"

KRObjectEditServices& KRObjectEditServices::shared()
{
    return KRInstalledService<KRObjectEditServices>::shared<KRObjectEditServicesStandIn>();
}

void KRObjectEditServices::install(std::shared_ptr<KRObjectEditServices> services)
{
    KRInstalledService<KRObjectEditServices>::install(std::move(services));
}
