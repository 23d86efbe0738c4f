#include "KRToolImagePrintView.h"

#include "KRImageView.h"
#include "KRPrinterManager.h"
#include "KRUnits.h"
#include "PrintView.h"

#include <cmath>

KRToolImagePrintView::KRToolImagePrintView(KRPrinterManager& printers, const QImage& image, const QSizeF& imageSize,
                                           int64_t orientation)
    : mPrinters(printers)
    , mImage(image)
    , mImageSize(imageSize)
    , mOrientation(orientation)
{
}

QRectF KRToolImagePrintView::printFrame(const KRPrinterManager& printers)
{
    const auto& printer = printers.selectedPrinterInfo();
    if (!printer || !printer->paperSizeInfo())
        return QRectF();
    const QorPaperSizeInfo& paper = *printer->paperSizeInfo();
    const auto resolution = static_cast<unsigned>(paper.resolution().width);
    const QorEdgeRect rect = paper.applicationPaperRect();
    const auto points = [resolution](double dots) {
        return PrintView::convertValueToTargetResolution(std::abs(dots), resolution, unsigned(KRUnits::pointsPerInch));
    };
    return QRectF(0, 0, points(rect.left) + points(rect.right), points(rect.top) + points(rect.bottom));
}

std::shared_ptr<ViewNode> KRToolImagePrintView::printView(int)
{
    const QSizeF page = printFrame(mPrinters).size();
    if (page.isEmpty() || mImageSize.isEmpty())
        return nullptr;
    const KRToolImageLayout::UprightFrame placed
        = KRToolImageLayout::uprightFrame(page, KRToolImageLayout::layout(page, mImageSize, mFitting, mIsAutoRotation));
    const double scale = KRUnits::printUnitsPerPoint;
    auto sheet = std::make_shared<ViewNode>(QRectF(QPointF(0, 0), page * scale));
    sheet->setClipsToBounds(true);
    const QRectF& frame = placed.frame;
    auto imageView = std::make_shared<KRImageView>(QRectF(frame.topLeft() * scale, frame.size() * scale));
    imageView->setImageScaling(KRImageView::ImageScaling::AxesIndependently);
    imageView->setImage(mImage);
    imageView->setFrameRotation(placed.rotation);
    sheet->addSubview(imageView);
    return sheet;
}
