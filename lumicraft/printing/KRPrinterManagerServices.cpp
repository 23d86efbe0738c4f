#include "KRPrinterManagerServices.h"

#include "KRPrinterManager.h"

bool KRPrinterManagerServices::setPrinterSettingWithTemplate(const std::shared_ptr<KRTemplateInfo>& templateInfo)
{
    return templateInfo && mManager.setPrinterSettingWithTemplate(*templateInfo);
}

bool KRPrinterManagerServices::isSupportPaperSizeSelectedPrinter(const QString& paperSizeId)
{
    return mManager.isSupportPaperSizeSelectedPrinter(paperSizeId);
}
