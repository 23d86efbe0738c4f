#pragma once

#include <QImage>

// The Gaussian blur of photos and text shadows, on premultiplied ARGB32 images.
//
// Pixels outside the image count as transparent, so the edges of a blurred image fade; the answer
// keeps the size of its input. Small deviations use an exact sampled kernel reaching three standard
// deviations; larger ones (sigma >= exactKernelLimit) three successive box passes of the widths that
// best match the Gaussian, which keeps the cost independent of the radius. Each pass rounds to
// whole 8-bit levels.
class KRGaussianBlur
{
public:
    // Standard deviations below this use the exact kernel.
    static constexpr double exactKernelLimit = 3.0;

    // The image blurred with standard deviation sigma (pixels), as premultiplied ARGB32. A sigma
    // that is not positive gives the image unblurred (converted); a null image gives a null image.
    static QImage blurredImage(const QImage& image, double sigma);
    // The same with the exact sampled kernel at every sigma: the reference the box passes are
    // measured against.
    static QImage exactBlurredImage(const QImage& image, double sigma);
};
