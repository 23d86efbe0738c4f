/*
 * Converts between centres measured from the middle of the paper and rectangles measured from its
 * top-left corner. The current form needs only shifts by half the paper; the older one passes
 * through oldRect, which places the corner in upward coordinates and then flips it. The member
 * conversions read the stored paper size, so it must be set before them.
 */
#include "KRCoordinateConverter.h"

#include <cmath>
#include <numbers>

KRCoordinateConverter& KRCoordinateConverter::converter()
{
    static KRCoordinateConverter shared;
    return shared;
}

KRCoordinateConverter::KRCoordinateConverter(const QSizeF& paperSize)
{
    initApplicationPaperSize(paperSize);
}

void KRCoordinateConverter::initApplicationPaperSize(const QSizeF& size)
{
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()))
        return;
    mApplicationPaperSize = size;
}

QRectF KRCoordinateConverter::rectWithCenter(const QPointF& center, const QSizeF& size) const
{
    const QSizeF& paper = mApplicationPaperSize;
    // On 1000 x 1500 paper, centre (0, 0) with size 200 x 100 gives the origin (400, 700).
    return QRectF(center.x() - size.width() / 2 + paper.width() / 2, center.y() - size.height() / 2 + paper.height() / 2,
                  size.width(), size.height());
}

QPointF KRCoordinateConverter::centerFromRect(const QRectF& rect, double printingScale) const
{
    const QSizeF& paper = mApplicationPaperSize;
    // Scaling comes before the shift because the paper is in print units. On the same paper, the
    // view rectangle (200, 350, 100, 50) at scale 2 gives (0, 0).
    return QPointF((rect.x() + rect.width() / 2) * printingScale - paper.width() / 2,
                   (rect.y() + rect.height() / 2) * printingScale - paper.height() / 2);
}

QRectF KRCoordinateConverter::oldObjectRectWithCenter(const QPointF& center, const QSizeF& size, double rotation) const
{
    return oldRect(center, size, rotation, mApplicationPaperSize.height());
}

QRectF KRCoordinateConverter::oldPhotoFrameObjectRectWithCenter(const QPointF& center, const QSizeF& size, double rotation,
                                                                const QRectF& imageFrame) const
{
    return oldRect(center, size, rotation, imageFrame.height());
}

QPointF KRCoordinateConverter::bottomLeftToTopLeft(const QPointF& point, double viewHeight, double rotation,
                                                   double parentViewHeight)
{
    // The extra 90 degrees point along the frame's height instead of its width. At rotation 0 the
    // point simply rises by viewHeight before y is flipped.
    const float theta = static_cast<float>((rotation + 90) / 180 * std::numbers::pi);
    const double sine = std::sin(theta);
    const double cosine = std::cos(theta);
    return QPointF(point.x() + cosine * viewHeight, parentViewHeight - (sine * viewHeight + point.y()));
}

QRectF KRCoordinateConverter::oldRect(const QPointF& center, const QSizeF& size, double rotation, double parentViewHeight) const
{
    const QSizeF& paper = mApplicationPaperSize;
    const double x = paper.width() / 2 + center.x() - size.width() / 2;
    // Here y runs upward. With paper height 1500, centre 100 and height 100 it is 600; unrotated,
    // the flip gives 1500 - 700 = 800, as rectWithCenter does.
    const double y = paper.height() - (paper.height() / 2 + center.y()) - size.height() / 2;
    const QPointF origin = bottomLeftToTopLeft(QPointF(x, y), size.height(), rotation, parentViewHeight);
    return QRectF(origin, size);
}
