#pragma once

#include "KRColor.h"

#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// Colour constructors and conversions between colours and their stored forms: [r, g, b, a] integer
// arrays of template files (0..255 each) and 32-bit ARGB codes. Also the 84 colours of the palette,
// named by row letter A..G and column 1..12.
namespace KRCustom {

// The leading decimal integer of a text: leading blanks and a sign allowed, reading stops at the first
// other character, no digits give 0; clamped to the 32-bit range.
int leadingIntegerValue(const QString& text);

// Components on a 0..255 scale divided by 255 in double precision; alpha 0..1 taken as given.
KRColor colorWithR(double r, double g, double b, double alpha);
// Each value converted to float and divided by 255 in single precision, then widened.
KRColor colorWithRed255(int red, int green, int blue, int alpha);
// Alpha in bits 24..31, red 16..23, green 8..15, blue 0..7; through colorWithRed255.
KRColor colorWithARGB(uint32_t argb);
// Reader of the template files' colour arrays: none when fewer than four elements; elements after the
// fourth are ignored. Elements read as integers (numbers truncated, numeric strings parsed).
std::optional<KRColor> colorWithRgbaIntArray(const QJsonArray& array);
// Writer of the colour arrays: each component times 255, truncated toward zero.
QJsonArray rgbaIntArrayWithColor(const KRColor& color);

// Fixed interface colours.
KRColor categoryGroupHighlightColor();
KRColor selectedHighlightColor();
KRColor shapeDefaultFillColor();
KRColor lightGrayBackColor();
KRColor itemSelectBackColor();

// The 84 palette names in order A1..A12, B1..B12, ..., G1..G12.
const QStringList& paletteNames();
// The palette colour of a name of paletteNames(); none for any other text.
std::optional<KRColor> paletteColor(const QString& name);

// One accessor per palette name, each returning the one shared colour of that name.
#define KR_PALETTE_ROW(row)                                                                          \
    const KRColor& row##1();  const KRColor& row##2();  const KRColor& row##3();                      \
    const KRColor& row##4();  const KRColor& row##5();  const KRColor& row##6();                      \
    const KRColor& row##7();  const KRColor& row##8();  const KRColor& row##9();                      \
    const KRColor& row##10(); const KRColor& row##11(); const KRColor& row##12();
KR_PALETTE_ROW(A)
KR_PALETTE_ROW(B)
KR_PALETTE_ROW(C)
KR_PALETTE_ROW(D)
KR_PALETTE_ROW(E)
KR_PALETTE_ROW(F)
KR_PALETTE_ROW(G)
#undef KR_PALETTE_ROW

} // namespace KRCustom
