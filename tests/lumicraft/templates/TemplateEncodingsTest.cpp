// The value encodings of template files and the clamps of the correction and effect settings.

#include "KREffectInfo.h"
#include "KRJsonCoercion.h"
#include "KRTemplateUtility.h"
#include "KRVivoraInfo.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <limits>

namespace {

// Pins how template values pass from JSON to enumerations, numbers, geometry, colours and settings
// records, and back again. The simple conversions are driven by tables: a row holds an input with
// its expected result, and a loop runs the rows through the same calls. The settings tests build
// records both from a dictionary and through setters, because the two paths treat out-of-range
// values differently. Reading keeps such a value, while a setter refuses it and leaves the earlier
// one. The tests share no state, so their order does not matter.
struct EnumerationCase
{
    const char* name;
    // The result is widened to qint64 so that converters returning different enumeration types fit
    // the same table.
    std::function<qint64(const QJsonValue&)> read;
    std::function<QString(qint64)> write;
    QList<std::pair<QString, qint64>> known;
    // Kept apart from the written fallback because the two need not match. For shapes an unknown
    // text reads as 0, while an unknown value is written as "square", which itself reads as 1.
    qint64 readFallback;
    QString writeFallback;
};

}  // namespace

// Each row is checked in both directions, then with inputs outside its table. A new code needs its
// pair in the row here, or the loop never exercises it.
TEST(TemplateEncodings, stringEnumerationsReadTheirTableAndFallBack)
{
    using U = KRTemplateUtility;
    // The numbers are the enumerators' underlying values, so reordering an enumeration breaks its
    // row. The verge row is the one that falls back to 1 instead of 0, and the shape row is the
    // one whose table starts at 1.
    const QList<EnumerationCase> cases = {
        {"function",
         [](const QJsonValue& value) { return qint64(U::convertFunctionWithStringValue(value)); },
         [](qint64 value) { return U::stringWithFunctionValue(KRTemplateFunction(value)); },
         {{"LA", 0}, {"CA", 1}, {"DL", 2}, {"DC", 3}, {"IN", 4}, {"PA", 5}, {"CN", 6}, {"IC", 7}, {"PB", 8}, {"IP", 9}},
         0,
         "LA"},
        {"background type",
         [](const QJsonValue& value) { return qint64(U::convertBackgroundTypeWithStringValue(value)); },
         [](qint64 value) { return U::stringWithBackgroundTypeValue(KRBackgroundType(value)); },
         {{"C", 0}, {"D", 1}, {"O", 2}},
         0,
         "C"},
        {"pattern size",
         [](const QJsonValue& value) { return qint64(U::convertPatternSizeWithStringValue(value)); },
         [](qint64 value) { return U::stringWithPatternSizeValue(KRPatternSize(value)); },
         {{"L", 0}, {"S", 1}},
         0,
         "L"},
        {"pattern layout",
         [](const QJsonValue& value) { return qint64(U::convertPatternLayoutWithStringValue(value)); },
         [](qint64 value) { return U::stringWithPatternLayoutValue(KRPatternLayout(value)); },
         {{"T", 0}, {"C", 1}},
         0,
         "T"},
        {"text type",
         [](const QJsonValue& value) { return qint64(U::convertTextTypeWithStringValue(value)); },
         [](qint64 value) { return U::stringWithTextTypeValue(KRTextType(value)); },
         {{"wordart", 0}, {"textframe", 1}},
         0,
         "wordart"},
        {"text layout",
         [](const QJsonValue& value) { return qint64(U::convertTextLayoutWithStringValue(value)); },
         [](qint64 value) { return U::stringWithTextLayoutValue(KRTextDirection(value)); },
         {{"horizontal", 0}, {"vertical", 1}},
         0,
         "horizontal"},
        {"fitting",
         [](const QJsonValue& value) { return qint64(U::convertFittingWithStringValue(value)); },
         [](qint64 value) { return U::stringWithFittingValue(KRPhotoFitting(value)); },
         {{"fill", 0}, {"fit", 1}},
         0,
         "fill"},
        {"clip-art type",
         [](const QJsonValue& value) { return qint64(U::convertClipArtsTypeWithStringValue(value)); },
         [](qint64 value) { return U::stringWithClipArtsTypeValue(KRClipArtType(value)); },
         {{"stamp", 0}, {"pen", 1}},
         0,
         "stamp"},
        {"horizontal alignment",
         [](const QJsonValue& value) { return qint64(U::convertHorizontalAlignmentWithStringValue(value)); },
         [](qint64 value) { return U::stringWithHorizontalAlignmentValue(KRBoxAlignment(value)); },
         {{"left", 0}, {"center", 1}, {"right", 2}},
         0,
         "left"},
        {"vertical alignment",
         [](const QJsonValue& value) { return qint64(U::convertVerticalAlignmentWithStringValue(value)); },
         [](qint64 value) { return U::stringWithVerticalAlignmentValue(KRBoxAlignment(value)); },
         {{"top", 0}, {"center", 1}, {"bottom", 2}},
         0,
         "top"},
        {"verge type",
         [](const QJsonValue& value) { return qint64(U::convertVergeTypeWithStringValue(value)); },
         [](qint64 value) { return U::stringWithVergeTypeValue(KRVergeType(value)); },
         {{"WB", 0}, {"BL", 1}, {"FB", 2}},
         1,
         "BL"},
        {"shape type",
         [](const QJsonValue& value) { return qint64(U::convertShapeTypeWithStringVaue(value)); },
         [](qint64 value) { return U::stringWithShapeTypeValue(KRShapeType(value)); },
         {{"square", 1}, {"roundsquare", 2}, {"circle", 3}, {"line", 4}, {"heart", 5}, {"star", 6}},
         0,
         "square"},
        {"shape fill",
         [](const QJsonValue& value) { return qint64(U::convertShapeFillTypeWithStringValue(value)); },
         [](qint64 value) { return U::stringWithShapeFillTypeValue(KRShapeFillType(value)); },
         {{"none", 0}, {"color", 1}},
         0,
         "none"},
        {"shape line",
         [](const QJsonValue& value) { return qint64(U::convertShapeLineTypeWithStringValue(value)); },
         [](qint64 value) { return U::stringWithShapeLineTypeValue(KRShapeLineType(value)); },
         {{"none", 0}, {"single", 1}, {"rectdot", 2}, {"rounddot", 3}},
         0,
         "none"},
    };
    for (const EnumerationCase& c : cases) {
        // Adds the row's name to a failure message, since all rows fail on the same source lines.
        SCOPED_TRACE(c.name);
        for (const auto& [text, value] : c.known) {
            EXPECT_EQ(c.read(text), value) << text.toStdString();
            EXPECT_EQ(c.write(value), text);
            // Flips the case of the text: "LA" is tried as "la", and "wordart", which is already
            // lower case, as "WORDART". The result must be the fallback, so matching is exact.
            EXPECT_EQ(c.read(text.toLower() == text ? text.toUpper() : text.toLower()), c.readFallback)
                << "case matters for " << text.toStdString();
        }
        // An undefined value is what QJsonObject yields for a key that is absent, so a missing
        // setting takes the same fallback as an unknown text.
        EXPECT_EQ(c.read(QJsonValue(QJsonValue::Undefined)), c.readFallback);
        EXPECT_EQ(c.read(QStringLiteral("XX")), c.readFallback);
        EXPECT_EQ(c.read(QJsonValue(1)), c.readFallback) << "a number is not a code";
        // Neither -1 nor 99 stands in a table, so the writer must still give a valid text when
        // handed a value cast from outside the enumeration.
        EXPECT_EQ(c.write(-1), c.writeFallback);
        EXPECT_EQ(c.write(99), c.writeFallback);
    }
    // The shape type 0 names no shape and is written as "square", which reads back as 1.
    EXPECT_EQ(U::stringWithShapeTypeValue(KRShapeType::none), "square");
    EXPECT_EQ(U::stringWithFunctionValue(KRTemplateFunction::layout), "LA");
    // The value 10 is one past the last known code, "IP" at 9, which checks the upper edge more
    // closely than the 99 above.
    EXPECT_EQ(U::stringWithFunctionValue(KRTemplateFunction(10)), "LA");
}

