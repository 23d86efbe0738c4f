/*
 * Checks how text is set character by character along an arc: the angle and rotation of the
 * glyphs, which characters remain when the arc is too short, and when nothing is placed. Expected
 * angles are computed from the measured width of one kanji and from the line height, so they
 * follow the font's metrics. Angles are in degrees, and an arc is given as inner radius, start,
 * end, inversion and alignment.
 */
#include "KRArchTextPlacement.h"

#include "KRTextLayout.h"
#include "PinnedFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

KRTextAttributes attributesOfSize(double size)
{
    KRTextAttributes attributes;
    attributes.font = pinnedFont(size);
    return attributes;
}

// Seven different characters, so the text that remains shows which ones were cut.
const QString sevenKanji = QString::fromUtf8("一二三四五六七");

double degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

}  // namespace

TEST(KRArchTextPlacement, firstCharacterAngleForEachAlignment)
{
    const KRTextAttributes attributes = attributesOfSize(100.0);
    const double width = KRTextLayout(QString::fromUtf8("一"), attributes).size().width();
    const double height = KRArchTextPlacement::lineHeight(sevenKanji, attributes);
    // Characters are centred on the circle half a line height outside the inner radius. The half
    // angle below comes from the law of cosines with a chord of width / 2: for a width of 100 and
    // a radius of 550 it is about 5.21 degrees.
    const double middle = 500.0 + height / 2.0;
    // The angle of a chord of half a character on the middle circle.
    const double half = degrees(std::acos((2 * middle * middle - width * width / 4) / (2 * middle * middle)));
    const struct
    {
        KRTextAlignment alignment;
        bool invert;
        // Position in the text of the glyph placed first. Right alignment works backwards from the
        // end, so of three characters it starts with index 2.
        qsizetype firstIndex;
        // Half a character inside the end where placing starts. Inversion swaps the ends:
        // left-aligned text then starts at 360 and runs towards 180.
        double firstAngle;
    } cases[] = {
        {KRTextAlignment::left, false, 0, 180.0 + half},
        {KRTextAlignment::left, true, 0, 360.0 - half},
        {KRTextAlignment::right, false, 2, 360.0 - half},
        {KRTextAlignment::right, true, 2, 180.0 + half},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "alignment " << quint64(c.alignment) << " invert " << c.invert);
        const KRArchTextPlacement placement
            = KRArchTextPlacement::place(QString::fromUtf8("一二三"), attributes, {500.0, 180.0, 360.0, c.invert, c.alignment});
        // The checks below call front(), which needs a glyph to be there.
        ASSERT_EQ(placement.glyphs().size(), 3);
        EXPECT_EQ(placement.glyphs().front().index, c.firstIndex);
        EXPECT_NEAR(placement.glyphs().front().angle, c.firstAngle, 1e-9);
        // A glyph stands a quarter turn from its radius: at 270 degrees it gets 360, and inverted
        // 180, so it faces the other way.
        EXPECT_DOUBLE_EQ(placement.glyphs().front().rotation, c.invert ? c.firstAngle - 90.0 : c.firstAngle + 90.0);
    }
    // Centred text sits about the arc's centre angle (advancing by whole chords is not exactly
    // twice the half chords), either way round.
    for (const bool invert : {false, true}) {
        const KRArchTextPlacement placement = KRArchTextPlacement::place(
            QString::fromUtf8("一二三"), attributes, {500.0, 200.0, 340.0, invert, KRTextAlignment::center});
        ASSERT_EQ(placement.glyphs().size(), 3);
        // The sum of the outer angles is twice the centre whichever end was placed first, so one
        // check serves both directions.
        EXPECT_NEAR(placement.glyphs().front().angle + placement.glyphs().back().angle, 2 * 270.0, 0.1);
        EXPECT_NEAR(placement.glyphs()[1].angle, 270.0, 0.1);
    }
}

