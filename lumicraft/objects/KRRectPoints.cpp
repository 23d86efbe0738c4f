/*
 * Turns the corners of a rectangle about its top-left corner by taking each corner's polar angle,
 * adding the turn and converting back at the same radius.
 */
#include "KRRectPoints.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

QPointF turnCorner(const QPointF& origin, const QPointF& corner, double degrees)
{
    const double dx = corner.x() - origin.x();
    const double dy = origin.y() - corner.y();  // upward, as the polar angle is measured
    // Without this test a corner on the origin, as with a zero width, would compute 0 / 0 and
    // return NaN.
    if (dx == 0.0 && dy == 0.0)
        return origin;
    // Base angle: 0 straight up, growing clockwise; a division by zero gives +-90 degrees.
    double phi = dy > 0.0 ? std::atan(float(dx / dy)) * kDegreesPerRadian
                          : 180.0 - std::atan(float(dx / std::fabs(dy))) * kDegreesPerRadian;
    if (phi < 0.0)
        phi += 360.0;
    // Taking off 90 measures the angle from the x axis, clockwise with y downward. A corner at dx
    // 10, dy 0 has phi 180 - 90 = 90, so a turn of 0 leaves it at (10, 0).
    const double angle = phi - 90.0 + degrees;
    const double radius = std::sqrt(dx * dx + dy * dy);
    const float radians = float(angle / kDegreesPerRadian);
    return QPointF(origin.x() + radius * double(std::cos(radians)), origin.y() + radius * double(std::sin(radians)));
}

}  // namespace

QList<QPointF> KRRectPoints(const QRectF& rect, double degrees)
{
    const QPointF origin = rect.topLeft();
    return {origin, turnCorner(origin, QPointF(rect.right(), rect.top()), degrees),
            turnCorner(origin, QPointF(rect.right(), rect.bottom()), degrees),
            turnCorner(origin, QPointF(rect.left(), rect.bottom()), degrees)};
}
