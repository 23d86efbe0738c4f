#pragma once

#include <QPointF>
#include <QRectF>

class KRObject;

// The geometry of the knob drags, free of any state: angles, the resize of a frame by a corner,
// the scale that puts a dragged corner at the pointer, and the move of a line's end. Positions are
// view points; window locations grow downward like the page's.
namespace KRObjectDragGeometry {

// The clockwise angle from straight up to (dx, dy), with dy growing upward, in [0, 360); the
// quotient and the arc tangent in single precision.
double clockwiseAngleFromUp(double dx, double dy);
// A window point in the coordinates of object's superview (unchanged without one).
QPointF windowPointInSuperview(const KRObject& object, const QPointF& windowPoint);
// (origin change, size change) in view points for a corner drag of object by move.
QRectF resizeRectWithMovePoint(const QPointF& move, const KRObject& object);
// The factor that puts the dragged corner at the pointer (superview coordinates); 1.0 when the
// pointer left the start's quadrant.
double resizedScaleAtMousePoint(const QPointF& point, const QPointF& startPoint, const KRObject& target);
// Moves the dragged end of line (its drag corner 5 the start, 6 the end) by move, when the line
// takes the new frame.
void resizeLineWithMovePoint(const QPointF& move, KRObject& line);
// Whether object is a straight line shape.
bool isLineObject(const KRObject& object);

}  // namespace KRObjectDragGeometry
