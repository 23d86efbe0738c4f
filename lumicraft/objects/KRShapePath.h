#pragma once

#include "KRShapeType.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <optional>

// Outlines of the shape figures inside a rectangle (x, y, width, height) of a flipped coordinate
// system, y growing downward. Used by the shape object and by the preview of a shape being dragged out.
class KRShapePath
{
public:
    KRShapePath() = delete;

    // The outline of a figure of KRShapeType; none for any other type.
    static std::optional<QPainterPath> shapePathWithType(KRShapeType type, const QRectF& rect, double cornerRadius);
    static QPainterPath squareShapePathWithRect(const QRectF& rect);
    // Both corner radii are cornerRadius.
    static QPainterPath roundSquareShapePathWithRect(const QRectF& rect, double cornerRadius);
    // The ellipse inscribed in the rectangle.
    static QPainterPath circleShapePathWithRect(const QRectF& rect);
    // One segment across the middle of the rectangle, left to right.
    static QPainterPath lineShapePathWithRect(const QRectF& rect);
    // Two cubic curves from the tip at the bottom to the notch at the top and back.
    static QPainterPath hartShapePathWithRect(const QRectF& rect);
    // A closed five-pointed star of ten points, its top point at the top middle.
    static QPainterPath starShapePathWithRect(const QRectF& rect);
    // p moved by the origin o.
    static QPointF moveOriginPoint(const QPointF& point, const QPointF& origin);
};
