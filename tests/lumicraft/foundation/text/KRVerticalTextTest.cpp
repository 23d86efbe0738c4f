/*
 * Checks vertical text: which characters stand upright and which are turned, the forms that
 * punctuation takes in a column, and how columns are measured, drawn and ordered. Expected column
 * sizes come from setting the same characters as a horizontal row and swapping width and height.
 */
#include "KRTextLayout.h"
#include "KRVerticalText.h"

#include "KRStringUtils.h"
#include "PinnedFont.h"

#include <gtest/gtest.h>

#include <QPainter>

TEST(KRVerticalText, charactersStandAsTheirOrientationSays)
{
    const QFont font = pinnedFont(100.0);
    const struct
    {
        const char* character;
        bool upright;
        // Brackets and the comma have forms of their own for columns; the long vowel mark ー and
        // Latin letters keep their code and are turned instead.
        const char* inColumn;  // after vertical forms
    } cases[] = {
        {"東", true, "東"},           {"あ", true, "あ"},           {"ア", true, "ア"},
        {"１", true, "１"},           {"ー", false, "ー"},          {"A", false, "A"},
        {"「", true, "\xEF\xB9\x81"},                                // U+FE41
        {"」", true, "\xEF\xB9\x82"}, {"、", true, "\xEF\xB8\x91"},  // U+FE11
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        const QString inColumn = KRVerticalText::withPresentationForms(QString::fromUtf8(c.character), font);
        EXPECT_EQ(inColumn, QString::fromUtf8(c.inColumn));
        // Asked of the replaced character, since that is the one drawn: 「 is judged as U+FE41.
        EXPECT_EQ(KRVerticalText::isUpright(inColumn.toUcs4().front()), c.upright);
    }
}

TEST(KRVerticalText, aColumnMeasuresItsLineHeightByItsAdvances)
{
    KRTextAttributes attributes;
    attributes.font = pinnedFont(100.0);
    attributes.isVertical = true;
    const QString text = QString::fromUtf8("東京「テスト」ー");
    const KRTextLayout column(text, attributes);
    // The layout replaces the brackets itself, so its text differs from the string it was given.
    EXPECT_EQ(column.text(), QString::fromUtf8("東京\uFE41テスト\uFE42ー"));
    KRTextAttributes across = attributes;
    across.isVertical = false;
    // The row needs the vertical forms too, or the two sizes would be measured from different
    // glyphs.
    const KRTextLayout row(KRVerticalText::withPresentationForms(text, *attributes.font), across);
    EXPECT_EQ(column.naturalSize(), row.naturalSize().transposed());
    // A single column is as wide as its line is high.
    EXPECT_DOUBLE_EQ(column.size().width(), column.firstLineHeight());
    EXPECT_EQ(KRStringUtils::verticalViewSizeWithString(text, attributes), column.naturalSize());

    // What is drawn lies in that box, and the column is filled down its length.
    const QSizeF box = column.naturalSize();
    QImage image(box.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        column.draw(painter, QRectF(QPointF(0, 0), box));
    }
    // Rows are scanned downwards, so the last hit is the lowest ink. A blank image leaves -1 and
    // fails the check.
    int lowest = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 40)
                lowest = y;
    // The ink has to reach the last 100 units, about one character at this size.
    EXPECT_GT(lowest, box.height() - 100);
}

TEST(KRVerticalText, linesStandAsColumnsFromRightToLeft)
{
    KRTextAttributes attributes;
    attributes.font = pinnedFont(100.0);
    attributes.isVertical = true;
    attributes.wraps = true;
    // For vertical text the limit of 420 is the column's length: four of the seven characters fit,
    // three go to the second column.
    const KRTextLayout layout(QString::fromUtf8("東京都千代田区"), attributes, 420.0);
    ASSERT_EQ(layout.lines().size(), 2);
    const QRectF first = layout.lines()[0].rect;
    const QRectF second = layout.lines()[1].rect;
    // The first column touches the right edge, the second joins it on the left and ends at 0, so
    // the two fill the width without a gap.
    EXPECT_DOUBLE_EQ(first.right(), layout.size().width());
    EXPECT_DOUBLE_EQ(second.right(), first.left());
    EXPECT_DOUBLE_EQ(second.left(), 0.0);
    EXPECT_DOUBLE_EQ(first.top(), 0.0);
    EXPECT_LE(first.height(), 420.0);
}
