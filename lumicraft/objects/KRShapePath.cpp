/*
 * Builds the outline of a figure fitted to a given rectangle. shapePathWithType() picks the
 * builder, and the builders can also be called directly. Square, rounded and elliptic figures hand
 * the rectangle to Qt; the line, heart and star place fractions of its size through pointInRect(),
 * so they stretch with its proportions. No state is kept between calls.
 */
#include "KRShapePath.h"

#include <array>

namespace {

// A point given as fractions of the rectangle's size, placed in the rectangle.
QPointF pointInRect(double fx, double fy, const QRectF& rect)
{
    // Scales first, then shifts: in a rectangle at (10, 20) of size 200 by 100, (0.5, 0.98)
    // becomes (100, 98) and then (110, 118). Fractions outside 0 to 1 are not clamped.
    return KRShapePath::moveOriginPoint(QPointF(fx * rect.width(), fy * rect.height()), rect.topLeft());
}

}  // namespace

std::optional<QPainterPath> KRShapePath::shapePathWithType(KRShapeType type, const QRectF& rect, double cornerRadius)
{
    switch (type) {
    case KRShapeType::square: return squareShapePathWithRect(rect);
    case KRShapeType::roundSquare: return roundSquareShapePathWithRect(rect, cornerRadius);
    case KRShapeType::circle: return circleShapePathWithRect(rect);
    case KRShapeType::line: return lineShapePathWithRect(rect);
    case KRShapeType::heart: return hartShapePathWithRect(rect);
    case KRShapeType::star: return starShapePathWithRect(rect);
    default: return std::nullopt;
    }
}

QPainterPath KRShapePath::squareShapePathWithRect(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

QPainterPath KRShapePath::roundSquareShapePathWithRect(const QRectF& rect, double cornerRadius)
{
    QPainterPath path;
    // Qt's default size mode takes the radii in the rectangle's own units, not as percentages.
    path.addRoundedRect(rect, cornerRadius, cornerRadius);
    return path;
}

QPainterPath KRShapePath::circleShapePathWithRect(const QRectF& rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}

QPainterPath KRShapePath::lineShapePathWithRect(const QRectF& rect)
{
    QPainterPath path(pointInRect(0.0, 0.5, rect));
    path.lineTo(pointInRect(1.0, 0.5, rect));
    return path;
}

QPainterPath KRShapePath::hartShapePathWithRect(const QRectF& rect)
{
    const QPointF tip = pointInRect(0.5, 0.98, rect);
    QPainterPath path(tip);
    // The control points lie outside the rectangle, but the curve stays inside, its left lobe
    // ending about 0.012 of the width from the edge. The second curve mirrors this one about x =
    // 0.5 (-0.46 pairs with 1.46), so change both together.
    path.cubicTo(pointInRect(-0.46, 0.4, rect), pointInRect(0.25, -0.3, rect), pointInRect(0.5, 0.25, rect));
    path.cubicTo(pointInRect(0.75, -0.3, rect), pointInRect(1.46, 0.4, rect), tip);
    path.closeSubpath();
    return path;
}

QPainterPath KRShapePath::starShapePathWithRect(const QRectF& rect)
{
    // Single-precision fractions, as the star has always been drawn.
    static constexpr std::array<std::array<float, 2>, 10> points{{{0.2f, 0.97f},
                                                                  {0.5f, 0.85f},
                                                                  {0.8f, 0.97f},
                                                                  {0.78f, 0.64f},
                                                                  {1.0f, 0.38f},
                                                                  {0.675f, 0.31f},
                                                                  {0.5f, 0.03f},
                                                                  {0.325f, 0.31f},
                                                                  {0.0f, 0.38f},
                                                                  {0.22f, 0.64f}}};
    QPainterPath path(pointInRect(points[0][0], points[0][1], rect));
    // Point 0 already starts the path; closeSubpath() adds the tenth edge, from (0.22, 0.64) back
    // to (0.2, 0.97).
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(pointInRect(points[i][0], points[i][1], rect));
    path.closeSubpath();
    return path;
}

QPointF KRShapePath::moveOriginPoint(const QPointF& point, const QPointF& origin)
{
    return QPointF(point.x() + origin.x(), point.y() + origin.y());
}
