/*
 * Delegates storage of the photo list services to KRInstalledService, naming
 * KRPhotoListServicesStandIn as the type to use when none is installed.
 */
#include "KRPhotoListServices.h"

#include "KRInstalledService.h"
#include "KRPhotoListServicesStandIn.h"

KRPhotoListServices& KRPhotoListServices::shared()
{
    return KRInstalledService<KRPhotoListServices>::shared<KRPhotoListServicesStandIn>();
}

void KRPhotoListServices::install(std::shared_ptr<KRPhotoListServices> implementation)
{
    KRInstalledService<KRPhotoListServices>::install(std::move(implementation));
}
