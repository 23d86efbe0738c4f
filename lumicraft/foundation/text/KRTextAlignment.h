#pragma once

#include <QtGlobal>

// Where a text object's lines sit along the direction the text runs: left, right or centred in
// horizontal text, top, bottom or centred in vertical text, start, end or middle of an arc.
enum class KRTextAlignment : quint64 {
    left = 0,
    right = 1,
    center = 2,
};
