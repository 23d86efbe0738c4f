/*
 * Checks that what a text layout measures is also what it paints. Spacing, wrapping and alignment
 * are compared through sizes and line rectangles; styles and drawn extent are checked by rendering
 * into an image and scanning its pixels for ink. The pixel checks allow some slack, because glyphs
 * do not fill their boxes to the edge and antialiasing blurs their outlines.
 */
#include "KRTextLayout.h"

#include "KRStringUtils.h"
#include "PinnedFont.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

KRTextAttributes plainAttributes(double size = 100.0)
{
    KRTextAttributes attributes;
    attributes.font = pinnedFont(size);
    return attributes;
}

// Renders the layout at scale into a transparent image of its natural size × scale (plus margin).
QImage rendered(const KRTextLayout& layout, double scale, double margin = 0.0)
{
    // The margin is in layout units and leaves room for ink that reaches outside the natural box,
    // such as a shadow, which would otherwise be clipped.
    const QSizeF box = layout.naturalSize();
    // Rounded up so that a partly covered last column or row is kept: a box 200.5 wide with margin
    // 60 at scale 0.5 gives 160.25, so 161 pixels.
    QImage image(int(std::ceil((box.width() + 2 * margin) * scale)), int(std::ceil((box.height() + 2 * margin) * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which would be counted as ink.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    layout.draw(painter, QRectF(QPointF(margin, margin), box));
    return image;
}

// The bounding box of pixels with alpha above threshold, and their alpha-weighted centre.
struct Ink
{
    QRect box;
    QPointF centre;
};

// With onlyColour left at 0, ink of every colour counts. Otherwise only the red channel is
// compared, which is enough to tell red from black.
Ink inkOf(const QImage& image, int threshold = 40, QRgb onlyColour = 0)
{
    Ink ink;
    double sumX = 0, sumY = 0, sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) <= threshold)
                continue;
            // The pixels are premultiplied, so red is divided by alpha to get the real colour. Red
            // at half opacity is stored as 128 with alpha 128 and gives 255, above the limit of
            // 215; black gives 0 and is skipped. Alpha cannot be 0 here, as the threshold check
            // comes first.
            if (onlyColour != 0 && qRed(pixel) * 255 / qAlpha(pixel) < qRed(onlyColour) - 40)
                continue;
            ink.box |= QRect(x, y, 1, 1);
            sumX += x * qAlpha(pixel);
            sumY += y * qAlpha(pixel);
            sum += qAlpha(pixel);
        }
    }
    // An image without ink keeps an empty box and a centre at the origin, and nothing is divided
    // by zero.
    if (sum > 0)
        ink.centre = QPointF(sumX / sum, sumY / sum);
    return ink;
}

}  // namespace

TEST(KRTextLayout, measuringAnswersTheSizeThatIsDrawn)
{
    // Without the pinned font the measurements below would be those of some substitute.
    ASSERT_FALSE(pinnedFontFamily().isEmpty());
    KRTextAttributes spaced = plainAttributes();
    spaced.kerning = 30.0;
    spaced.font->setBold(true);
    const struct
    {
        QString text;
        KRTextAttributes attributes;
    } cases[] = {
        {QString::fromUtf8("東京タワー"), plainAttributes()},
        {QString::fromUtf8("Lumicraft テスト"), plainAttributes()},
        {QString::fromUtf8("間隔あり AB"), spaced},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const KRTextLayout layout(c.text, c.attributes);
        const QSizeF natural = layout.naturalSize();
        // The string helper must agree exactly with the layout, as callers may size a view with
        // the one and draw with the other.
        EXPECT_EQ(KRStringUtils::horizontalViewSizeWithString(c.text, c.attributes), natural);
        // Painting at a small scale must shrink the text in proportion: a width of 500 may reach
        // pixel 151 at scale 0.3.
        for (const double scale : {0.3, 1.0}) {
            const Ink ink = inkOf(rendered(layout, scale));
            ASSERT_FALSE(ink.box.isEmpty());
            // The glyphs fill the measured width, whatever the scale.
            EXPECT_LE(ink.box.right(), natural.width() * scale + 1);
            // The last glyph may stop short of the measured width by its own side space, allowed
            // for with 40, and by the spacing that follows it. The 1 is added because right() is
            // the last pixel inside the box.
            EXPECT_GE(ink.box.right() + 1, (natural.width() - 40.0 - c.attributes.kerning) * scale);
            EXPECT_LE(ink.box.bottom(), natural.height() * scale + 1);
        }
    }
}

TEST(KRTextLayout, characterSpacingFollowsEveryCharacter)
{
    KRTextAttributes spaced = plainAttributes();
    spaced.kerning = 50.0;
    const double plain = KRTextLayout(QString::fromUtf8("あい"), plainAttributes()).size().width();
    // The spacing also follows the last character, so two characters gain 2 × 50, not 50.
    EXPECT_DOUBLE_EQ(KRTextLayout(QString::fromUtf8("あい"), spaced).size().width(), plain + 100.0);
}

