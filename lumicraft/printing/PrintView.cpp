#include "PrintView.h"

#include "sdk/QorPaperSizeInfo.h"

#include <QorPageFormat.h>

#include <cmath>

namespace {

constexpr unsigned kPointsPerInch = 72;

enum class Side { Width, Height };

// The side whose fit decides the borderless scale: where the image is larger than the page on one
// side only, that side; where it is smaller on both, its own longer side; else the side it
// overhangs by more.
Side governingSide(const QSizeF& page, const QSizeF& image)
{
    const double dW = page.width() - image.width();
    const double dH = page.height() - image.height();
    if (dW > 0 && dH > 0)
        return image.width() > image.height() ? Side::Width : Side::Height;
    if (dW < 0 && dH > 0)
        return Side::Width;
    if (dW > 0 && dH < 0)
        return Side::Height;
    return std::abs(std::trunc(dW)) > std::abs(std::trunc(dH)) ? Side::Width : Side::Height;
}

// The scale for one side of page length p and image length i. Native printers: the image-to-page
// ratio rounded up to hundredths, inverted. Driverless printers: half-way between 1 and the factor
// that fits the image.
double sideScale(double page, double image, bool isAirPrint)
{
    if (page <= 0 || image <= 0)
        return 0;
    if (isAirPrint)
        return 1 - (1 - page / image) / 2;
    const double roundedRatio = std::floor((image / page + 0.009999) * 100) / 100;
    return roundedRatio > 0 ? 1 / roundedRatio : 0;
}

double sideScale(Side side, const QSizeF& page, const QSizeF& image, bool isAirPrint)
{
    return side == Side::Width ? sideScale(page.width(), image.width(), isAirPrint)
                               : sideScale(page.height(), image.height(), isAirPrint);
}

}  // namespace

PrintView::PrintView(const QorPaperSizeInfo* geometry, bool isMarginExists, bool isAirPrint, const QSizeF& viewSize)
{
    const double resolutionWidth = geometry ? geometry->resolution().width : 0;
    const unsigned resolution = resolutionWidth >= 1 ? static_cast<unsigned>(resolutionWidth) : 0;

    if (isMarginExists) {
        const QorEdgeRect pageRect = geometry ? geometry->applicationPageRect() : QorEdgeRect{};
        const QorEdgeRect page = convertRectToTargetResolution(&pageRect, resolution, kPointsPerInch);
        // The size is the right and bottom edges themselves, as the layout of a page with margins
        // has always been printed.
        mFrame = QRectF(page.left, page.top, page.right, page.bottom);
        mImageFrame = QRectF(0, 0, page.right, page.bottom);
        return;
    }

    const QorEdgeRect paperRect = geometry ? geometry->applicationPaperRect() : QorEdgeRect{};
    const QorEdgeRect paper = convertRectToTargetResolution(&paperRect, resolution, kPointsPerInch);
    const QSizeF pageSize(paper.right - paper.left, paper.bottom - paper.top);
    const QSizeF imageSize(convertValueToTargetResolution(viewSize.width(), resolution, kPointsPerInch),
                           convertValueToTargetResolution(viewSize.height(), resolution, kPointsPerInch));
    const QSizeF scaled = imageSize * borderlessScale(pageSize, imageSize, isAirPrint);
    mFrame = QRectF(QPointF(0, 0), pageSize);
    mImageFrame = QRectF(QPointF((pageSize.width() - scaled.width()) / 2, (pageSize.height() - scaled.height()) / 2), scaled);
}

double PrintView::borderlessScale(const QSizeF& pageSize, const QSizeF& imageSize, bool isAirPrint)
{
    if (pageSize.isEmpty() || imageSize.isEmpty())
        return 0;
    double scale = sideScale(governingSide(pageSize, imageSize), pageSize, imageSize, isAirPrint);
    const QSizeF scaled = imageSize * scale;
    // One second look: the side the scaled image overhangs decides; no further check.
    if (scaled.width() > pageSize.width())
        scale = sideScale(Side::Width, pageSize, imageSize, isAirPrint);
    else if (scaled.height() > pageSize.height())
        scale = sideScale(Side::Height, pageSize, imageSize, isAirPrint);
    return scale;
}

double PrintView::convertValueToTargetResolution(double value, unsigned from, unsigned to)
{
    return from == 0 ? 0 : value * to / from;
}

QorEdgeRect PrintView::convertRectToTargetResolution(const QorEdgeRect* rect, unsigned from, unsigned to)
{
    if (!rect)
        return {};
    return {convertValueToTargetResolution(rect->left, from, to), convertValueToTargetResolution(rect->top, from, to),
            convertValueToTargetResolution(rect->right, from, to), convertValueToTargetResolution(rect->bottom, from, to)};
}

QSizeF PrintView::paperSize(const QorPageFormat* pageFormat)
{
    QOR_RECT paper{};
    if (!pageFormat || QorPageFormatGetAdjustedPaperRect(pageFormat, &paper) != QOR_PS_OK)
        return {};
    return QSizeF(paper.right - paper.left, paper.bottom - paper.top);
}
