#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

// The grid of the edit area, in view points: its spacing, the lines along one axis and the snapping
// of a moved object's edges onto the lines.
namespace KRGridGeometry {

// Grids finer than this many view points are neither drawn nor snapped to.
constexpr double kMinimumSpacing = 1.0;
// An edge snaps when it lies within this share of the spacing of a line.
constexpr double kSnapShare = 0.2;

// The spacing of grid lines in view points: displayScale (view points per print unit) × the grid
// width in millimetres in print units. 0, meaning no grid, when the width is not a positive
// number or the spacing comes out below kMinimumSpacing.
double gridLineDrawInterval(double displayScale, double gridLineWidthMillimetres);

// The lines along an axis of length points whose grid origin lies at origin: origin + k and,
// for k > 0, origin - k for k = 0, s, 2s, ..., each kept when it lies inside (0, length) (the
// line at origin + k also at 0). None for a spacing of 0 or less.
QList<double> gridLinePositions(double origin, double length, double spacing);

// The snap offset of a coordinate v measured from the grid origin: back to the line just passed
// when the remainder (single precision, with the sign of v) is under 20 % of the spacing, on to
// the next line when it is over 80 %, else 0. Both limits are strict. 0 for a spacing of 0 or less.
double gridAdsordOffset(double v, double spacing);

// The offset that snaps a rectangle measured from the grid origin: on each axis the leading edge
// (left, top) snaps when it can, else the trailing edge (right, bottom).
QPointF gridAdsordOffset(const QRectF& rect, double spacing);

}  // namespace KRGridGeometry
