#include "KRPrinterManagerServices.h"

#include "KRPrinterManager.h"

namespace {

KRPaperEdges edges(const QorEdgeRect& rect)
{
    return KRPaperEdges{rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace

bool KRPrinterManagerServices::setPrinterSettingWithTemplate(const std::shared_ptr<KRTemplateInfo>& templateInfo)
{
    return templateInfo && mManager.setPrinterSettingWithTemplate(*templateInfo);
}

bool KRPrinterManagerServices::isSupportPaperSizeSelectedPrinter(const QString& paperSizeId)
{
    return mManager.isSupportPaperSizeSelectedPrinter(paperSizeId);
}

KRPrinterPaperGeometry KRPrinterManagerServices::selectedPaperGeometry()
{
    KRPrinterPaperGeometry geometry;
    const std::shared_ptr<KRPrinterInfo>& printer = mManager.selectedPrinterInfo();
    if (!printer)
        return geometry;
    geometry.selectedOrientaion = printer->selectedOrientaion();
    geometry.isMarginExists = printer->isMarginExists();
    geometry.drawCardOutline = mManager.drawCardOutline();
    if (const std::optional<QorPaperSizeInfo>& info = printer->paperSizeInfo()) {
        geometry.pageMarginRect = edges(info->pageMarginRect());
        geometry.applicationPaperRect = edges(info->applicationPaperRect());
        geometry.applicationPageRect = edges(info->applicationPageRect());
        geometry.drawImagePaperRect = edges(info->drawImagePaperRect());
        geometry.xyCenterForCDR = QPointF(info->xyCenterForCDR().width, info->xyCenterForCDR().height);
    }
    return geometry;
}
