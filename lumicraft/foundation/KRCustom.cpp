/*
 * Turns 32-bit codes and JSON arrays into KRColor values, colours back into arrays, and serves a
 * fixed palette of named colours. Codes, arrays and the palette table all pass through
 * colorWithRed255(), so equal 0..255 components give equal doubles, which the exact comparison of
 * KRColor needs. Palette names, table cells and accessor functions share one row-by-row numbering,
 * row times 12 plus column minus 1, so a change to the table's order or size affects all three.
 */
#include "KRCustom.h"

#include <QJsonValue>

#include <algorithm>
#include <array>
#include <cmath>

namespace KRCustom {

namespace {

constexpr int paletteRows = 7;
constexpr int paletteColumns = 12;
constexpr int paletteSize = paletteRows * paletteColumns;

// Red, green, blue of every palette cell, row by row.
constexpr std::array<std::array<uint8_t, 3>, paletteSize> paletteTable = {{
    {0, 0, 0},       {0, 51, 0},      {0, 77, 0},      {0, 68, 42},     {0, 51, 102},    {0, 32, 83},     {0, 0, 102},
    {92, 0, 32},     {66, 0, 0},      {102, 0, 0},     {102, 51, 0},    {102, 95, 0},    {51, 51, 51},    {0, 71, 0},
    {0, 115, 0},     {0, 102, 92},    {0, 77, 153},    {0, 48, 125},    {0, 0, 153},     {128, 0, 47},    {98, 0, 0},
    {153, 0, 0},     {153, 77, 0},    {153, 143, 0},   {102, 102, 102}, {0, 102, 0},     {0, 154, 0},     {0, 136, 123},
    {0, 102, 204},   {0, 64, 166},    {0, 0, 204},     {184, 0, 63},    {131, 0, 0},     {204, 0, 0},     {204, 102, 0},
    {204, 190, 0},   {153, 153, 153}, {0, 127, 0},     {0, 192, 0},     {0, 170, 154},   {0, 128, 255},   {0, 80, 208},
    {0, 0, 255},     {230, 0, 79},    {164, 0, 0},     {255, 0, 0},     {255, 128, 0},   {255, 238, 0},   {204, 204, 204},
    {51, 153, 51},   {51, 205, 51},   {51, 187, 174},  {51, 153, 255},  {51, 115, 217},  {51, 51, 255},   {238, 51, 114},
    {182, 51, 51},   {255, 51, 51},   {255, 153, 51},  {255, 241, 51},  {229, 229, 229}, {102, 178, 102}, {102, 217, 102},
    {102, 204, 204}, {102, 179, 255}, {102, 150, 227}, {102, 102, 255}, {240, 102, 149}, {200, 102, 102}, {255, 102, 102},
    {255, 179, 102}, {255, 245, 102}, {255, 255, 255}, {153, 204, 153}, {153, 230, 153}, {153, 221, 215}, {153, 204, 255},
    {153, 185, 236}, {153, 153, 255}, {245, 153, 185}, {219, 153, 153}, {255, 153, 153}, {255, 204, 153}, {255, 248, 153},
}};

// The palette colours, made once (thread-safe static initialisation) and kept for the process.
const std::array<KRColor, paletteSize>& palette()
{
    static const std::array<KRColor, paletteSize> colors = [] {
        std::array<KRColor, paletteSize> made;
        for (int i = 0; i < paletteSize; ++i) {
            const auto& rgb = paletteTable[i];
            // Opaque alpha is added and the cell goes through the ARGB path on purpose:
            // colorWithR() divides in double precision, so its 51 gives a slightly different value
            // from the one here and would not compare equal to B1.
            const uint32_t argb = 0xFF000000u | (uint32_t(rgb[0]) << 16) | (uint32_t(rgb[1]) << 8) | rgb[2];
            made[i] = colorWithARGB(argb);
        }
        return made;
    }();
    return colors;
}

// The integer value of an array element as a number or numeric text.
int intValue(const QJsonValue& value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return 0;
        // The limits are tested first because converting a double outside the int range is
        // undefined. Inside it the fraction is dropped: 3.9 gives 3 and -3.9 gives -3.
        return d >= 2147483647.0 ? 2147483647 : d <= -2147483648.0 ? int(-2147483647 - 1) : int(d);
    }
    if (value.isString())
        return leadingIntegerValue(value.toString());
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    // Null, arrays and objects count as 0.
    return 0;
}

double quotient255(int value)
{
    // The single-precision step leaves its mark in the double: 51 gives about 0.200000003, not
    // 0.2.
    return double(float(value) / 255.0f);
}

}  // namespace

