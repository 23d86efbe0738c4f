#pragma once

#include <QtGlobal>

// Where a text sits in its box along one side: horizontally left, centre or right, stored as
// "left", "center" or "right"; vertically top, centre or bottom, stored as "top", "center" or
// "bottom". A text record keeps one for each side.
enum class KRBoxAlignment : qint64 {
    start = 0,
    center = 1,
    end = 2,
};

// How far from the start of a room a length of that alignment begins: none at the start, half the
// spare room in the centre, all of it at the end.
inline double KRBoxAlignedOffset(KRBoxAlignment alignment, double room, double length)
{
    switch (alignment) {
    case KRBoxAlignment::center: return (room - length) * 0.5;
    case KRBoxAlignment::end: return room - length;
    case KRBoxAlignment::start: break;
    }
    return 0.0;
}
