#pragma once

#include <QtGlobal>

// Which sides of a card layout are enabled for editing; the number of the one enabled work
// space, stored in template files as the list of enabled work spaces.
enum class KRCardSelect : quint64 {
    bothSides = 0,
    firstSide = 1,
    secondSide = 2,
};
