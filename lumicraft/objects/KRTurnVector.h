#pragma once

#include <QPointF>

// The vector (dx, dy) turned by degrees in flipped coordinates (clockwise on screen for positive
// angles): (dx cos t - dy sin t, dx sin t + dy cos t). The angle is converted as t / 180 * pi and
// its sine and cosine are taken in single precision, then widened, as the object geometry does
// everywhere.
QPointF KRTurnVector(const QPointF& vector, double degrees);
