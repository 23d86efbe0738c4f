#pragma once

#include <QRectF>

// Whether a frame turned by rotate degrees about its origin overlaps, however little, a parent
// rectangle turned by parentRotate about its own origin (both in the same coordinates): a corner
// of either lies in the other, or an edge of one meets an edge of the other. A point lies in a
// rectangle when minX <= x < maxX and minY <= y < maxY; an empty rectangle holds no point. Corners
// are turned with single-precision sine and cosine.
bool KRFrameOverlapsParent(const QRectF& frame, double rotate, const QRectF& parent, double parentRotate);
