/*
 * Turns a vector by an angle; 90 degrees takes (1, 0) to about (0, 1), which is downward on
 * screen.
 */
#include "KRTurnVector.h"

#include <cmath>
#include <numbers>

QPointF KRTurnVector(const QPointF& vector, double degrees)
{
    const float radians = float(degrees / 180.0 * std::numbers::pi);
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    return QPointF(vector.x() * cosine - vector.y() * sine, vector.x() * sine + vector.y() * cosine);
}
