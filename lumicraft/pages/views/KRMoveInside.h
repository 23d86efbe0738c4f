#pragma once

#include <QPointF>
#include <QRectF>

#include <optional>

// The one rule for keeping what must print whole on the printable part of a sheet: a test print's
// disc and cards, an ID photo's frames.
namespace KRMoveInside {

// The least move that brings box inside area: (0, 0) when it lies there already (half a print unit
// past an edge loses no printed dot), none when box is wider or taller than area.
std::optional<QPointF> leastMove(const QRectF& box, const QRectF& area);

}  // namespace KRMoveInside
