/*
 * Checks font lookup, text measuring and address conversion in KRStringUtils, and the width,
 * number, image and drawing helpers in KRCustom. The font tests need DejaVu Sans installed.
 * Measured sizes are mostly compared with each other, so they hold across small differences
 * between font versions.
 */
#include "KRCustom.h"
#include "KRStringUtils.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

TEST(KRStringUtils, fontNamesFallBackThroughTheTable)
{
    EXPECT_EQ(KRStringUtils::defaultFontFamilyName(), "Hiragino Sans");
    EXPECT_EQ(KRStringUtils::fontWithFontName("Hiragino Sans", 12).family(), "Noto Sans CJK JP");
    EXPECT_EQ(KRStringUtils::fontWithFontName(QString::fromUtf8("ＭＳ 明朝"), 12).family(), "Noto Serif CJK JP");
    EXPECT_EQ(KRStringUtils::fontWithFontName("Meiryo UI", 12).family(), "Noto Sans CJK JP");
    // An unknown family ends where the default family does, at Noto Sans CJK JP.
    EXPECT_EQ(KRStringUtils::fontWithFontName("No Such Family", 9).family(), "Noto Sans CJK JP");
    EXPECT_EQ(KRStringUtils::fontWithFontName("DejaVu Sans", 9).family(), "DejaVu Sans");
    // The fraction must survive; a whole-number size would give 9 or 10.
    EXPECT_DOUBLE_EQ(KRStringUtils::fontWithFontName("No Such Family", 9.5).pointSizeF(), 9.5);
    EXPECT_FALSE(KRStringUtils::macFontWithWindowsFontName("Arial", 10));
}

