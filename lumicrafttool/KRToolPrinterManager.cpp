#include "KRToolPrinterManager.h"

KRToolPrinterManager& KRToolPrinterManager::sharedManager()
{
    return dynamic_cast<KRToolPrinterManager&>(KRPrinterManager::sharedManager());
}

bool KRToolPrinterManager::settingPrinterWithPrinterInfo(const KRPrinterInfo& printer)
{
    if (!printer.queueName() || !selectPrinterWithName(printer.queueName(), true))
        return false;
    if (printer.selectedPaperSource())
        selectPaperSourceWithValue(printer.selectedPaperSource()->value());
    if (printer.selectedPaperSize())
        selectPaperSize(printer.selectedPaperSize()->value());
    selectMargin(printer.isMarginExists());
    if (printer.selectedFeedSource())
        selectFeedSource(printer.selectedFeedSource()->value());
    if (printer.selectedMediaType())
        selectMediaType(printer.selectedMediaType()->value());
    if (printer.selectedPrintQuality())
        selectPrintQuality(printer.selectedPrintQuality()->value());
    selectOrientation(printer.selectedOrientaion());
    return true;
}
