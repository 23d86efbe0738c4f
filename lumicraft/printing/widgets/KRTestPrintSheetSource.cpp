/*
 * Turns the test view into the one page a print run asks for, by nesting three views: a sheet as
 * large as the paper, a clipping print area on it, and the fitted test view inside that area. The
 * paper geometry comes from the selected printer at the time of the call, so a change of paper
 * shows in the next call. Lengths pass from printer dots through points to print units before a
 * view gets them, except the margins, which go straight from dots to print units.
 */
#include "KRTestPrintSheetSource.h"

#include "KRFittedContentView.h"
#include "KRPrinterManager.h"
#include "KRUnits.h"
#include "PrintView.h"
#include "ViewNode.h"
#include "sdk/QorPaperSizeInfo.h"

namespace {

QRectF printUnitsFromPoints(const QRectF& points)
{
    return QRectF(KRUnits::printUnitsFromPoints(points.x()), KRUnits::printUnitsFromPoints(points.y()),
                  KRUnits::printUnitsFromPoints(points.width()), KRUnits::printUnitsFromPoints(points.height()));
}

}  // namespace

KRTestPrintSheetSource::KRTestPrintSheetSource(KRPrinterManager& printerManager,
                                               std::function<std::shared_ptr<ViewNode>()> makeView)
    : mPrinterManager(printerManager)
    , mMakeView(std::move(makeView))
{
}

std::shared_ptr<ViewNode> KRTestPrintSheetSource::printView(int index)
{
    const auto& printer = mPrinterManager.selectedPrinterInfo();
    // An index other than 0, or an empty function, gives no view and so ends in the null return
    // below, as a missing printer or paper size does.
    const std::shared_ptr<ViewNode> view = index == 0 && mMakeView ? mMakeView() : nullptr;
    if (!printer || !printer->paperSizeInfo() || !view)
        return nullptr;
    const QorPaperSizeInfo& geometry = *printer->paperSizeInfo();
    // A resolution below 1 becomes 0 rather than a huge unsigned number, and the margin scale
    // below tests for that 0 before it divides.
    const unsigned resolution = geometry.resolution().width >= 1 ? unsigned(geometry.resolution().width) : 0;
    const QorEdgeRect paperRect = geometry.applicationPaperRect();
    const QorEdgeRect paper
        = PrintView::convertRectToTargetResolution(&paperRect, resolution, unsigned(KRUnits::pointsPerInch));
    const PrintView layout(&geometry, printer->isMarginExists(), printer->isAirPrint(), view->frame().size());
    // The test views are laid out from the printable part's origin, so with margins the print view
    // lies there on the paper: the margins' left and top, whatever the page rectangle's own edges.
    QRectF frame = printUnitsFromPoints(layout.frame());
    if (printer->isMarginExists()) {
        const QorEdgeRect margins = geometry.pageMarginRect();
        // Print units per printer dot: at 600 dots per inch a margin of 300 dots becomes half of
        // printUnitsPerInch. Without a resolution the factor is 0 and the frame lies at the
        // paper's corner.
        const double toPrintUnits = resolution ? KRUnits::printUnitsPerInch / resolution : 0.0;
        frame.moveTopLeft(QPointF(margins.left, margins.top) * toPrintUnits);
    }

    // Only the paper's width and height count here, so the sheet starts at 0,0 even when the paper
    // rectangle's own edges do not.
    auto sheet = std::make_shared<ViewNode>(
        printUnitsFromPoints(QRectF(0, 0, paper.right - paper.left, paper.bottom - paper.top)));
    auto printArea = std::make_shared<ViewNode>(frame);
    // The fitted image may be larger than the print area, and without clipping it would run on
    // over the rest of the sheet.
    printArea->setClipsToBounds(true);
    printArea->addSubview(std::make_shared<KRFittedContentView>(printUnitsFromPoints(layout.imageFrame()), view));
    sheet->addSubview(printArea);
    return sheet;
}
