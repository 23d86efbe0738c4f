/*
 * Does the arithmetic behind the mouse drags: angles, the resizing of turned frames, scale factors
 * and the ends of lines. Frames turn about their top-left corner, and angles are in degrees,
 * clockwise on a page whose y grows downward. Only resizeLineWithMovePoint changes an object; the
 * other functions return values for the caller to apply.
 */
#include "KRObjectDragGeometry.h"

#include "KRObject.h"
#include "KRShapeObject.h"
#include "KRTurnVector.h"

#include <QLineF>

#include <cmath>
#include <numbers>

namespace {
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// The polar angle of a vector with y growing downward (clockwise from +x); 0 for a zero vector.
double polarAngle(const QPointF& vector)
{
    if (vector.isNull())
        return 0.0;
    // Flipping y and taking off 90 turns an angle from up into one from +x, between -90 and 270:
    // straight down gives 180 - 90 = 90, straight up 0 - 90 = -90.
    return KRObjectDragGeometry::clockwiseAngleFromUp(vector.x(), -vector.y()) - 90.0;
}
}  // namespace

namespace KRObjectDragGeometry {

double clockwiseAngleFromUp(double dx, double dy)
{
    // atan covers only half a turn, so the lower half is measured back from 180: (1, -1) gives 135
    // and (-1, -1) gives 225. A dy of 0 divides to an infinity and gives 90 or 270, but dx and dy
    // both 0 give no number, so callers rule that out first.
    double angle = dy > 0 ? std::atan(float(dx / dy)) * kDegreesPerRadian
                          : 180.0 - std::atan(float(dx / std::abs(dy))) * kDegreesPerRadian;
    if (angle < 0)
        angle += 360.0;
    return angle;
}

QPointF windowPointInSuperview(const KRObject& object, const QPointF& windowPoint)
{
    const ViewNode* parent = object.superview();
    return parent ? parent->convertPointFromView(windowPoint, nullptr) : windowPoint;
}

QRectF resizeRectWithMovePoint(const QPointF& move, const KRObject& object)
{
    const double theta = object.frameRotation();
    const QPointF axisX = KRTurnVector(QPointF(1, 0), theta);  // (cos, sin) in single precision
    const double c = axisX.x(), s = axisX.y();
    // The mouse movement in the object's own axes. At 90 degrees a movement of (0, 10) gives u =
    // 10 and v = 0, so dragging down the page changes the width.
    const double u = move.x() * c + move.y() * s;
    const double v = -move.x() * s + move.y() * c;
    const KRDragCorner corner = object.dragCornerType();
    double dw = corner == KRDragCorner::topLeft || corner == KRDragCorner::bottomLeft ? -u : u;
    double dh = corner == KRDragCorner::topLeft || corner == KRDragCorner::topRight ? -v : v;
    // With the aspect locked the larger change leads: at 200 by 100, changes of 10 and 2 become 10
    // and 5.
    if (object.isAspectLock() && object.frame().height() != 0) {
        const double ratio = object.frame().width() / object.frame().height();
        if (std::abs(dw) > std::abs(dh))
            dh = dw / ratio;
        else
            dw = dh * ratio;
    }
    const QRectF print = object.printingFrame();
    const double printScale = object.printScale();
    const QSizeF allowed
        = object.validateFrameSizeWithPrintSize(QSizeF(print.width() + dw * printScale, print.height() + dh * printScale));
    const double dW = (allowed.width() - print.width()) * object.previewScale();
    const double dH = (allowed.height() - print.height()) * object.previewScale();
    // The corner opposite the dragged one has to stay put. A drag at the bottom right needs no
    // shift, as the top left is the pivot; the other corners move the origin along the turned
    // axes, at 0 degrees by (-dW, -dH) for the top left.
    QPointF origin;
    if (corner == KRDragCorner::topLeft) {
        const double radians = theta / 180.0 * std::numbers::pi;
        origin = QPointF(-dW * std::cos(radians) + dH * std::sin(radians), -dW * std::sin(radians) - dH * std::cos(radians));
    } else if (corner == KRDragCorner::topRight) {
        origin = QPointF(dH * s, -dH * c);
    } else if (corner == KRDragCorner::bottomLeft) {
        origin = QPointF(-dW * c, -dW * s);
    }
    return QRectF(origin, QSizeF(dW, dH));
}

double resizedScaleAtMousePoint(const QPointF& point, const QPointF& startPoint, const KRObject& target)
{
    const QRectF frame = target.frame();
    const QPointF half(frame.width() / 2, frame.height() / 2);
    const QPointF center = frame.topLeft() + KRTurnVector(half, target.frameRotation());
    const bool leftAbove = startPoint.x() < center.x() && startPoint.y() < center.y();
    const bool leftBelow = startPoint.x() < center.x() && startPoint.y() > center.y();
    const bool rightAbove = startPoint.x() > center.x() && startPoint.y() < center.y();
    // Every other start (right-below, or on a line through the centre) counts as right-below.
    const bool startLeft = leftAbove || leftBelow;
    const bool startAbove = leftAbove || rightAbove;
    const bool inQuadrant = (startLeft ? point.x() < center.x() : point.x() > center.x())
        && (startAbove ? point.y() < center.y() : point.y() > center.y());
    const double halfDiagonal = std::hypot(half.x(), half.y());
    // Once the mouse leaves the quadrant of the start, the size is kept instead of growing again
    // on the other side. Inside it, a 60 by 80 frame has a half diagonal of 50, so a mouse 75 from
    // the centre gives 1.5.
    if (!inQuadrant || halfDiagonal == 0)
        return 1.0;
    return QLineF(center, point).length() / halfDiagonal;
}

void resizeLineWithMovePoint(const QPointF& move, KRObject& line)
{
    const QRectF frame = line.frame();
    const QRectF base = line.objectBaseFrame();
    const double theta = line.frameRotation();
    const QPointF origin = frame.topLeft();
    // The line starts at the middle of the base frame's left edge, kept as a distance and an angle
    // so that it can be turned with the object.
    const QPointF startOffset(base.x(), base.y() + base.height() / 2);
    const double phi = polarAngle(startOffset);
    const double distance = std::hypot(startOffset.x(), startOffset.y());
    QPointF start = origin + KRTurnVector(QPointF(distance, 0), theta + phi);
    QPointF end = start + KRTurnVector(QPointF(base.width(), 0), theta);
    if (line.dragCornerType() == KRDragCorner::lineStart)
        start += move;
    else if (line.dragCornerType() == KRDragCorner::lineEnd)
        end += move;
    // A line dragged to no length has no direction of its own and keeps the old one.
    double rho = end == start ? theta : polarAngle(end - start);
    if (rho < 0)
        rho += 360.0;
    // Steps back from the start by the same offset, turned to the new direction. With an offset of
    // (10, 0), a start at (10, 0) and an end dragged to (110, 100), rho is 45 and the origin
    // becomes about (2.9, -7.1).
    const QPointF newOrigin = start + KRTurnVector(QPointF(distance, 0), rho + phi - 180.0);
    const double width = QLineF(start, end).length() + (frame.width() - base.width());
    const QRectF moved(newOrigin, QSizeF(width, frame.height()));
    if (line.canResizeWithSize(moved.size()) && line.willChangeFrame(moved, rho))
        line.setFrame(moved, rho);
}

bool isLineObject(const KRObject& object)
{
    // The class test comes first, because the cast is valid only for shapes.
    return object.objectClass() == KRObjectClass::Shape
        && static_cast<const KRShapeObject&>(object).type() == KRShapeType::line;
}

}  // namespace KRObjectDragGeometry
