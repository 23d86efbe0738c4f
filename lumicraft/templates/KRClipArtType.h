#pragma once

#include <QtGlobal>

// What a clip art is; stored as "stamp" or "pen" in template files. A code the reader does not
// know gives `stamp`.
enum class KRClipArtType : qint64 {
    stamp = 0,
    pen = 1,  // a pen drawing
};
