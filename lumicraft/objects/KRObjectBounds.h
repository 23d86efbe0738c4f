#pragma once

// The extent of a turned object in its superview's coordinates (view points): the smallest and
// largest y, then the smallest and largest x, of the four corners of its turned view frame.
struct KRObjectBounds
{
    double minY = 0.0;
    double maxY = 0.0;
    double minX = 0.0;
    double maxX = 0.0;
};
