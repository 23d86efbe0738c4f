#pragma once

#include "KRPrinterManager.h"
#include "KRPrinterManagerServices.h"
#include "KRPrinterServicesStandIn.h"

// Printer services whose pages print on the paper of a test's own printer manager.
class ManagerPaper : public KRPrinterServicesStandIn
{
public:
    explicit ManagerPaper(KRPrinterManager& manager)
        : mManager(manager)
    {
    }
    KRPrinterPaperGeometry selectedPaperGeometry() override
    {
        return KRPrinterManagerServices::paperGeometryOfSelectedPrinter(mManager);
    }
    KRPrinterPaperGeometry cardPaperGeometry(bool bordered) override
    {
        return KRPrinterManagerServices::cardPaperGeometryOfSelectedPrinter(mManager, bordered);
    }

private:
    KRPrinterManager& mManager;
};
