/*
 * Tests two turned rectangles for contact: the corners of each are checked against the other, and
 * edge pairs are compared only when no corner lies inside. The second step is needed for a cross,
 * where a 10 x 2 bar over a 2 x 10 bar overlaps without a corner of either inside the other.
 */
#include "KRFrameOverlap.h"

#include "KRRectPoints.h"
#include "KRTurnVector.h"

#include <QList>
#include <QPointF>

namespace {

bool holds(const QRectF& rect, const QPointF& point)
{
    if (!(rect.width() > 0.0) || !(rect.height() > 0.0))
        return false;
    return rect.left() <= point.x() && point.x() < rect.right() && rect.top() <= point.y() && point.y() < rect.bottom();
}

// Whether a corner, turned back by the rectangle's angle about its origin, lies in it.
bool anyCornerIn(const QList<QPointF>& corners, const QRectF& rect, double rotate)
{
    for (const QPointF& corner : corners) {
        // Turning the corner back by the rectangle's own angle lets holds() compare against plain,
        // unturned sides.
        if (holds(rect, rect.topLeft() + KRTurnVector(corner - rect.topLeft(), -rotate)))
            return true;
    }
    return false;
}

bool sideOrOn(double first, double second)
{
    return first * second < 0.0 || first == 0.0 || second == 0.0;
}

// Whether the edges a-b and c-d meet (touching counts).
bool edgesMeet(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d)
{
    // Each value has one sign on one side of an edge's line, the other sign beyond it and 0 on it.
    // With a (0,0), b (4,0), c (2,-1), d (2,1), s1 is 4 and s2 is -4, t1 is -4 and t2 is 4, so the
    // edges cross.
    const double s1 = (a.y() - b.y()) * (a.x() - c.x()) + (a.x() - b.x()) * (c.y() - a.y());
    const double s2 = (a.y() - b.y()) * (a.x() - d.x()) + (a.x() - b.x()) * (d.y() - a.y());
    const double t1 = (c.y() - d.y()) * (c.x() - a.x()) + (c.x() - d.x()) * (a.y() - c.y());
    const double t2 = (c.y() - d.y()) * (c.x() - b.x()) + (c.x() - d.x()) * (b.y() - c.y());
    return sideOrOn(s1, s2) && sideOrOn(t1, t2);
}

}  // namespace

bool KRFrameOverlapsParent(const QRectF& frame, double rotate, const QRectF& parent, double parentRotate)
{
    const QList<QPointF> frameCorners = KRRectPoints(frame, rotate);
    const QList<QPointF> parentCorners = KRRectPoints(parent, parentRotate);
    if (anyCornerIn(frameCorners, parent, parentRotate) || anyCornerIn(parentCorners, frame, rotate))
        return true;
    for (qsizetype i = 0; i < 4; ++i) {
        const QPointF& a = frameCorners[i];
        // The remainder closes the outline: corner 3 pairs with corner 0.
        const QPointF& b = frameCorners[(i + 1) % 4];
        for (qsizetype j = 0; j < 4; ++j) {
            if (edgesMeet(a, b, parentCorners[j], parentCorners[(j + 1) % 4]))
                return true;
        }
    }
    return false;
}
