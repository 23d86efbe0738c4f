#pragma once

#include "KRDragCorner.h"

#include <QList>
#include <QPointF>
#include <QRectF>

// One corner of a turned rectangle: which corner of the unturned rectangle it is, and where it lies
// once turned.
struct KRCorner
{
    KRDragCorner index = KRDragCorner::none;
    QPointF point;
};

// The four corners of rect, top left, top right, bottom left, bottom right, each turned by degrees about the rectangle's
// origin (sine and cosine in single precision).
QList<KRCorner> KRCorners(const QRectF& rect, double degrees);