int leadingIntegerValue(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    // One sign at most is taken, so " -12px" gives -12 but "+-5" gives 0.
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        value = value * 10 + (text.at(i).unicode() - u'0');
        // Capping at every digit keeps value * 10 within qint64 however long the text is. The cap
        // is one above the largest int so that "-2147483648" still comes out exactly; without a
        // minus sign the final clamp lowers it to 2147483647.
        if (value > 2147483648LL)
            value = 2147483648LL;
    }
    if (negative)
        value = -value;
    return int(std::clamp<qint64>(value, -2147483647LL - 1, 2147483647LL));
}

KRColor colorWithR(double r, double g, double b, double alpha)
{
    return KRColor{r / 255.0, g / 255.0, b / 255.0, alpha};
}

KRColor colorWithRed255(int red, int green, int blue, int alpha)
{
    return KRColor{quotient255(red), quotient255(green), quotient255(blue), quotient255(alpha)};
}

KRColor colorWithARGB(uint32_t argb)
{
    return colorWithRed255(int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF), int((argb >> 24) & 0xFF));
}

std::optional<KRColor> colorWithRgbaIntArray(const QJsonArray& array)
{
    if (array.size() < 4)
        return std::nullopt;
    // Out-of-range elements are pulled in rather than refused: [300, -5, "128", 255] is read as
    // 255, 0, 128, 255.
    const auto component = [&](qsizetype index) { return std::clamp(intValue(array.at(index)), 0, 255); };
    return colorWithRed255(component(0), component(1), component(2), component(3));
}

QJsonArray rgbaIntArrayWithColor(const KRColor& color)
{
    // Clamped before the conversion: a component far out of range would overflow int; NaN gives 0.
    const auto component = [](double v) {
        // Arrays of integers 0..255 survive reading and writing: 51 is held as about 0.200000003,
        // which times 255 is 51.0000008 and truncates to 51. A value between two steps goes down,
        // so 0.5 gives 127.
        const double scaled = v * 255.0;
        return scaled > 255.0 ? 255 : scaled >= 0.0 ? int(std::trunc(scaled)) : 0;
    };
    return QJsonArray{component(color.red), component(color.green), component(color.blue), component(color.alpha)};
}

KRColor categoryGroupHighlightColor()
{
    // Unlike the first three arguments, alpha is already on the 0..1 scale.
    return colorWithR(127, 127, 127, 0.3);
}
KRColor selectedHighlightColor()
{
    return colorWithR(76, 127, 204, 0.4);
}
KRColor shapeDefaultFillColor()
{
    return colorWithR(120, 215, 255, 1.0);
}
KRColor lightGrayBackColor()
{
    return colorWithR(155, 155, 155, 1.0);
}
KRColor itemSelectBackColor()
{
    return colorWithR(200, 200, 200, 1.0);
}

const QStringList& paletteNames()
{
    // The order must match paletteTable, since paletteColor() uses a name's position here as the
    // index of its cell.
    static const QStringList names = [] {
        QStringList made;
        for (int row = 0; row < paletteRows; ++row)
            for (int column = 1; column <= paletteColumns; ++column)
                made << QString(QChar('A' + row)) + QString::number(column);
        return made;
    }();
    return names;
}

std::optional<KRColor> paletteColor(const QString& name)
{
    // The match is exact and case-sensitive: "B3" is found at 14, the cell {0, 115, 0}, while "a1"
    // gives none.
    const qsizetype index = paletteNames().indexOf(name);
    if (index < 0)
        return std::nullopt;
    return palette()[size_t(index)];
}

// The row letter serves both as part of the function name and, turned into text, as the row
// number: for G1 the index is (71 - 65) * 12 + 1 - 1 = 72, the white cell.
#define KR_PALETTE_CELL(row, column)                                                                                           \
    const KRColor& row##column()                                                                                               \
    {                                                                                                                          \
        return palette()[size_t((#row[0] - 'A') * paletteColumns + column - 1)];                                               \
    }
#define KR_PALETTE_ROW(row)                                                                                                    \
    KR_PALETTE_CELL(row, 1)                                                                                                    \
    KR_PALETTE_CELL(row, 2)                                                                                                    \
    KR_PALETTE_CELL(row, 3) KR_PALETTE_CELL(row, 4) KR_PALETTE_CELL(row, 5) KR_PALETTE_CELL(row, 6) KR_PALETTE_CELL(row, 7)    \
        KR_PALETTE_CELL(row, 8) KR_PALETTE_CELL(row, 9) KR_PALETTE_CELL(row, 10) KR_PALETTE_CELL(row, 11)                      \
            KR_PALETTE_CELL(row, 12)
// These rows must match those declared in the header, or an accessor would lack its definition at
// link time.
KR_PALETTE_ROW(A)
KR_PALETTE_ROW(B)
KR_PALETTE_ROW(C)
KR_PALETTE_ROW(D)
KR_PALETTE_ROW(E)
KR_PALETTE_ROW(F)
KR_PALETTE_ROW(G)
#undef KR_PALETTE_ROW
#undef KR_PALETTE_CELL

}  // namespace KRCustom
