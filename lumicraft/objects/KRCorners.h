#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

// One corner of a turned rectangle: index 1 (minX, minY), 2 (maxX, minY), 3 (minX, maxY),
// 4 (maxX, maxY) of the unturned rectangle, and where it lies once turned.
struct KRCorner
{
    quint64 index = 0;
    QPointF point;
};

// The four corners of rect, in index order 1 to 4, each turned by degrees about the rectangle's
// origin (sine and cosine in single precision).
QList<KRCorner> KRCorners(const QRectF& rect, double degrees);
