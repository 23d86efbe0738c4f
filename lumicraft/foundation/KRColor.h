#pragma once

#include <QColor>

// A colour of the model: red, green, blue and alpha as doubles in 0..1, kept exactly as computed
// (QColor rounds to 16 bits per component, which would break exact comparisons and palette lookups).
// QColor is used only when drawing.
struct KRColor
{
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 1.0;

    // Exact equality of the four doubles; a NaN component makes two colours unequal.
    friend bool operator==(const KRColor& a, const KRColor& b)
    {
        return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
    }
    friend bool operator!=(const KRColor& a, const KRColor& b) { return !(a == b); }

    // The colour for drawing.
    QColor toQColor() const { return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha)); }
    // A colour picked on screen, as the model keeps it.
    static KRColor fromQColor(const QColor& color)
    {
        const QColor rgb = color.toRgb();
        return KRColor{rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
    }
};
