#pragma once

// The values of an object the detail fields of the standard edit panel set. Sizes and positions
// are in print units, the angle in degrees.
enum class KRDetailType : unsigned {
    width = 1,
    height = 2,
    x = 3,  // the left edge of the turned object's bounds
    y = 4,  // the top edge of the turned object's bounds
    angle = 5,
};
