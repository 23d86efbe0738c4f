/*
 * Checks the named palette and the conversions between colours and integer components. Names,
 * colours and 0 to 255 arrays are taken there and back, and inputs just outside the valid range
 * must fall back to white, named G1. Much rests on exact comparison of doubles, so whether a
 * quotient was computed in single or double precision decides if a colour is found in the palette.
 */
#include "KRColorPalette.h"
#include "KRCustom.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QSet>
#include <QtConcurrent>

namespace {

// Gives red, green, blue and alpha in that order, using the same conversion that the array tests
// below examine.
QList<int> components255(const KRColor& c)
{
    const QJsonArray a = KRCustom::rgbaIntArrayWithColor(c);
    return {a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()};
}

}  // namespace

TEST(KRColorPalette, namesGiveTheirTableColours)
{
    struct Case
    {
        QString name;
        QList<int> rgba;
    };
    const Case cases[] = {
        {"A1", {0, 0, 0, 255}},     {"D11", {255, 128, 0, 255}},  {"G12", {255, 248, 153, 255}}, {"B3", {0, 115, 0, 255}},
        {"D5", {0, 128, 255, 255}}, {"G1", {255, 255, 255, 255}}, {"A8", {92, 0, 32, 255}},      {"F6", {102, 150, 227, 255}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(components255(KRColorPalette::colorWithName(c.name)), c.rgba) << c.name.toStdString();
}

// Near misses: lower case, a leading zero, a number or letter just outside the palette, empty and
// null strings, and spaces at either end. Names are matched exactly, without trimming.
TEST(KRColorPalette, anythingButAPaletteNameGivesWhite)
{
    for (const QString& name :
         {QString("a1"), QString("A01"), QString("A13"), QString("H1"), QString(""), QString(), QString(" A1"), QString("A1 ")})
        EXPECT_EQ(KRColorPalette::colorWithName(name), KRCustom::G1()) << name.toStdString();
}

TEST(KRColorPalette, everyNameRoundTripsAndTheColoursAreDistinct)
{
    QSet<QString> seen;
    ASSERT_EQ(KRCustom::paletteNames().size(), 84);
    for (const QString& name : KRCustom::paletteNames()) {
        const KRColor color = KRColorPalette::colorWithName(name);
        EXPECT_EQ(KRColorPalette::colorNameWithColor(color), name);
        EXPECT_EQ(color.alpha, 1.0);
        const QList<int> c = components255(color);
        // Alpha is left out of the key, so the final count proves 84 different colours by red,
        // green and blue alone.
        seen.insert(QString("%1,%2,%3").arg(c[0]).arg(c[1]).arg(c[2]));
    }
    EXPECT_EQ(seen.size(), 84);
}

TEST(KRColorPalette, colourOutsideThePaletteOrWithOtherAlphaIsNamedWhite)
{
    KRColor halfD11 = KRCustom::D11();
    halfD11.alpha = 0.5;
    EXPECT_EQ(KRColorPalette::colorNameWithColor(halfD11), "G1");
    EXPECT_EQ(KRColorPalette::colorNameWithColor(KRCustom::colorWithR(1, 2, 3, 1)), "G1");
    // Palette colours carry single-precision quotients: the double quotient of the same values differs.
    EXPECT_EQ(KRColorPalette::colorNameWithColor(KRCustom::colorWithR(255, 128, 0, 1)), "G1");
    // NaN compares unequal to everything, itself included, so the search finds no match and ends
    // at the white fallback.
    KRColor nan = KRCustom::A1();
    nan.red = std::nan("");
    EXPECT_EQ(KRColorPalette::colorNameWithColor(nan), "G1");
}

TEST(KRColorPalette, accessorsShareOneColourAcrossThreads)
{
    // Sixteen mapped calls return addresses, not values, so a copy made for one thread would be
    // noticed.
    const QList<const KRColor*> seen = QtConcurrent::blockingMapped(QList<int>(16, 0), [](int) { return &KRCustom::A1(); });
    for (const KRColor* c : seen)
        EXPECT_EQ(c, &KRCustom::A1());
}

TEST(KRColorPalette, swatchIsAHundredSquareOfTheColour)
{
    // Opposite corners are read to show that the fill reaches the edges.
    const QImage swatch = KRColorPalette::imageWithColorName("B3");
    EXPECT_EQ(swatch.size(), QSize(100, 100));
    EXPECT_EQ(swatch.pixelColor(0, 0).rgba(), qRgba(0, 115, 0, 255));
    EXPECT_EQ(swatch.pixelColor(99, 99).rgba(), qRgba(0, 115, 0, 255));
    EXPECT_EQ(KRColorPalette::imageWithColorName("nope").pixelColor(50, 50).rgba(), qRgba(255, 255, 255, 255));
}

TEST(KRCustom, rgbaArrayRoundTripsEveryIntegerAndTruncatesAlpha)
{
    for (int v = 0; v <= 255; ++v) {
        // Green runs against the other channels, so a swap with it would show. For v = 10 the
        // array is 10, 245, 10, 10.
        const auto color = KRCustom::colorWithRgbaIntArray(QJsonArray{v, 255 - v, v, v});
        ASSERT_TRUE(color);
        EXPECT_EQ(components255(*color), (QList<int>{v, 255 - v, v, v})) << v;
    }
    // 0.5 * 255 = 127.5 is cut to 127, not rounded to 128.
    EXPECT_EQ(components255(KRCustom::colorWithR(0, 0, 0, 0.5)).at(3), 127);
}

TEST(KRCustom, rgbaArrayNeedsFourElementsAndIgnoresMore)
{
    EXPECT_FALSE(KRCustom::colorWithRgbaIntArray(QJsonArray{255, 0, 0}));
    EXPECT_FALSE(KRCustom::colorWithRgbaIntArray(QJsonArray{}));
    const auto red = KRCustom::colorWithRgbaIntArray(QJsonArray{255, 0, 0, 255, 17});
    ASSERT_TRUE(red);
    EXPECT_EQ(*red, (KRColor{1.0, 0.0, 0.0, 1.0}));
    // Numbers read as integers: fractions truncated, numeric text parsed.
    EXPECT_EQ(components255(*KRCustom::colorWithRgbaIntArray(QJsonArray{"3", 10.9, "12px", 255})),
              (QList<int>{3, 10, 12, 255}));
}

TEST(KRCustom, argbCodeAndSinglePrecisionQuotients)
{
    const KRColor black = KRCustom::colorWithARGB(0xFF000000u);
    EXPECT_EQ(black, (KRColor{0, 0, 0, 1}));
    // The code reads alpha 0x80 = 128, red 0xFF = 255, green 0x80 = 128 and blue 0.
    const KRColor c = KRCustom::colorWithARGB(0x80FF8000u);
    EXPECT_EQ(c.red, 1.0);
    EXPECT_EQ(c.green, double(128.0f / 255.0f));
    EXPECT_NE(c.green, 128.0 / 255.0);
    EXPECT_EQ(c.alpha, double(128.0f / 255.0f));
    // colorWithR keeps the double quotient, unlike colorWithARGB above, so the highlight colour
    // equals 127.0 / 255.0 exactly.
    EXPECT_EQ(KRCustom::colorWithR(76, 127, 204, 0.4), KRCustom::selectedHighlightColor());
    EXPECT_EQ(KRCustom::selectedHighlightColor().green, 127.0 / 255.0);
}
