#include "KRCorners.h"

#include "KRTurnVector.h"

QList<KRCorner> KRCorners(const QRectF& rect, double degrees)
{
    const QPointF origin = rect.topLeft();
    const QPointF corners[]
        = {rect.topLeft(), QPointF(rect.right(), rect.top()), QPointF(rect.left(), rect.bottom()), rect.bottomRight()};
    QList<KRCorner> turned;
    for (quint64 i = 0; i < 4; ++i)
        turned.append({i + 1, origin + KRTurnVector(corners[i] - origin, degrees)});
    return turned;
}
