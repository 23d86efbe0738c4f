#pragma once

#include <QtGlobal>

// What a layout's background pattern shows; stored as "C", "D" or "O" in template files. A code
// the reader does not know gives `color`.
enum class KRBackgroundType : qint64 {
    color = 0,        // "C": a plain colour
    patternFile = 1,  // "D": a pattern file, in a large and a small variant
    userImage = 2,    // "O": the user's own image
};
