/*
 * Computes an image's place on a page by pure geometry, with no state kept between calls. layout()
 * decides whether to turn the image and imageFrameWithRotation() scales and centres it.
 * uprightFrame() then converts that result for a y-down view, so it must be given the same page
 * size.
 */
#include "KRToolImageLayout.h"

#include <algorithm>

namespace {

// The single-precision cosine of a right angle, as the page's quarter turn computes it.
constexpr double kQuarterTurnCosine = -4.371139e-8;

}  // namespace

bool KRToolImageLayout::isWide(const QSizeF& size)
{
    return size.width() > size.height();
}

bool KRToolImageLayout::isDifferentFrameAndImageRotation(const QSizeF& page, const QSizeF& image)
{
    // A turn gains nothing for a square image. A square page counts as not wide, so a wide image
    // is turned on it.
    if (image.width() == image.height())
        return false;
    if (isWide(page))
        return !isWide(image);
    return isWide(image);
}

double KRToolImageLayout::fitScale(const QSizeF& area, const QSizeF& image)
{
    // Both image sides must be non-zero, as they divide; imageFrameWithRotation() checks this
    // before it calls.
    return std::min(area.width() / image.width(), area.height() / image.height());
}

KRToolImageLayout::Placement KRToolImageLayout::imageFrameWithRotation(const QSizeF& page, const QSizeF& image,
                                                                        Fitting fitting, bool turned)
{
    if (image.isEmpty() || page.isEmpty())
        return {};
    // A turned image is scaled against the page with its sides swapped, because its width will run
    // along the page's height.
    const QSizeF area = turned ? page.transposed() : page;
    const double scale = fitting == Fitting::Fill ? std::max(area.width() / image.width(), area.height() / image.height())
                                                  : fitScale(area, image);
    const QSizeF size = image * scale;
    QPointF origin((page.width() - size.width()) / 2, (page.height() - size.height()) / 2);
    // The centred origin is itself turned about the page's centre, so that turning the image about
    // the new origin leaves it centred. For a 400 x 600 page and a 300 x 200 image, the scale is
    // 2, the size 600 x 400, and the origin moves from (-100, 100) to about (400, 0).
    if (turned) {
        const QPointF centre(page.width() / 2, page.height() / 2);
        const QPointF d = origin - centre;
        const double c = kQuarterTurnCosine;
        origin = QPointF(centre.x() + c * d.x() - d.y(), centre.y() + d.x() + c * d.y());
    }
    return {QRectF(origin, size), turned};
}

KRToolImageLayout::Placement KRToolImageLayout::layout(const QSizeF& page, const QSizeF& image, Fitting fitting,
                                                       bool isAutoRotation)
{
    return imageFrameWithRotation(page, image, fitting, isAutoRotation && isDifferentFrameAndImageRotation(page, image));
}

KRToolImageLayout::UprightFrame KRToolImageLayout::uprightFrame(const QSizeF& page, const Placement& placement)
{
    const QRectF& frame = placement.frame;
    if (!placement.turned)
        return {QRectF(frame.x(), page.height() - frame.y() - frame.height(), frame.width(), frame.height()), 0};
    // The image's upper-left corner, (0, h) of the unturned image, after the counter-clockwise turn.
    const double c = kQuarterTurnCosine;
    // Continuing that example, (400, 0) less the height of 400 gives (0, 0), which is (0, 600) in
    // y-down coordinates; the width then runs up the page.
    const QPointF upperLeft(frame.x() - frame.height(), frame.y() + c * frame.height());
    return {QRectF(QPointF(upperLeft.x(), page.height() - upperLeft.y()), frame.size()), -90};
}
