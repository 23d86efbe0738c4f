/*
 * Reduces a printer record to the plain values reported for a print, leaving the record unchanged.
 */
#include "KRPrinterInfoAnalytics.h"

#include "KRPrinterInfo.h"

namespace KRPrinterInfoAnalytics {

KRAnalyticsPrinterRecord analyticsRecord(const KRPrinterInfo& printer)
{
    // An absent selection is reported as 0, the same as a selected value of 0.
    const auto valueOf = [](const KRPrinterInfo::Choice& choice) { return choice ? choice->value() : 0; };
    KRAnalyticsPrinterRecord record;
    record.modelName = printer.modelName();
    record.isDriverless = printer.isAirPrint();
    record.isMarginExists = printer.isMarginExists();
    record.feedSource = valueOf(printer.selectedFeedSource());
    record.mediaType = valueOf(printer.selectedMediaType());
    record.printQuality = valueOf(printer.selectedPrintQuality());
    // Left at the record's own default when nothing is selected, instead of 0.
    if (printer.selectedAutoDuplex())
        record.autoDuplex = printer.selectedAutoDuplex()->value();
    return record;
}

}  // namespace KRPrinterInfoAnalytics
