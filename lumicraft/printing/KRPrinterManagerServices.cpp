/*
 * Answers questions about the selected printer by passing them to the one manager that
 * KRPrinterManager::sharedManager() gives, and flattens the paper information into plain
 * KRPrinterPaperGeometry values. The two geometry questions each go through a static function that
 * takes the manager as an argument, so the same rules work for a given manager too. Both start
 * from a default geometry, return it as it is when the source is absent, and share
 * takeRectangles() for the rectangles. No state is kept here.
 */
#include "KRPrinterManagerServices.h"

#include "KRPrinterInfo.h"
#include "KRPrinterManager.h"

namespace {

KRPaperEdges edges(const QorEdgeRect& rect)
{
    return KRPaperEdges{rect.left, rect.top, rect.right, rect.bottom};
}

// Fills only the rectangles and the disc centre; the orientation, margin and outline fields are
// left for the caller to set.
void takeRectangles(const QorPaperSizeInfo& info, KRPrinterPaperGeometry& geometry)
{
    geometry.pageMarginRect = edges(info.pageMarginRect());
    geometry.applicationPaperRect = edges(info.applicationPaperRect());
    geometry.applicationPageRect = edges(info.applicationPageRect());
    geometry.drawImagePaperRect = edges(info.drawImagePaperRect());
    // The centre arrives as a width and height pair and is stored as x and y.
    geometry.xyCenterForCDR = QPointF(info.xyCenterForCDR().width, info.xyCenterForCDR().height);
}

}  // namespace

bool KRPrinterManagerServices::setPrinterSettingWithTemplate(const std::shared_ptr<KRTemplateInfo>& templateInfo)
{
    // The null test comes first, so a null template answers false without reaching for the
    // manager.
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
    // Both the printer and its media type can be absent; either case gives nullopt, which stays
    // distinct from a media type whose value is 0.
    if (!printer || !printer->selectedMediaType())
        return std::nullopt;
    return printer->selectedMediaType()->value();
}

KRPrinterPaperGeometry KRPrinterManagerServices::selectedPaperGeometry()
{
    return paperGeometryOfSelectedPrinter(KRPrinterManager::sharedManager());
}

KRPrinterPaperGeometry KRPrinterManagerServices::paperGeometryOfSelectedPrinter(const KRPrinterManager& manager)
{
    KRPrinterPaperGeometry geometry;
    const std::shared_ptr<KRPrinterInfo>& printer = manager.selectedPrinterInfo();
    // Returning here also skips the manager's own outline flag, so without a printer
    // drawCardOutline keeps its default.
    if (!printer)
        return geometry;
    geometry.selectedOrientaion = printer->selectedOrientaion();
    geometry.isMarginExists = printer->isMarginExists();
    geometry.drawCardOutline = manager.drawCardOutline();
    // A printer without paper information still reports the three fields set above; only the
    // rectangles and the disc centre keep their defaults.
    if (const std::optional<QorPaperSizeInfo>& info = printer->paperSizeInfo())
        takeRectangles(*info, geometry);
    return geometry;
}

KRPrinterPaperGeometry KRPrinterManagerServices::cardPaperGeometry(bool bordered)
{
    return cardPaperGeometryOfSelectedPrinter(KRPrinterManager::sharedManager(), bordered);
}

KRPrinterPaperGeometry KRPrinterManagerServices::cardPaperGeometryOfSelectedPrinter(KRPrinterManager& manager, bool bordered)
{
    KRPrinterPaperGeometry geometry;
    const std::optional<QorPaperSizeInfo> info = manager.cardPaperSizeInfo(bordered);
    if (!info)
        return geometry;
    // The bordered card media prints with the printer's margins, the borderless one without.
    geometry.drawCardOutline = bordered;
    geometry.isMarginExists = bordered;
    // The orientation is not set on this path and keeps its default, unlike in
    // paperGeometryOfSelectedPrinter().
    takeRectangles(*info, geometry);
    return geometry;
}
