/*
 * Computes the edit grid: its spacing in view points, the line positions along one axis and the
 * offset that snaps an edge to a line. A spacing of 0 stands for no grid throughout:
 * gridLineDrawInterval() returns it for unusable input, and the other functions answer it with no
 * lines or no offset. Callers can therefore pass the result on unchecked.
 */
#include "KRGridGeometry.h"

#include "KRUnits.h"

#include <cmath>

double KRGridGeometry::gridLineDrawInterval(double displayScale, double gridLineWidthMillimetres)
{
    // Written as a negated comparison so that NaN is refused too.
    if (!(gridLineWidthMillimetres > 0.0) || !std::isfinite(gridLineWidthMillimetres))
        return 0.0;
    const double spacing = displayScale * gridLineWidthMillimetres * KRUnits::printUnitsPerMillimetre;
    return spacing >= kMinimumSpacing && std::isfinite(spacing) ? spacing : 0.0;
}

QList<double> KRGridGeometry::gridLinePositions(double origin, double length, double spacing)
{
    QList<double> positions;
    if (!(spacing > 0.0))
        return positions;
    // Steps that land before 0 are skipped: they draw nothing.
    const double firstStep = origin < 0.0 ? std::ceil(-origin / spacing) : 0.0;
    // Each position is computed from the origin, so rounding errors do not add up. With origin
    // -25, spacing 10 and length 30 the first step is 3, giving 5, 15 and 25.
    for (double n = firstStep; origin + n * spacing < length; ++n)
        positions << origin + n * spacing;
    // An origin past the end skips the lines beyond the length: origin 55, spacing 10 and length
    // 30 start at step 3, giving 25, 15 and 5.
    const double firstBackStep = origin >= length ? std::floor((origin - length) / spacing) + 1.0 : 1.0;
    for (double n = std::max(1.0, firstBackStep); origin - n * spacing > 0.0; ++n)
        positions << origin - n * spacing;
    return positions;
}

double KRGridGeometry::gridAdsordOffset(double v, double spacing)
{
    if (!(spacing > 0.0))
        return 0.0;
    // With spacing 10, v = 21 leaves 1 and gives -1, 29 leaves 9 and gives 1, 25 gives 0. The
    // remainder keeps the sign of v, so -29 leaves -9 and gives -1, on to -30.
    const double remainder = std::fmod(static_cast<float>(v), static_cast<float>(spacing));
    if (std::fabs(remainder) < kSnapShare * spacing)
        return -remainder;
    if (std::fabs(remainder) > (1.0 - kSnapShare) * spacing)
        return remainder >= 0.0 ? spacing - remainder : -(spacing + remainder);
    return 0.0;
}

QPointF KRGridGeometry::gridAdsordOffset(const QRectF& rect, double spacing)
{
    // With spacing 10, a left edge at 13 is too far from a line, so a width of 16 lets the right
    // edge at 29 decide: the offset is 1.
    double dx = gridAdsordOffset(rect.left(), spacing);
    if (dx == 0.0)
        dx = gridAdsordOffset(rect.left() + rect.width(), spacing);
    double dy = gridAdsordOffset(rect.top(), spacing);
    if (dy == 0.0)
        dy = gridAdsordOffset(rect.top() + rect.height(), spacing);
    return QPointF(dx, dy);
}
