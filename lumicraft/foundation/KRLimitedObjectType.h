#pragma once

#include <QtGlobal>

// The kinds of object a page holds only so many of, each with its own over-limit alert.
enum class KRLimitedObjectType : quint64 {
    none = 0,   // any other object: no limit
    image = 1,  // a free image
    stamp = 2,
    text = 3,
    shape = 4,
};
