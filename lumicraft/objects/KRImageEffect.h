#pragma once

#include <QImage>
#include <QRectF>

// Renders the image a photo shows or prints: the base image blurred (radius following the base's
// reduction), cropped to the trim rectangle, made translucent by the transparency, and cut to a
// trimming shape by a mask. A short-lived value: a photo keeps one for its preview and makes a
// fresh one for every print rendering. All compositing happens on premultiplied QImages, never on
// the painter of a PDF. Main thread only.
class KRImageEffect
{
public:
    // Trimming shape without a mask.
    static constexpr quint64 plainTrimming = 1;

    KRImageEffect() = default;
    // rate: the base's reduction relative to the full-size image (1.0 for print).
    KRImageEffect(const QImage& image, double imageSizeRate);

    // The mask of a trimming shape 2 to 10 (":/images/trim_mask_NN.png"), opaque where the image is
    // cut away; a null image for any other type.
    static QImage maskImageWithType(quint64 type);

    // ---------------------------------------------------------------- Properties
    QImage baseImage() const { return mBaseImage; }
    void setBaseImage(const QImage& image) { mBaseImage = image; }
    double sizeRate() const { return mSizeRate; }
    void setSizeRate(double rate) { mSizeRate = rate; }
    // Blur amount 0 to 100; the Gaussian's radius is blur x sizeRate pixels.
    quint64 blur() const { return mBlur; }
    void setBlur(quint64 blur) { mBlur = blur; }
    // Percent 0 to 100: 0 opaque, 100 fully transparent.
    quint64 transparency() const { return mTransparency; }
    void setTransparency(quint64 transparency) { mTransparency = transparency; }
    // 1 plain rectangle, 2 to 10 mask shapes; other values draw no mask.
    quint64 trimmingType() const { return mTrimmingType; }
    void setTrimmingType(quint64 type) { mTrimmingType = type; }
    // The crop in pixels of the base image, origin at its bottom-left corner; empty = no crop.
    QRectF trimRect() const { return mTrimRect; }
    void setTrimRect(const QRectF& rect) { mTrimRect = rect; }

    // ---------------------------------------------------------------- Rendering
    // The rendered image (premultiplied ARGB32): the whole base at its pixel size without a crop,
    // else the crop's size (truncated to whole pixels); null without a base image. Without blur,
    // transparency, mask and crop it is the base itself, in the base's format.
    QImage effectedImage() const;
    // Whether the rendering is the base itself: no blur, transparency, mask or crop.
    bool changesNothing() const;

private:
    QImage mBaseImage;
    double mSizeRate = 1.0;
    quint64 mBlur = 0;
    quint64 mTransparency = 0;
    quint64 mTrimmingType = plainTrimming;
    QRectF mTrimRect;
};
