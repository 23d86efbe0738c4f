#pragma once

#include <QRectF>
#include <QSizeF>

// The arithmetic of the trimming sheet between the preview and a free image's stored crop. The
// stored crop is in trimming units (pixels of the preview image divided by its reduction ratio,
// i.e. pixels of the full-size file) with the origin at the image's lower-left corner; the preview
// works in view points with y downward.
namespace KRTrimCrop {

// The image of pixelSize scaled proportionally up or down to fit area, centred in it.
QRectF fittedImageFrame(const QSizeF& area, const QSizeF& pixelSize);
// The stored crop as a rectangle of the image view (size imageViewSize, y downward) showing an
// image pixelWidth wide reduced by reductionRatio.
QRectF viewCropFromStored(const QRectF& stored, const QSizeF& imageViewSize, double pixelWidth, double reductionRatio);
// The inverse: a rectangle of the image view as the crop to store.
QRectF storedCropFromView(const QRectF& viewCrop, const QSizeF& imageViewSize, double pixelWidth, double reductionRatio);
// The image's new view size for a crop of cropSize: the crop's own size for a new image, so it shows
// as large as it was shown; otherwise the width kept and the crop's proportions.
QSizeF trimmedViewSize(bool isNewCreation, const QSizeF& cropSize, double currentWidth);

}  // namespace KRTrimCrop
