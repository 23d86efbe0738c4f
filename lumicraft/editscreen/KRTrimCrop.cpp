/*
 * Converts a crop between its stored form, with y upward, and the preview's view points, with y
 * downward, and works out the sizes of the fitted image and the trimmed view. The two conversions
 * undo each other when given the same view size, pixel width and ratio.
 */
#include "KRTrimCrop.h"

#include <algorithm>

namespace {

QRectF scaled(const QRectF& rect, double factor)
{
    return QRectF(rect.x() * factor, rect.y() * factor, rect.width() * factor, rect.height() * factor);
}

// Between y upward from the bottom edge and y downward from the top edge: the same either way.
QRectF flipped(const QRectF& rect, double height)
{
    return QRectF(rect.x(), height - rect.y() - rect.height(), rect.width(), rect.height());
}

}  // namespace

QRectF KRTrimCrop::fittedImageFrame(const QSizeF& area, const QSizeF& pixelSize)
{
    if (pixelSize.width() <= 0 || pixelSize.height() <= 0)
        return QRectF();
    // The smaller ratio makes both sides fit: an image of 600 x 300 in an area of 300 x 200 is
    // scaled by 0.5 to 300 x 150 and placed at (0, 25).
    const double scale = std::min(area.width() / pixelSize.width(), area.height() / pixelSize.height());
    const double width = pixelSize.width() * scale;
    const double height = pixelSize.height() * scale;
    return QRectF(area.width() / 2 - width / 2, area.height() / 2 - height / 2, width, height);
}

QRectF KRTrimCrop::viewCropFromStored(const QRectF& stored, const QSizeF& imageViewSize, double pixelWidth,
                                      double reductionRatio)
{
    if (pixelWidth <= 0)
        return QRectF();
    // The flip uses the view's height, so scaling must come first here and last in
    // storedCropFromView. With a view of 300 x 200, pixel width 600 and ratio 1, a stored y of 40
    // and height of 100 become 20 and 50, and the flipped y is 130.
    return flipped(scaled(stored, imageViewSize.width() / pixelWidth * reductionRatio), imageViewSize.height());
}

QRectF KRTrimCrop::storedCropFromView(const QRectF& viewCrop, const QSizeF& imageViewSize, double pixelWidth,
                                      double reductionRatio)
{
    if (imageViewSize.width() <= 0 || reductionRatio <= 0)
        return QRectF();
    return scaled(flipped(viewCrop, imageViewSize.height()), pixelWidth / imageViewSize.width() / reductionRatio);
}

QSizeF KRTrimCrop::trimmedViewSize(bool isNewCreation, const QSizeF& cropSize, double currentWidth)
{
    if (isNewCreation || cropSize.width() <= 0)
        return cropSize;
    // The width stays and the height takes the crop's proportions: a crop of 100 x 50 at width 200
    // gives 200 x 100.
    return QSizeF(currentWidth, currentWidth * cropSize.height() / cropSize.width());
}
