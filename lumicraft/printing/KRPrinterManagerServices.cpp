#include "KRPrinterManagerServices.h"

#include "KRPrinterInfo.h"
#include "KRPrinterManager.h"

bool KRPrinterManagerServices::setPrinterSettingWithTemplate(const std::shared_ptr<KRTemplateInfo>& templateInfo)
{
    return templateInfo && mManager.setPrinterSettingWithTemplate(*templateInfo);
}

bool KRPrinterManagerServices::isSupportPaperSizeSelectedPrinter(const QString& paperSizeId)
{
    return mManager.isSupportPaperSizeSelectedPrinter(paperSizeId);
}

bool KRPrinterManagerServices::isSelectedPrinterDriverless()
{
    const std::shared_ptr<KRPrinterInfo>& printer = mManager.selectedPrinterInfo();
    return printer && printer->isAirPrint();
}

std::optional<qint64> KRPrinterManagerServices::selectedMediaTypeValue()
{
    const std::shared_ptr<KRPrinterInfo>& printer = mManager.selectedPrinterInfo();
    if (!printer || !printer->selectedMediaType())
        return std::nullopt;
    return printer->selectedMediaType()->value();
}
