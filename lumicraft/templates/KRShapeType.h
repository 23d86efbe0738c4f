#pragma once

#include <QtGlobal>

// The kinds of figure a shape draws; stored as "square", "roundsquare", "circle", "line", "heart"
// or "star" in template files. `none`, where no figure was chosen, is what an unknown code reads
// as; no code names it and it is written as "square".
enum class KRShapeType : qint64 {
    none = 0,
    square = 1,
    roundSquare = 2,
    circle = 3,
    line = 4,
    heart = 5,
    star = 6,
};
