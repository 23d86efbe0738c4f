#pragma once

#include <QRectF>

class KRPage;

// Whether an object's frame reaches into the disc of a disc-label page. Angles are in degrees,
// turned with sine and cosine in single precision (KRTurnVector).
namespace KRDiscContainment {

// The disc centre: the centre of the page's bounds turned by the page's frame rotation about the
// bounds' origin.
QPointF discCenter(const QRectF& pageBounds, double pageRotation);
// The disc radius in view points: the outer diameter in millimetres in print units, times the
// page's preview scale, halved.
double discRadius(double outerDiameterMillimetres, double previewScale);
// Whether rect (page coordinates) turned by rotate about its origin reaches into the circle:
// the point of the rectangle nearest to the centre lies strictly closer than the radius.
bool rectReachesCircle(const QRectF& rect, double rotate, const QPointF& center, double radius);
// Whether rect (page coordinates) turned by rotate reaches into the disc of page: the circle of
// the disc settings' outer diameter about the page's centre, at the page's preview scale.
bool rectReachesDiscOfPage(const QRectF& rect, double rotate, const KRPage& page);

}  // namespace KRDiscContainment