// These two settings are stored as numbers, so unlike the text codes they accept numeric strings
// and fractions, which are first turned into integers.
TEST(TemplateEncodings, integerEnumerations)
{
    using U = KRTemplateUtility;
    // Missing and out of range are different cases here: an undefined value gives 0, but -1 and 7
    // give 1. The string "2" reads as 2, and 2.9 is cut to 2 instead of being rounded to 3.
    const QList<std::pair<QJsonValue, qint64>> borders
        = {{0, 0}, {1, 1}, {2, 2}, {-1, 1}, {7, 1}, {QJsonValue(QJsonValue::Undefined), 0}, {QStringLiteral("2"), 2}, {2.9, 2}};
    for (const auto& [value, expected] : borders)
        EXPECT_EQ(qint64(U::convertBorderTypeWithIntegerValue(value)), expected) << value.toVariant().toString().toStdString();
    // Writing follows the same rule as reading: 5 is no border type and becomes 1, not 0.
    EXPECT_EQ(U::integerWithBorderTypeValue(KRBorderType(5)), 1);
    EXPECT_EQ(U::integerWithBorderTypeValue(KRBorderType::either), 0);

    // Just 1, as a number or as a string, selects orientation 1. The value 2 gives 0, so this is
    // not a test for nonzero.
    const QList<std::pair<QJsonValue, qint64>> orientations
        = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}, {QStringLiteral("1"), 1}, {QJsonValue(QJsonValue::Undefined), 0}};
    for (const auto& [value, expected] : orientations)
        EXPECT_EQ(qint64(U::convertOrientationWithIntegerValue(value)), expected);
}

