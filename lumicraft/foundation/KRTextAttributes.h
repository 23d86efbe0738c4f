#pragma once

#include "KRColor.h"

#include <QFont>

#include <optional>

// The attributes a text is laid out and drawn with.
struct KRTextAttributes
{
    std::optional<QFont> font;
    Qt::Alignment alignment = Qt::AlignLeft;
    std::optional<KRColor> color;
    bool isVertical = false;  // vertical glyph forms: the text runs top to bottom
};
