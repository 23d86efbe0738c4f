/*
 * Tests whether a turned rectangle overlaps the printable circle of a disc page.
 * rectReachesDiscOfPage() collects the page's bounds, rotation and scale and the diameter from the
 * disc settings, derives centre and radius from them, and leaves the decision to
 * rectReachesCircle(). The functions keep no state; rectangle, centre and radius must share the
 * page's coordinates.
 */
#include "KRDiscContainment.h"

#include "KRConfigPrinterRecords.h"
#include "KRDiscSettings.h"
#include "KRPage.h"
#include "KRTurnVector.h"
#include "KRUnits.h"

#include <QLineF>

#include <algorithm>

QPointF KRDiscContainment::discCenter(const QRectF& pageBounds, double pageRotation)
{
    // The turn is about the top left corner, so the centre moves with the rotation: bounds of 200
    // x 100 at (0, 0) have it at (100, 50) unturned and at (-100, -50) after 180 degrees.
    return pageBounds.topLeft() + KRTurnVector(pageBounds.center() - pageBounds.topLeft(), pageRotation);
}

double KRDiscContainment::discRadius(double outerDiameterMillimetres, double previewScale)
{
    return outerDiameterMillimetres * KRUnits::printUnitsPerMillimetre * previewScale * 0.5;
}

bool KRDiscContainment::rectReachesCircle(const QRectF& rect, double rotate, const QPointF& center, double radius)
{
    // The centre in the rectangle's unturned frame.
    const QPointF turned = rect.topLeft() + KRTurnVector(center - rect.topLeft(), -rotate);
    // Clamping gives the rectangle's point nearest to the centre. A centre inside the rectangle is
    // its own nearest point, at distance 0, so any positive radius reaches.
    const QPointF nearest(std::max(rect.left(), std::min(turned.x(), rect.left() + rect.width())),
                          std::max(rect.top(), std::min(turned.y(), rect.top() + rect.height())));
    // Touching is not reaching: with the centre at (0, 0) and radius 50, an unturned rectangle
    // whose left edge is at x = 50 and whose top is at 0 has distance 50 and answers false.
    return radius > QLineF(turned, nearest).length();
}

bool KRDiscContainment::rectReachesDiscOfPage(const QRectF& rect, double rotate, const KRPage& page)
{
    const QPointF center = discCenter(page.bounds(), page.frameRotation());
    const double radius = discRadius(double(KRConfigPrinterRecords::discSettings()->outerDiameter()), page.previewScale());
    return rectReachesCircle(rect, rotate, center, radius);
}