// The coercions accept loosely typed JSON and return a plain value in each case here, with 0 or
// false where nothing usable is found.
TEST(TemplateEncodings, valueCoercions)
{
    // Strings are read by their leading number, so "  -12abc" gives -12 and "abc" gives 0.
    // Fractions are cut towards zero, which is why -3.9 gives -3 and not -4. Values too large for
    // 64 bits stop at the maximum instead of wrapping.
    const QList<std::pair<QJsonValue, qint64>> integers
        = {{QStringLiteral("3"), 3},
           {3.9, 3},
           {-3.9, -3},
           {QStringLiteral("  -12abc"), -12},
           {QStringLiteral("abc"), 0},
           {true, 1},
           {QJsonArray{5}, 0},
           {QJsonObject{}, 0},
           {1e300, std::numeric_limits<qint64>::max()},
           {QStringLiteral("99999999999999999999999"), std::numeric_limits<qint64>::max()}};
    for (const auto& [value, expected] : integers)
        EXPECT_EQ(KRJsonCoercion::integerValue(value), expected);
    // The 32-bit reader has its own limit: 1e12 fits in 64 bits but must stop at the 32-bit
    // maximum, not lose its high bits.
    EXPECT_EQ(KRJsonCoercion::int32Value(1e12), std::numeric_limits<qint32>::max());

    // Reals do not stop at a maximum as integers do. The value 1e300 is finite as a double but
    // beyond the range of a float, and it gives 0, as do infinity, NaN and their spellings as
    // text.
    const QList<std::pair<QJsonValue, double>> reals = {{QStringLiteral("12.5px"), 12.5},
                                                        {QStringLiteral("-1e2"), -100},
                                                        {QStringLiteral("nan"), 0},
                                                        {QStringLiteral("inf"), 0},
                                                        {QStringLiteral("1e999"), 0},
                                                        {1e300, 0},
                                                        {QJsonArray{1}, 0},
                                                        {std::numeric_limits<double>::infinity(), 0},
                                                        {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& [value, expected] : reals)
        EXPECT_EQ(KRJsonCoercion::floatValue(value), expected);

    // A nonzero number is true. Among strings, "YES", "true" and "007" are true, so leading zeros
    // are skipped before the first digit that counts, while "0" and "no" are false.
    const QList<std::pair<QJsonValue, bool>> flags = {{true, true},
                                                      {0, false},
                                                      {2, true},
                                                      {QStringLiteral("YES"), true},
                                                      {QStringLiteral("true"), true},
                                                      {QStringLiteral("007"), true},
                                                      {QStringLiteral("0"), false},
                                                      {QStringLiteral("no"), false},
                                                      {QJsonArray{}, false}};
    for (const auto& [value, expected] : flags)
        EXPECT_EQ(KRJsonCoercion::boolValue(value), expected);

    // JSON has no notation for infinity, so the value is replaced by 0 before it can reach a file.
    EXPECT_EQ(KRJsonCoercion::number(std::numeric_limits<double>::infinity()).toDouble(), 0);
}

// Geometry is stored as flat arrays of numbers. The cases cover arrays that are too short, too
// long or hold elements of the wrong type.
TEST(TemplateEncodings, geometryArrays)
{
    using U = KRTemplateUtility;
    // One element is not enough for a size, and the 12.5 that is present is dropped too: the
    // result is 0 by 0, not 12.5 by 0.
    EXPECT_EQ(U::convertSizeWithArray(QJsonArray{12.5}), QSizeF(0, 0));
    EXPECT_EQ(U::convertSizeWithArray(QJsonValue(QJsonValue::Undefined)), QSizeF(0, 0));
    EXPECT_EQ(U::convertSizeWithArray(QJsonArray{12.5, 3}), QSizeF(12.5, 3));
    EXPECT_EQ(U::convertRectWithArray(QJsonArray{1, 2, 3}), QRectF());
    // A rectangle needs four elements. Three give an empty one, while a fifth element is ignored.
    EXPECT_EQ(U::convertRectWithArray(QJsonArray{1, 2, 3, 4, 5}), QRectF(1, 2, 3, 4));
    // Elements are coerced one by one, so the string "7" counts as 7, and the nested array becomes
    // 0 without spoiling the whole point.
    EXPECT_EQ(U::convertPointWithArray(QJsonArray{QStringLiteral("7"), QJsonArray{1}}), QPointF(7, 0));
    // The extra parentheses keep the preprocessor from splitting the macro argument at the commas
    // inside the braces.
    EXPECT_EQ(U::convertArrayWithRect(QRectF(1, 2, 3, 4)), (QJsonArray{1, 2, 3, 4}));

    // Coordinates come back only to single precision.
    const QPointF read = U::convertPointWithArray(U::convertArrayWithPoint(QPointF(0.1, 0.1)));
    EXPECT_NE(read.x(), 0.1);
    // The double 0.1 passes through a float and comes back as about 0.10000000149, so code
    // comparing re-read coordinates with the originals must allow for this.
    EXPECT_EQ(read.x(), double(0.1f));
}

// Files hold components from 0 to 255 and KRColor holds them from 0 to 1. Reading gives an
// optional, empty when the input is no usable colour.
TEST(TemplateEncodings, colourArrays)
{
    EXPECT_FALSE(KRTemplateUtility::colorWithArray(QJsonArray{255, 0, 0}));
    EXPECT_FALSE(KRTemplateUtility::colorWithArray(QStringLiteral("red")));
    // Four components are required, so the three-element array above gives no colour, while the
    // surplus 9 here is ignored and is not written back.
    const auto red = KRTemplateUtility::colorWithArray(QJsonArray{255, 0, 0, 255, 9});
    // Stops the test at an empty optional, so that a failed read is reported here instead of in
    // the lines that use the colour.
    ASSERT_TRUE(red);
    EXPECT_EQ(KRTemplateUtility::arrayWithColor(red), (QJsonArray{255, 0, 0, 255}));
    // An absent colour is written as four zeros. That array has four components, so on file it is
    // not distinguished from a colour whose components are all 0.
    EXPECT_EQ(KRTemplateUtility::arrayWithColor(std::nullopt), (QJsonArray{0, 0, 0, 0}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN fails ordinary range comparisons, so a plain clamp could let it through. It must come
    // out as 0 while the other components keep their value.
    EXPECT_EQ(KRTemplateUtility::arrayWithColor(KRColor{nan, 1, 1, 1}), (QJsonArray{0, 255, 255, 255}));
    // Components out of range, read or made, stay within 0..255 and write back as read.
    const auto clamped = KRTemplateUtility::colorWithArray(QJsonArray{1e300, -1e300, 300, -5});
    ASSERT_TRUE(clamped);
    EXPECT_EQ(*clamped, (KRColor{1, 0, 1, 0}));
    // The half component gives 0.5 * 255 = 127.5 and is written as 127, so fractions are cut and
    // not rounded. The oversized values stop at 255 and 0.
    EXPECT_EQ(KRTemplateUtility::arrayWithColor(KRColor{1e12, -1e12, 2, 0.5}), (QJsonArray{255, 0, 255, 127}));
}

// The "mode" text sets four things at once: the automatic flag, the mode number, and the scene and
// colour derived from it.
TEST(TemplateEncodings, correctionModes)
{
    struct ModeCase
    {
        QJsonValue name;
        bool autoCorrection;
        qint64 mode, scene, color;
        // Empty when the mode has no text. The "mode" key is then left out of the written
        // dictionary, not stored as an empty string.
        std::optional<QString> writtenName;
    };
    // "standard" and "none" share mode 0 and differ in the automatic flag, so the writer needs
    // both to choose the text. "Sepia" with a capital is unknown and gets 7, the same as a missing
    // key, and 7 is written without a name.
    const QList<ModeCase> cases = {
        {QStringLiteral("standard"), true, 0, 1, 0, QStringLiteral("standard")},
        {QStringLiteral("portrait"), true, 1, 2, 0, QStringLiteral("portrait")},
        {QStringLiteral("scenery"), true, 2, 3, 0, QStringLiteral("scenery")},
        {QStringLiteral("night"), true, 3, 4, 0, QStringLiteral("night")},
        {QStringLiteral("mono"), true, 4, 1, 1, QStringLiteral("mono")},
        {QStringLiteral("sepia"), true, 5, 1, 3, QStringLiteral("sepia")},
        {QStringLiteral("backlight"), true, 6, 0, 0, QStringLiteral("backlight")},
        {QStringLiteral("none"), false, 0, 1, 0, QStringLiteral("none")},
        {QStringLiteral("Sepia"), true, 7, 1, 0, std::nullopt},
        {QJsonValue(QJsonValue::Undefined), true, 7, 1, 0, std::nullopt},
    };
    for (const ModeCase& c : cases) {
        QJsonObject dictionary;
        // For the undefined row the dictionary stays empty, which tests the missing key itself.
        if (!c.name.isUndefined())
            dictionary.insert(QStringLiteral("mode"), c.name);
        const auto info = KRVivoraInfo::initWithDictionary(dictionary);
        ASSERT_TRUE(info);
        SCOPED_TRACE(c.name.toString().toStdString());
        EXPECT_EQ(info->isAutoCorrection(), c.autoCorrection);
        EXPECT_EQ(info->mode(), c.mode);
        EXPECT_EQ(info->scene(), c.scene);
        EXPECT_EQ(info->color(), c.color);
        EXPECT_EQ(info->jsonMode(), c.writtenName);
        EXPECT_EQ(info->dictionaryRepresentation().contains(QStringLiteral("mode")), c.writtenName.has_value());
    }

    // An empty dictionary still makes a record, with level 0 rather than the default 5.
    const auto empty = KRVivoraInfo::initWithDictionary(QJsonObject{});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->level(), 0);
    // An absent dictionary gives no record at all, in contrast to the empty one above.
    EXPECT_FALSE(KRVivoraInfo::initWithDictionary(QJsonValue(QJsonValue::Undefined)));

    KRVivoraInfo info;
    info.setMode(5);
    info.setIsAutoCorrection(false);
    // Switching correction off sets scene and colour to 0 but keeps mode 5. Switching it on again
    // derives them anew from that mode, giving 1 and 3, the same pair as "sepia" in the table.
    EXPECT_EQ(info.scene(), 0);
    EXPECT_EQ(info.color(), 0);
    info.setIsAutoCorrection(true);
    EXPECT_EQ(info.scene(), 1);
    EXPECT_EQ(info.color(), 3);
    info.setMode(-4);
    EXPECT_EQ(info.scene(), 1) << "an unknown mode keeps scene and colour";
}

// Setters refuse a value outside their range and leave the field unchanged; they do not move it to
// the nearest limit.
TEST(TemplateEncodings, correctionLevelsAreClampedBySettersOnly)
{
    const auto read = KRVivoraInfo::initWithDictionary(QJsonObject{{"mode", "standard"}, {"level", 12}, {"contrast", 3}});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->level(), 12) << "file values are taken as they are";
    const auto copy = read->clone();
    // The 12 is above the maximum of 9, so the copy keeps the default 5 it was created with. A
    // clamp to the nearest limit would have given 9.
    EXPECT_EQ(copy->level(), 5) << "a copy goes through the setters";
    EXPECT_EQ(copy->contrast(), 0);

    struct SetterCase
    {
        const char* name;
        // Member pointers let one loop run the same checks on all five settings.
        void (KRVivoraInfo::*set)(qint32);
        qint32 (KRVivoraInfo::*get)() const;
        // Both limits are inclusive, and the loop checks that each of them is accepted.
        qint32 low, high;
    };
    const QList<SetterCase> setters = {
        {"level", &KRVivoraInfo::setLevel, &KRVivoraInfo::level, 0, 9},
        {"brightness", &KRVivoraInfo::setBrightness, &KRVivoraInfo::brightness, -2, 2},
        {"contrast", &KRVivoraInfo::setContrast, &KRVivoraInfo::contrast, -2, 2},
        {"sharpness", &KRVivoraInfo::setSharpness, &KRVivoraInfo::sharpness, -3, 3},
        {"saturation", &KRVivoraInfo::setSaturation, &KRVivoraInfo::saturation, -2, 2},
    };
    for (const SetterCase& s : setters) {
        SCOPED_TRACE(s.name);
        // A fresh record for each setter keeps an earlier row from affecting the next.
        KRVivoraInfo info;
        (info.*s.set)(s.low);
        EXPECT_EQ((info.*s.get)(), s.low);
        (info.*s.set)(s.high);
        EXPECT_EQ((info.*s.get)(), s.high);
        (info.*s.set)(s.high + 1);
        (info.*s.set)(s.low - 1);
        // Starting from the high limit shows the refusal at both ends: if the setter clamped, the
        // last call, with low - 1, would have left the low limit here.
        EXPECT_EQ((info.*s.get)(), s.high);
    }

    KRVivoraInfo vivid;
    vivid.setContrast(2);
    vivid.setSharpness(1);
    vivid.setSaturation(-2);
    // Each of the three settings goes up by one step within its range: sharpness from 1 to 2 and
    // saturation from -2 to -1, while contrast is already at its maximum of 2 and stays there.
    const auto raised = vivid.clearlyVividInfo();
    EXPECT_EQ(raised->contrast(), 2);
    EXPECT_EQ(raised->sharpness(), 2);
    EXPECT_EQ(raised->saturation(), -1);
    EXPECT_EQ(vivid.sharpness(), 1) << "the receiver is unchanged";
}

TEST(TemplateEncodings, effectLimits)
{
    const auto read = KRBaseContentsInfo::initWithDictionary<KREffectInfo>(QJsonObject{{"transparency", 150}});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->transparency(), 150);
    // The copy refuses the 150 that reading accepted, so it falls back to the initial 0. Copying a
    // record with file values out of range is therefore not lossless.
    EXPECT_EQ(read->clone()->transparency(), 0);
    // An effect needs something in its dictionary, whereas KRVivoraInfo makes a record even from
    // an empty one.
    EXPECT_FALSE(KRBaseContentsInfo::initWithDictionary<KREffectInfo>(QJsonObject{}));

    KREffectInfo effect;
    // The value 101 checks the step just past the upper limit and -1 the step below the lower one.
    for (qint64 refused : {qint64(150), qint64(-1), qint64(101)})
        effect.setTransparency(refused);
    EXPECT_EQ(effect.transparency(), 0);
    effect.setBlur(100);
    EXPECT_EQ(effect.blur(), 100);
    // Transparency is still 0 here, so the blur alone is enough for the record to count as an
    // effect.
    EXPECT_FALSE(effect.isNoEffect());
}
