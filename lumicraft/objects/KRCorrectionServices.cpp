#include "KRCorrectionServices.h"

#include "KRCorrectionServicesStandIn.h"
#include "KRInstalledService.h"

KRCorrectionServices& KRCorrectionServices::shared()
{
    return KRInstalledService<KRCorrectionServices>::shared<KRCorrectionServicesStandIn>();
}

void KRCorrectionServices::install(std::shared_ptr<KRCorrectionServices> services)
{
    KRInstalledService<KRCorrectionServices>::install(std::move(services));
}
