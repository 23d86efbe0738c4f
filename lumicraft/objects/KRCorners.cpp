/*
 * Turns each corner's offset from the top-left point and adds that point back, so the first entry
 * stays in place at every angle while the others swing around it.
 */
#include "KRCorners.h"

#include "KRTurnVector.h"

QList<KRCorner> KRCorners(const QRectF& rect, double degrees)
{
    const QPointF origin = rect.topLeft();
    const KRCorner corners[] = {{KRDragCorner::topLeft, rect.topLeft()},
                                {KRDragCorner::topRight, QPointF(rect.right(), rect.top())},
                                {KRDragCorner::bottomLeft, QPointF(rect.left(), rect.bottom())},
                                {KRDragCorner::bottomRight, rect.bottomRight()}};
    QList<KRCorner> turned;
    for (const KRCorner& corner : corners)
        turned.append({corner.index, origin + KRTurnVector(corner.point - origin, degrees)});
    return turned;
}
