#include "KRNewObjectGeometry.h"

#include <QLineF>

#include <cmath>
#include <numbers>

QRectF KRNewObjectGeometry::normalizedRect(const QPointF& a, const QPointF& b)
{
    return QRectF(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::fabs(a.x() - b.x()), std::fabs(a.y() - b.y()));
}

QRectF KRNewObjectGeometry::lineRect(const QPointF& start, const QPointF& current)
{
    return QRectF(start, QSizeF(QLineF(start, current).length(), 1.0));
}

double KRNewObjectGeometry::lineRotation(const QPointF& start, const QPointF& current)
{
    // The arctangent and pi in single precision, so that the axes come out whole: atan(inf) is
    // exactly half of pi then.
    constexpr double pi = float(std::numbers::pi);
    const double dy = start.y() - current.y();
    const double dx = current.x() - start.x();
    double angle;
    if (dy > 0.0)
        angle = double(std::atan(float(dx / dy))) * 180.0 / pi;
    else
        angle = double(std::atan(float(dx / std::fabs(dy)))) * 180.0 / -pi + 180.0;
    if (angle < 0.0)
        angle += 360.0;
    double rotation = std::isnan(angle) ? 0.0 : angle - 90.0;
    if (rotation < 0.0)
        rotation += 360.0;
    return rotation;
}
