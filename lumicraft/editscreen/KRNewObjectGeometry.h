#pragma once

#include <QPointF>
#include <QRectF>

// What a rectangle or line drawn for a new text or shape gives, in view points with y downward.
namespace KRNewObjectGeometry {

// The smaller x and y of the two points and the absolute differences.
QRectF normalizedRect(const QPointF& a, const QPointF& b);
// A line's rectangle: from the start, as wide as the drawn length, 1 high.
QRectF lineRect(const QPointF& start, const QPointF& current);
// The frame rotation, in degrees, that lays a line's rectangle along the drawn line: 0 to the right,
// 90 downward, 180 to the left, 270 upward; 0 when the points are equal. The arctangent is taken
// in single precision.
double lineRotation(const QPointF& start, const QPointF& current);

}  // namespace KRNewObjectGeometry
