/*
 * Forwards reading and installing the process's manager factory to KRInstalledService for this
 * type, keeping no state here.
 */
#include "KRPrinterManagerFactory.h"

#include "KRInstalledService.h"

std::shared_ptr<KRPrinterManagerFactory> KRPrinterManagerFactory::installed()
{
    return KRInstalledService<KRPrinterManagerFactory>::installed();
}

void KRPrinterManagerFactory::install(std::shared_ptr<KRPrinterManagerFactory> factory)
{
    KRInstalledService<KRPrinterManagerFactory>::install(std::move(factory));
}
