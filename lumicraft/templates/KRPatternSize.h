#pragma once

#include <QtGlobal>

// Which variant of a background pattern file a layout shows; stored as "L" or "S" in template
// files, and the letter that tells the variants' file names apart. A code the reader does not know
// gives `large`.
enum class KRPatternSize : qint64 {
    large = 0,  // "L"
    small = 1,  // "S"
};
