#pragma once

#include <QtGlobal>

// The one-click edits of the standard edit panel and the page's keys; a panel button tagged 101
// to 199 gives the type tag - 100.
enum class KREasyEditType : quint64 {
    expand = 1,
    shrink = 2,
    orderUp = 3,
    orderDown = 4,
    rotateRight = 5,  // a quarter turn clockwise
    moveCenter = 6,   // the selection onto the centre of its parent
    remove = 7,       // delete, after confirmation
};

// How the standard edit panel lines the selected objects up; a panel button tagged 201 and above
// gives the type tag - 200.
enum class KRAlignType : quint64 {
    top = 1,      // top edges together
    bottom = 2,   // bottom edges together
    left = 3,     // left edges together
    right = 4,    // right edges together
    centerX = 5,  // centres on one vertical line
    centerY = 6,  // centres on one horizontal line
};
