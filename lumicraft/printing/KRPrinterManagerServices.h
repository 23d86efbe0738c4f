#pragma once

#include "KRPrinterPaperQuery.h"
#include "KRPrinterServices.h"

class KRPrinterManager;

// The shared printer manager's answers to what the template model, the edit session and the pages
// ask of the selected printer. Installed by the programs at start-up for both interfaces; the
// manager itself is made by the first question (KRPrinterManager::sharedManager()).
class KRPrinterManagerServices : public KRPrinterServices, public KRPrinterPaperQuery
{
public:
    // NO for no template.
    bool setPrinterSettingWithTemplate(const std::shared_ptr<KRTemplateInfo>& templateInfo) override;
    bool isSupportPaperSizeSelectedPrinter(const QString& paperSizeId) override;
    bool selectedPrinterIsA5Size10mmMargin() const override;
    // NO without a selected printer.
    bool isSelectedPrinterDriverless() override;
    std::optional<qint64> selectedMediaTypeValue() override;
    // From the selected printer's paper information; all 0 without either.
    KRPrinterPaperGeometry selectedPaperGeometry() override;
    // The same answer for a given manager.
    static KRPrinterPaperGeometry paperGeometryOfSelectedPrinter(const KRPrinterManager& manager);
    // From the manager's card paper information (KRPrinterManager::cardPaperSizeInfo()).
    KRPrinterPaperGeometry cardPaperGeometry(bool bordered) override;
    static KRPrinterPaperGeometry cardPaperGeometryOfSelectedPrinter(KRPrinterManager& manager, bool bordered);
};
