#pragma once

#include <QtGlobal>

// The border kind of a layout's photo frames; stored as "WB", "BL" or "FB" in template files. A
// missing or unknown code gives `BL`.
enum class KRVergeType : qint64 {
    WB = 0,  // a white border between and around the photos, which the frame geometry adds
    BL = 1,
    FB = 2,
};
