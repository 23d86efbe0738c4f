#include "KRMoveInside.h"

namespace {

// Print units a box may reach past the area, or be longer, without losing a printed dot.
constexpr double kTolerance = 0.5;

// The move along one axis that brings [start, start + length] inside [low, high]; none when it is
// longer.
std::optional<double> moveAlong(double start, double length, double low, double high)
{
    if (length > high - low + kTolerance)
        return std::nullopt;
    if (start < low - kTolerance)
        return low - start;
    if (start + length > high + kTolerance)
        return high - (start + length);
    return 0.0;
}

}  // namespace

std::optional<QPointF> KRMoveInside::leastMove(const QRectF& box, const QRectF& area)
{
    const std::optional<double> x = moveAlong(box.left(), box.width(), area.left(), area.right());
    const std::optional<double> y = moveAlong(box.top(), box.height(), area.top(), area.bottom());
    if (!x || !y)
        return std::nullopt;
    return QPointF(*x, *y);
}
