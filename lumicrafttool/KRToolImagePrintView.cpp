/*
 * Builds the view tree for a one-page image print from the selected printer's paper. Paper lengths
 * go from dots to points, the layout is worked out in points within the image area, and the views
 * are made in print units. The printer manager is held by reference and read at each printView()
 * call, so it must outlive this object, and a paper selected in between changes the page.
 */
#include "KRToolImagePrintView.h"

#include "KRImageView.h"
#include "KRPrinterManager.h"
#include "KRUnits.h"
#include "PrintView.h"

#include <cmath>

KRToolImagePrintView::KRToolImagePrintView(KRPrinterManager& printers, const QImage& image, const QSizeF& imageSize,
                                           KROrientation orientation)
    : mPrinters(printers)
    , mImage(image)
    , mImageSize(imageSize)
    , mOrientation(orientation)
{
}

namespace {

// A length of the printer's paper geometry (dots at its resolution) in points, unsigned.
double points(const QorPaperSizeInfo& paper, double dots)
{
    // The horizontal resolution serves for both axes. The sign is dropped because edges left of or
    // above the origin can be negative.
    const auto resolution = static_cast<unsigned>(paper.resolution().width);
    return PrintView::convertValueToTargetResolution(std::abs(dots), resolution, unsigned(KRUnits::pointsPerInch));
}

}  // namespace

QRectF KRToolImagePrintView::printFrame(const KRPrinterManager& printers)
{
    const auto& printer = printers.selectedPrinterInfo();
    if (!printer || !printer->paperSizeInfo())
        return QRectF();
    const QorPaperSizeInfo& paper = *printer->paperSizeInfo();
    // The edges lie on either side of the origin, so their magnitudes add up: left -50 and right
    // 2500 dots at 300 dpi give 12 + 600 = 612 points.
    const QorEdgeRect rect = paper.applicationPaperRect();
    return QRectF(0, 0, points(paper, rect.left) + points(paper, rect.right),
                  points(paper, rect.top) + points(paper, rect.bottom));
}

QRectF KRToolImagePrintView::imageArea(const KRPrinterManager& printers)
{
    const QRectF page = printFrame(printers);
    const auto& printer = printers.selectedPrinterInfo();
    // A page that is not empty implies a selected printer with paper geometry, which the
    // dereferences here and below rely on; the emptiness test must therefore come first.
    if (page.isEmpty() || !printer->isMarginExists())
        return page;
    const QorPaperSizeInfo& paper = *printer->paperSizeInfo();
    const QorEdgeRect printableRect = paper.applicationPageRect();
    const QSizeF printable(points(paper, printableRect.right - printableRect.left),
                           points(paper, printableRect.bottom - printableRect.top));
    // The paper geometry gives the margins of each side of the page as it lies on the sheet.
    const QorEdgeRect margins = paper.pageMarginRect();
    // The margins position the printable size on the sheet; the intersection below trims whatever
    // would reach past the page.
    const QRectF area(QPointF(points(paper, margins.left), points(paper, margins.top)), printable);
    // A printer without a printable area of its own prints on the whole page.
    return area.isEmpty() ? page : area.intersected(page);
}

std::shared_ptr<ViewNode> KRToolImagePrintView::printView(int)
{
    const QSizeF page = printFrame(mPrinters).size();
    const QRectF area = imageArea(mPrinters);
    if (page.isEmpty() || area.isEmpty() || mImageSize.isEmpty())
        return nullptr;
    // The layout gets only the area's size, so its result is relative to the area's corner, which
    // matches the image view being a child of areaView.
    const KRToolImageLayout::UprightFrame placed = KRToolImageLayout::uprightFrame(
        area.size(), KRToolImageLayout::layout(area.size(), mImageSize, mFitting, mIsAutoRotation));
    const double scale = KRUnits::printUnitsPerPoint;
    auto sheet = std::make_shared<ViewNode>(QRectF(QPointF(0, 0), page * scale));
    sheet->setClipsToBounds(true);
    // A filled image overflows its area: what lies outside is not drawn.
    auto areaView = std::make_shared<ViewNode>(QRectF(area.topLeft() * scale, area.size() * scale));
    areaView->setClipsToBounds(true);
    const QRectF& frame = placed.frame;
    auto imageView = std::make_shared<KRImageView>(QRectF(frame.topLeft() * scale, frame.size() * scale));
    // The frame follows the file's own pixel size while the picture may be a reduced decode, so
    // each axis is stretched to fill the frame exactly.
    imageView->setImageScaling(KRImageView::ImageScaling::AxesIndependently);
    imageView->setImage(mImage);
    imageView->setFrameRotation(placed.rotation);
    areaView->addSubview(imageView);
    sheet->addSubview(areaView);
    return sheet;
}
