#include "KRToolPrinterManager.h"

namespace {

bool isSelected(const KRPrinterInfo::Choice& selected, const KRPrinterInfo::Choice& wanted)
{
    return !wanted || (selected && selected->value() == wanted->value());
}

}  // namespace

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
    selectRecordsPaperWithMarginsWhereNeeded(printer);
    if (printer.selectedFeedSource())
        selectFeedSource(printer.selectedFeedSource()->value());
    if (printer.selectedMediaType())
        selectMediaType(printer.selectedMediaType()->value());
    if (printer.selectedPrintQuality())
        selectPrintQuality(printer.selectedPrintQuality()->value());
    selectOrientation(printer.selectedOrientaion());
    return true;
}

void KRToolPrinterManager::selectRecordsPaperWithMarginsWhereNeeded(const KRPrinterInfo& printer)
{
    const KRPrinterInfo::Choice& wanted = printer.selectedPaperSize();
    if (!selectedPrinterInfo() || printer.isMarginExists() || isSelected(selectedPrinterInfo()->selectedPaperSize(), wanted))
        return;
    selectMargin(true);
    selectPaperSize(wanted->value());
    if (isSelected(selectedPrinterInfo()->selectedPaperSize(), wanted))
        return;
    // Not offered with margins either: borderless, on the paper the printer takes instead.
    selectPaperSize(wanted->value());
    selectMargin(false);
}

std::optional<KRToolPrinterManager::PaperInstead> KRToolPrinterManager::paperInsteadOf(const KRPrinterInfo& printer) const
{
    const KRPrinterInfo::Choice& wanted = printer.selectedPaperSize();
    const std::shared_ptr<KRPrinterInfo>& selected = selectedPrinterInfo();
    const KRPrinterInfo::Choice used = selected ? selected->selectedPaperSize() : KRPrinterInfo::Choice();
    if (!wanted || !used)
        return std::nullopt;
    if (used->value() != wanted->value())
        return PaperInstead{used->displayName(), false};
    if (!printer.isMarginExists() && selected->isMarginExists())
        return PaperInstead{used->displayName(), true};
    return std::nullopt;
}
