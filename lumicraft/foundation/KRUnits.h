#pragma once

// Lengths of the application. Templates, pages and layout objects measure in print units, 1/360
// inch: one print unit is one dot of the 360 dpi print. Text sizes are in points (1/72 inch).
// Conversions multiply before they divide, so a length converts to the same double everywhere.
namespace KRUnits {

inline constexpr double printUnitsPerInch = 360.0;
inline constexpr double millimetresPerInch = 25.4;
inline constexpr double pointsPerInch = 72.0;

// 14.173... print units per millimetre; 5 print units per point.
inline constexpr double printUnitsPerMillimetre = printUnitsPerInch / millimetresPerInch;
inline constexpr double printUnitsPerPoint = printUnitsPerInch / pointsPerInch;

constexpr double printUnitsFromMillimetres(double millimetres)
{
    return millimetres * printUnitsPerInch / millimetresPerInch;
}
constexpr double millimetresFromPrintUnits(double printUnits)
{
    return printUnits * millimetresPerInch / printUnitsPerInch;
}
constexpr double printUnitsFromPoints(double points)
{
    return points * printUnitsPerInch / pointsPerInch;
}
constexpr double pointsFromPrintUnits(double printUnits)
{
    return printUnits * pointsPerInch / printUnitsPerInch;
}

// ---------------------------------------------------------------- Named limits (print units)
// The longest side of a layout object: 999.9 mm.
inline constexpr double maxObjectLength = printUnitsFromMillimetres(999.9);
// The side of a new layout object: 50 mm.
inline constexpr double defaultObjectLength = printUnitsFromMillimetres(50.0);
// One arrow-key step: 0.1 mm.
inline constexpr double keyMoveStep = printUnitsFromMillimetres(0.1);
// The smallest side of a shape: 3 mm.
inline constexpr double minimumShapeSide = printUnitsFromMillimetres(3.0);

}  // namespace KRUnits
