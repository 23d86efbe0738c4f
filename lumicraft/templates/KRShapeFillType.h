#pragma once

#include <QtGlobal>

// How a shape is filled; stored as "none" or "color" in template files. Any other stored number
// fills nothing.
enum class KRShapeFillType : qint64 {
    none = 0,
    color = 1,  // filled with the shape's fill colour
};
