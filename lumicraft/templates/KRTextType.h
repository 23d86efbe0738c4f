#pragma once

#include <QtGlobal>

// How a text record is shown; stored as "wordart" or "textframe" in template files.
enum class KRTextType : qint64 {
    wordArt = 0,    // takes the natural size of its text and resizes by scaling the font
    textFrame = 1,  // wraps its text inside the frame the user sets
};
