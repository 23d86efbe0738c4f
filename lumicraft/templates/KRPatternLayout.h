#pragma once

#include <QtGlobal>

// How a background pattern is laid out; stored as "T" or "C" in template files. A code the reader
// does not know gives `T`.
enum class KRPatternLayout : qint64 {
    T = 0,
    C = 1,
};