TEST(KRStringUtils, templateFontNamesStayAsTemplatesNameThem)
{
    // Unlike fontWithFontName, which gives Noto Serif CJK JP for ＭＳ 明朝, this keeps the Hiragino
    // name. Meiryo UI shows that a Windows name has its own entry, since its result is not the
    // default family.
    const struct
    {
        const char* given;
        const char* kept;
    } cases[] = {
        {"Hiragino Sans", "Hiragino Sans"},         // in the font table
        {"DejaVu Sans", "DejaVu Sans"},             // installed
        {"ＭＳ 明朝", "Hiragino Mincho ProN"},      // a Windows name
        {"Meiryo UI", "Hiragino Kaku Gothic Pro"},  // a Windows name
        {"No Such Family", "Hiragino Sans"},        // the default family
        {"", "Hiragino Sans"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KRStringUtils::templateFontFamilyName(QString::fromUtf8(c.given)), QString::fromUtf8(c.kept)) << c.given;
}

TEST(KRStringUtils, measuringInPrintUnits)
{
    EXPECT_EQ(KRStringUtils::horizontalViewSizeWithString("", {}), QSizeF(0, 0));
    QFont font("DejaVu Sans");
    font.setPointSizeF(50);
    const KRTextAttributes attributes = KRStringUtils::attributesWithFont(font, Qt::AlignLeft, std::nullopt, false);
    const QSizeF one = KRStringUtils::horizontalViewSizeWithString("MMMM", attributes);
    const QSizeF two = KRStringUtils::horizontalViewSizeWithString("MMMMMMMM", attributes);
    EXPECT_GT(one.width(), 100);
    // Widths are rounded up to whole units, so the doubled one can overshoot: 100.2 becomes 101
    // and doubles to 202, while 200.4 becomes 201.
    EXPECT_NEAR(two.width(), 2 * one.width(), 2);
    EXPECT_EQ(one.height(), two.height());
    // Only the first line counts: the height limit is one reference line.
    EXPECT_EQ(KRStringUtils::horizontalViewSizeWithString("MMMM\nMMMMMMMMMMMM", attributes), one);
    const QSizeF vertical = KRStringUtils::verticalViewSizeWithString("MMMM", attributes);
    EXPECT_EQ(vertical, one.transposed());
    EXPECT_EQ(one.width(), std::ceil(one.width()));
}

TEST(KRStringUtils, fittingStopsAtTheStandardOrTheMinimum)
{
    const QString family = "DejaVu Sans";
    // Empty text gives 0, not the minimum of 5 × 5 = 25, so callers must expect a size of zero.
    EXPECT_EQ(KRStringUtils::horizontalFontSizeWithString("", {1000, 1000}, 10, 5, family), 0.0);
    // Fits at once: exactly 5 × standard.
    EXPECT_EQ(KRStringUtils::horizontalFontSizeWithString("ab", {10000, 10000}, 10, 5, family), 50.0);
    // Never fits: 5 × minimum.
    EXPECT_EQ(KRStringUtils::horizontalFontSizeWithString("a very long line of text", {5, 5}, 10, 4, family), 20.0);
    // In between: the largest whole print-unit size that fits.
    const QSizeF box(200, 1000);
    // The search runs between 5 × 1 = 5 and 5 × 20 = 100; the width of 200 is what stops it.
    const double size = KRStringUtils::horizontalFontSizeWithString("abcdefgh", box, 20, 1, family);
    EXPECT_LT(size, 100.0);
    EXPECT_GT(size, 5.0);
    QFont font(family);
    font.setPointSizeF(size);
    KRTextAttributes attributes;
    attributes.font = font;
    EXPECT_LE(KRStringUtils::horizontalViewSizeWithString("abcdefgh", attributes).width(), box.width());
    // One unit more must overflow, which proves that the size found is the largest and not merely
    // one that fits.
    font.setPointSizeF(size + 1);
    attributes.font = font;
    EXPECT_GT(KRStringUtils::horizontalViewSizeWithString("abcdefgh", attributes).width(), box.width());
}

TEST(KRStringUtils, addressTextsForVerticalLayout)
{
    struct Case
    {
        QString in;
        KRAddressConversion info;
        QString out;
    };
    // The first flag turns half-width digits into kanji and the second full-width ones, so "1-2"
    // keeps its digits when only the second is set. Dashes and angle brackets change with the
    // vertical direction, whatever the flags.
    const Case cases[] = {
        {QString::fromUtf8("１２３"), {true, true, KRTextDirection::horizontal}, QString::fromUtf8("一二三")},
        {"1-2", {true, true, KRTextDirection::vertical}, QString::fromUtf8("一ー二")},
        {"1-2", {false, true, KRTextDirection::horizontal}, "1-2"},  // half-width digits stay
        {"1-2", {false, false, KRTextDirection::vertical}, QString::fromUtf8("1ー2")},
        {"<A>", {false, false, KRTextDirection::vertical}, QString::fromUtf8("〈A〉")},
        {QString::fromUtf8("０９"), {false, true, KRTextDirection::horizontal}, QString::fromUtf8("〇九")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KRStringUtils::convertAddressString(c.in, c.info), c.out) << c.in.toStdString();
    // Twelve different dashes each become one long vowel mark, U+30FC, which is itself among them
    // and stays.
    EXPECT_EQ(KRStringUtils::convertToVerticalDesignatedString(QString::fromUtf8("-－ｰー−‐‑‒–—―➖")),
              QString(12, QChar(0x30FC)));
}

TEST(KRCustom, widthTransformsAndNumberFilters)
{
    const QString fullWidthNumber = QString::fromUtf8("－１２．５");
    EXPECT_EQ(KRCustom::stringToNumber(fullWidthNumber), "-12.5");
    // Sign and point are dropped, not interpreted: -12.5 becomes 125.
    EXPECT_EQ(KRCustom::stringToUIntger(fullWidthNumber), "125");
    // The filter keeps digits, minus signs and points wherever they stand, so its result need not
    // be a valid number.
    EXPECT_EQ(KRCustom::stringToNumber("a 1b-2.c"), "1-2.");
    EXPECT_EQ(KRCustom::stringToHalfWidth(QString::fromUtf8("ＡＢＣ１")), "ABC1");
    EXPECT_EQ(KRCustom::stringToFullWidth("1-2"), QString::fromUtf8("１－２"));
    // Half-width ka and its separate voiced mark merge into one full-width character.
    EXPECT_EQ(KRCustom::stringToFullWidth(QString::fromUtf8("ｶﾞ")), QString::fromUtf8("ガ"));
    EXPECT_EQ(KRCustom::stringWithLength("abc", 3), "abc");
    // A length beyond the end returns the text unpadded.
    EXPECT_EQ(KRCustom::stringWithLength("abc", 9), "abc");
    EXPECT_EQ(KRCustom::stringWithLength("abc", 0), "");
    EXPECT_EQ(KRCustom::stringWithLength("abc", 2), "ab");
}

TEST(KRCustom, imageHelpers)
{
    EXPECT_FALSE(KRCustom::resizeImage(QImage(), 0.5));
    QImage image(10, 6, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // 10 × 0.55 = 5.5 and 6 × 0.55 = 3.3 give 5 × 3, so fractions are cut off; rounding would make
    // the width 6.
    const auto half = KRCustom::resizeImage(image, 0.55);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->size(), QSize(5, 3));
    const QImage faded = KRCustom::transparentImageWithFraction(image, 0.5);
    // Half of 255 is 127.5, so either neighbour is accepted.
    EXPECT_NEAR(qAlpha(faded.pixel(3, 3)), 128, 1);
}

TEST(KRCustom, textDrawnCentredOnTheBasePoint)
{
    QImage canvas(200, 200, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&canvas);
        QFont font("DejaVu Sans");
        font.setPixelSize(40);
        KRCustom::drawWithBasePoint(painter, "II", font, Qt::black, {100, 100}, 0);
    }
    // The bounds start inside out, so the first dark pixel replaces all four.
    int left = 200, right = -1, top = 200, bottom = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (qGray(canvas.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Without ink the bounds would stay at 200 and -1, whose middle of 99.5 would pass the checks
    // below; this stops a blank canvas from counting as centred.
    ASSERT_GE(right, 0);
    EXPECT_NEAR((left + right) / 2.0, 100, 4);
    EXPECT_NEAR((top + bottom) / 2.0, 100, 8);
}
