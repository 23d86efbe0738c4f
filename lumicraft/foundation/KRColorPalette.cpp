/*
 * Both lookups use KRCustom's palette and fall back to G1, white, when a name or colour is not
 * found.
 */
#include "KRColorPalette.h"

#include "KRCustom.h"

namespace {
const QString whiteName = QStringLiteral("G1");
constexpr int swatchSide = 100;
}  // namespace

KRColor KRColorPalette::colorWithName(const QString& name)
{
    return KRCustom::paletteColor(name).value_or(KRCustom::G1());
}

QString KRColorPalette::colorNameWithColor(const KRColor& color)
{
    for (const QString& name : KRCustom::paletteNames()) {
        // Names taken from paletteNames() have a palette colour, so the optional is filled here.
        if (*KRCustom::paletteColor(name) == color)
            return name;
    }
    return whiteName;
}

QImage KRColorPalette::imageWithColorName(const QString& name)
{
    QImage image(swatchSide, swatchSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(colorWithName(name).toQColor());
    return image;
}