// The spare half character in each arc keeps the expected count away from the point where rounding
// could tip it. Centred text loses characters from both ends, left-aligned text from the end and
// right-aligned text from the front.
TEST(KRArchTextPlacement, textLongerThanTheArcIsCutOrTrimmed)
{
    const KRTextAttributes attributes = attributesOfSize(100.0);
    const double width = KRTextLayout(QString::fromUtf8("一"), attributes).size().width();
    const double textRadius = 500.0 + KRArchTextPlacement::lineHeight(sevenKanji, attributes) / 2.0;
    // An arc (starting at 200 degrees) whose middle line holds n and a half characters.
    const auto arcFor = [&](double characters, KRTextAlignment alignment) {
        // Arc length divided by radius gives the angle. With a width of 100 and a radius of 550,
        // 3.5 characters take 350 / 550 = 0.636 radians, about 36.5 degrees, so the arc ends near
        // 236.5.
        return KRArchTextPlacement::Arc{500.0, 200.0, 200.0 + degrees(characters * width / textRadius), false, alignment};
    };
    const struct
    {
        // Seven characters in room for 5.5 lose one at each end. Two in room for 1.5 must lose a
        // single one, and it goes from the end. Room for half a character leaves nothing.
        QString text;
        double room;
        const char* drawn;
    } centred[] = {
        {sevenKanji, 5.5, "二三四五六"},        {sevenKanji, 3.5, "三四五"}, {sevenKanji, 1.5, "四"},
        {QString::fromUtf8("一二"), 1.5, "一"}, {sevenKanji, 0.5, ""},
    };
    for (const auto& c : centred) {
        SCOPED_TRACE(c.drawn);
        const KRArchTextPlacement placement
            = KRArchTextPlacement::place(c.text, attributes, arcFor(c.room, KRTextAlignment::center));
        EXPECT_EQ(placement.drawnText(), QString::fromUtf8(c.drawn));
        EXPECT_EQ(placement.glyphs().size(), placement.drawnText().size());
        if (!placement.glyphs().isEmpty()) {
            // The start plus half the sweep; text that was cut must still be centred on the arc.
            const double centre = 200.0 + degrees(c.room * width / textRadius) / 2.0;
            EXPECT_NEAR(placement.glyphs().front().angle + placement.glyphs().back().angle, 2 * centre, 0.1);
        }
    }
    // Left alignment keeps the start and cuts the end; right keeps the end and cuts the front.
    const KRArchTextPlacement left = KRArchTextPlacement::place(sevenKanji, attributes, arcFor(3.5, KRTextAlignment::left));
    ASSERT_EQ(left.glyphs().size(), 3);
    EXPECT_EQ(left.glyphs().back().text, QString::fromUtf8("三"));
    const KRArchTextPlacement right = KRArchTextPlacement::place(sevenKanji, attributes, arcFor(3.5, KRTextAlignment::right));
    // Placed from the end as 七, 六, 五, so the last glyph is the one furthest to the front.
    ASSERT_EQ(right.glyphs().size(), 3);
    EXPECT_EQ(right.glyphs().back().text, QString::fromUtf8("五"));
    // Counts in the text and not in the glyph list: 五 is the fifth character, index 4.
    EXPECT_EQ(right.lastIndex(), 4);
}

TEST(KRArchTextPlacement, placesNothingThatCannotStand)
{
    const KRTextAttributes attributes = attributesOfSize(100.0);
    const double height = KRArchTextPlacement::lineHeight(sevenKanji, attributes);
    // The inner radius below half the text height: nothing.
    EXPECT_TRUE(KRArchTextPlacement::place(sevenKanji, attributes, {0.45 * height, 180, 360, false, KRTextAlignment::left})
                    .glyphs()
                    .isEmpty());
    // 0.45 and 0.55 of the height lie close on either side of the limit of one half.
    EXPECT_FALSE(KRArchTextPlacement::place(sevenKanji, attributes, {0.55 * height, 180, 360, false, KRTextAlignment::left})
                     .glyphs()
                     .isEmpty());
    // A character wider than the circle ends the placement instead of giving a NaN angle.
    KRTextAttributes wide = attributes;
    // The spacing makes each step wider than the circle's diameter. No chord is that long: the
    // cosine would fall below -1, and its acos is NaN.
    wide.kerning = 5000.0;
    const KRArchTextPlacement placement
        = KRArchTextPlacement::place(sevenKanji, wide, {100.0, 0, 360, false, KRTextAlignment::left});
    EXPECT_TRUE(placement.glyphs().isEmpty());
    // With nothing placed there is no last index, not an index of 0.
    EXPECT_FALSE(placement.lastIndex());
}

TEST(KRArchTextPlacement, aSurrogatePairIsOneCharacter)
{
    // The first character lies outside the 16-bit range and takes two units in a QString, hence a
    // size of 4 for three characters.
    const QString text = QString::fromUtf8("𠮷野家");
    ASSERT_EQ(text.size(), 4);
    const KRArchTextPlacement placement
        = KRArchTextPlacement::place(text, attributesOfSize(100.0), {500.0, 180.0, 360.0, false, KRTextAlignment::left});
    ASSERT_EQ(placement.glyphs().size(), 3);
    EXPECT_EQ(placement.glyphs()[0].text, QString::fromUtf8("𠮷"));
    // Indexes count characters: 野 is at unit 2 of the string but has index 1.
    EXPECT_EQ(placement.glyphs()[1].index, 1);
}
