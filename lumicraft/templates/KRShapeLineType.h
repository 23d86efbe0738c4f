#pragma once

#include <QtGlobal>

// How a shape is outlined; stored as "none", "single", "rectdot" or "rounddot" in template files.
// Any other stored number draws a solid line.
enum class KRShapeLineType : qint64 {
    none = 0,
    single = 1,      // a solid line
    squareDots = 2,  // square dots one line width apart
    roundDots = 3,   // round dots two line widths apart
};
