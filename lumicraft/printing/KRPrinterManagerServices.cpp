#include "KRPrinterManagerServices.h"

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
