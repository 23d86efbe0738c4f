/*
 * Access to the navigation services goes through KRInstalledService: install() hands over shared
 * ownership, and shared() falls back to KRNavigationServicesStandIn when nothing is installed.
 */
#include "KRNavigationServices.h"

#include "KRInstalledService.h"
#include "KRNavigationServicesStandIn.h"

KRNavigationServices& KRNavigationServices::shared()
{
    return KRInstalledService<KRNavigationServices>::shared<KRNavigationServicesStandIn>();
}

void KRNavigationServices::install(std::shared_ptr<KRNavigationServices> implementation)
{
    KRInstalledService<KRNavigationServices>::install(std::move(implementation));
}
