#include "KRSpaceView.h"

#include <cmath>

QList<QRectF> KRSpaceView::drawnArea() const
{
    if (backgroundColor())
        return {bounds()};
    if (!borderColor())
        return {};
    // The border is stroked inside the bounds, as wide as its width rounded up (a hairline when 0);
    // antialiasing reaches a little further in.
    constexpr double antialiasing = 2.0;
    const QRectF outer = bounds();
    const double band = std::ceil(borderWidth()) + antialiasing;
    if (2.0 * band >= outer.width() || 2.0 * band >= outer.height())
        return {outer};
    const double innerHeight = outer.height() - 2.0 * band;
    return {QRectF(0.0, 0.0, outer.width(), band), QRectF(0.0, outer.height() - band, outer.width(), band),
            QRectF(0.0, band, band, innerHeight), QRectF(outer.width() - band, band, band, innerHeight)};
}
