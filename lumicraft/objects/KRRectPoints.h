#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

// The corners of rect turned by degrees about the rectangle's origin, in perimeter order:
// (minX, minY) (the origin itself, unchanged), (maxX, minY), (maxX, maxY), (minX, maxY).
// Each corner is turned by its polar angle, the arctangent, sine and cosine taken in single
// precision; a corner on the origin stays there.
QList<QPointF> KRRectPoints(const QRectF& rect, double degrees);
