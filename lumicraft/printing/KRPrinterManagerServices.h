#pragma once

#include "KRPrinterServices.h"

class KRPrinterManager;

// The printer manager's answers to what the edit session and the pages ask of the selected printer.
class KRPrinterManagerServices : public KRPrinterServices
{
public:
    explicit KRPrinterManagerServices(KRPrinterManager& manager)
        : mManager(manager)
    {
    }

    // NO for no template.
    bool setPrinterSettingWithTemplate(const std::shared_ptr<KRTemplateInfo>& templateInfo) override;
    bool isSupportPaperSizeSelectedPrinter(const QString& paperSizeId) override;
    // NO without a selected printer.
    bool isSelectedPrinterDriverless() override;
    std::optional<qint64> selectedMediaTypeValue() override;

private:
    KRPrinterManager& mManager;
};
