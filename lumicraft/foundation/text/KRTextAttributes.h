#pragma once

#include "KRColor.h"

#include <QFont>
#include <QPointF>

#include <optional>

// The shadow under a text: the glyphs' coverage blurred, tinted and moved.
struct KRTextShadowStyle
{
    double blurRadius = 0.0;  // layout units; the blur's sigma is half of it
    QPointF offset;           // layout units, y growing downward
    KRColor color;            // drawn as given (callers halve the alpha)

    friend bool operator==(const KRTextShadowStyle&, const KRTextShadowStyle&) = default;
};

// The attributes a text is laid out and drawn with. Lengths are layout units: the font's point
// size counts as layout units, rounded to a whole unit, so a text laid out at print units (a size
// in points times 5) measures in print units, and a painter scale shows it at any preview scale.
struct KRTextAttributes
{
    std::optional<QFont> font;
    Qt::Alignment alignment = Qt::AlignLeft;
    std::optional<KRColor> color;  // none draws black
    bool isVertical = false;       // vertical writing: lines stand as columns from right to left

    // ---- Styles of text objects
    std::optional<KRColor> outlineColor;  // stroke of 3 % of the font size over the fill
    bool isOblique = false;               // slanted by one unit per unit of height above the baseline
    bool isUnderline = false;
    std::optional<KRColor> underlineColor;  // none underlines in the text colour
    std::optional<KRTextShadowStyle> shadow;
    double kerning = 0.0;      // extra space after every character
    double lineSpacing = 0.0;  // extra space between lines
    bool wraps = false;        // word wrapping at the line width; else lines are clipped

    friend bool operator==(const KRTextAttributes&, const KRTextAttributes&) = default;
};
