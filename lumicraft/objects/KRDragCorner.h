#pragma once

#include <QtGlobal>

// A corner of an object's unturned frame, or an end of a line, by which it is being resized.
enum class KRDragCorner : quint64 {
    none = 0,
    topLeft = 1,      // (minX, minY)
    topRight = 2,     // (maxX, minY)
    bottomLeft = 3,   // (minX, maxY)
    bottomRight = 4,  // (maxX, maxY)
    lineStart = 5,
    lineEnd = 6,
};