TEST(KRTextLayout, wrapsAtTheLineWidthAndKeepsLineFeeds)
{
    KRTextAttributes attributes = plainAttributes();
    attributes.wraps = true;
    const QString text = QString::fromUtf8("あいうえおかきくけこ\nさし");
    // At this size a line of 450 holds four of these characters and a fifth would pass it. The ten
    // before the line feed split into 4, 4 and 2, and the line feed then starts a line of its own.
    const KRTextLayout layout(text, attributes, 450.0);
    QStringList lines;
    for (const KRTextLayout::Line& line : layout.lines()) {
        EXPECT_LE(line.rect.width(), 450.0);
        // Start and length refer to the layout's own text, so the piece is cut from there. The
        // line feed belongs to neither line.
        lines << layout.text().mid(line.start, line.length);
    }
    EXPECT_EQ(lines,
              QStringList({QString::fromUtf8("あいうえ"), QString::fromUtf8("おかきく"), QString::fromUtf8("けこ"),
                           QString::fromUtf8("さし")}));
    // Lines stack by their height, the spacing between them.
    attributes.lineSpacing = 25.0;
    const KRTextLayout spaced(text, attributes, 450.0);
    EXPECT_DOUBLE_EQ(spaced.lines()[1].rect.top() - spaced.lines()[0].rect.bottom(), 25.0);
    // Four lines have three gaps; no spacing is added after the last line.
    EXPECT_DOUBLE_EQ(spaced.size().height(), layout.size().height() + 3 * 25.0);
}

TEST(KRTextLayout, alignmentPlacesEachLine)
{
    const struct
    {
        Qt::Alignment alignment;
        double expectedLeft;  // of the short second line, in units of the length difference
    } cases[] = {{Qt::AlignLeft, 0.0}, {Qt::AlignHCenter, 0.5}, {Qt::AlignRight, 1.0}};
    for (const auto& c : cases) {
        KRTextAttributes attributes = plainAttributes();
        attributes.alignment = c.alignment;
        const KRTextLayout layout(QString::fromUtf8("東京都港区\n港区"), attributes);
        // The shorter line is placed within the width of the longer one. With a difference of 300
        // its left edge lies at 0, 150 or 300.
        const double difference = layout.lines()[0].rect.width() - layout.lines()[1].rect.width();
        EXPECT_NEAR(layout.lines()[1].rect.left(), c.expectedLeft * difference, 0.01);
    }
}

TEST(KRTextLayout, stylesShowWhereExpected)
{
    const QString text = QString::fromUtf8("東A");
    const KRTextLayout plain(text, plainAttributes());
    // The reference for the styles below. They are rendered with the same scale and margin, so
    // pixel positions compare directly.
    const Ink plainInk = inkOf(rendered(plain, 1.0, 60.0));

    // Slant: the ink leans right, the baseline stays.
    KRTextAttributes slanted = plainAttributes();
    slanted.isOblique = true;
    const Ink slantedInk = inkOf(rendered(KRTextLayout(text, slanted), 1.0, 60.0));
    EXPECT_GT(slantedInk.box.right(), plainInk.box.right() + 30);
    EXPECT_NEAR(slantedInk.box.bottom(), plainInk.box.bottom(), 3);

    // Underline in its own colour below the glyphs.
    KRTextAttributes underlined = plainAttributes();
    underlined.isUnderline = true;
    underlined.underlineColor = KRColor{1.0, 0.0, 0.0, 1.0};
    // The glyphs are black, so counting red alone leaves just the underline.
    const Ink redInk = inkOf(rendered(KRTextLayout(text, underlined), 1.0, 60.0), 40, qRgb(255, 0, 0));
    EXPECT_GT(redInk.box.width(), plainInk.box.width() * 0.8);
    // The topmost red pixel must lie under the middle of the glyph ink, which rules out a line
    // drawn through or above the text.
    EXPECT_GT(redInk.box.top(), plainInk.centre.y());

    // Outline: a red rim around black glyphs.
    KRTextAttributes outlined = plainAttributes();
    outlined.outlineColor = KRColor{1.0, 0.0, 0.0, 1.0};
    const Ink rimInk = inkOf(rendered(KRTextLayout(text, outlined), 1.0, 60.0), 40, qRgb(255, 0, 0));
    // The rim follows the outer edge of the glyphs, so it spans at least the width they had
    // without it.
    EXPECT_GE(rimInk.box.width(), plainInk.box.width());

    // Shadow at 135 degrees: a red shadow shows right of and below the black glyphs.
    KRTextAttributes shadowed = plainAttributes();
    shadowed.shadow = KRTextShadowStyle{4.0, QPointF(14.0, 14.0), KRColor{1.0, 0.0, 0.0, 0.5}};
    const KRTextLayout shadowLayout(text, shadowed);
    // The shadow is half transparent and fades at its edge, so the threshold is lowered from 40 to
    // 10 to catch the faint part.
    const Ink shadowInk = inkOf(rendered(shadowLayout, 1.0, 60.0), 10, qRgb(255, 0, 0));
    // The offset is 14, but the part of the shadow hidden under the black glyphs does not count as
    // red and moves the centre, so more than 8 is enough.
    EXPECT_GT(shadowInk.centre.x() - plainInk.centre.x(), 8.0);
    EXPECT_GT(shadowInk.centre.y() - plainInk.centre.y(), 8.0);
    EXPECT_GT(shadowInk.box.right(), plainInk.box.right() + 10);
    EXPECT_GT(shadowInk.box.bottom(), plainInk.box.bottom() + 10);
    // Kept with the layout: a second paint at another scale and back gives the same pixels.
    const QImage first = rendered(shadowLayout, 0.5, 60.0);
    // This image is dropped. It is painted only so that a shadow kept for one scale and wrongly
    // reused at another would show up in the exact comparison below.
    rendered(shadowLayout, 1.0, 60.0);
    EXPECT_EQ(rendered(shadowLayout, 0.5, 60.0), first);
}
