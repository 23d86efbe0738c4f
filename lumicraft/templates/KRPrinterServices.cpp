#include "KRPrinterServices.h"

#include "KRInstalledService.h"
#include "KRPrinterServicesStandIn.h"

KRPrinterServices& KRPrinterServices::shared()
{
    return KRInstalledService<KRPrinterServices>::shared<KRPrinterServicesStandIn>();
}

void KRPrinterServices::install(std::shared_ptr<KRPrinterServices> implementation)
{
    KRInstalledService<KRPrinterServices>::install(std::move(implementation));
}
