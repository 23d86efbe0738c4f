#pragma once

// A rectangle given by its four edges, in the SDK's dots (1/360 inch from the driverless SDK).
// Deliberately not QRectF: the numbers are edges, not an origin and an extent.
struct QorEdgeRect
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool operator==(const QorEdgeRect&) const = default;
};

// Two numbers held as a width and a height (a resolution, or the disc centre's x and y).
struct QorSize
{
    double width = 0;
    double height = 0;

    bool operator==(const QorSize&) const = default;
};
