/*
 * Makes one shared object and installs it behind both printer question interfaces.
 */
#include "KRPrintingStartup.h"

#include "KRPrinterManagerServices.h"

void KRPrintingStartup::installServices()
{
    const auto printer = std::make_shared<KRPrinterManagerServices>();
    KRPrinterServices::install(printer);
    KRPrinterPaperQuery::install(printer);
}
