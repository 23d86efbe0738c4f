#pragma once

#include "KRColor.h"

#include <QImage>
#include <QString>

// Lookups between palette names ("A1".."G12") and colours, and swatch images of named colours.
class KRColorPalette
{
public:
    // The palette colour of the name; any other text (the empty text included) gives "G1", white.
    static KRColor colorWithName(const QString& name);
    // The first palette name, in the order A1..A12, B1, ..., G12, whose colour equals the given one
    // exactly; "G1" when none does.
    static QString colorNameWithColor(const KRColor& color);
    // A 100 × 100 image filled with the colour of colorWithName().
    static QImage imageWithColorName(const QString& name);
};
