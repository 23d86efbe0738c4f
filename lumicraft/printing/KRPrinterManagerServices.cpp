#include "KRPrinterManagerServices.h"

#include "KRPrinterInfo.h"
#include "KRPrinterManager.h"

bool KRPrinterManagerServices::setPrinterSettingWithTemplate(const std::shared_ptr<KRTemplateInfo>& templateInfo)
{
    return templateInfo && KRPrinterManager::sharedManager().setPrinterSettingWithTemplate(*templateInfo);
}

bool KRPrinterManagerServices::isSupportPaperSizeSelectedPrinter(const QString& paperSizeId)
{
    return KRPrinterManager::sharedManager().isSupportPaperSizeSelectedPrinter(paperSizeId);
}

bool KRPrinterManagerServices::selectedPrinterIsA5Size10mmMargin() const
{
    return KRPrinterManager::sharedManager().selectedPrinterIsA5Size10mmMargin();
}

bool KRPrinterManagerServices::isSelectedPrinterDriverless()
{
    const std::shared_ptr<KRPrinterInfo>& printer = KRPrinterManager::sharedManager().selectedPrinterInfo();
    return printer && printer->isAirPrint();
}

std::optional<qint64> KRPrinterManagerServices::selectedMediaTypeValue()
{
    const std::shared_ptr<KRPrinterInfo>& printer = KRPrinterManager::sharedManager().selectedPrinterInfo();
    if (!printer || !printer->selectedMediaType())
        return std::nullopt;
    return printer->selectedMediaType()->value();
}
