/*
 * Checks the JSON writer: the text of each kind of value, the formatted layout, key order, and the
 * forms limited to one kind. An absent result means that the value could not be written. The last
 * test sends text through the reader, the writer and the reader again, then gives the formatted
 * output to Python's json module as an independent check.
 */
#include "WNDecimal.h"
#include "WNJSONDeserialization.h"
#include "WNJSONSerialization.h"

#include "UtilityTestSupport.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Depth 1 is a single empty list and the loop wraps it depth - 1 times, so 3 gives [[[]]].
QVariant nestedArrays(int depth)
{
    QVariant value = QVariantList{};
    for (int i = 1; i < depth; ++i)
        value = QVariantList{value};
    return value;
}

}  // namespace

TEST(WNJSONSerialization, writesEachKindCompactly)
{
    const std::optional<QString> none;
    // Slashes are escaped, while other characters such as é or U+0001 are written as they are.
    // Nesting is limited to 65 levels, the same depth the reader accepts, so what is written can
    // be read back.
    const struct
    {
        QVariant value;
        // Absent when any part has no JSON form: a date, a byte array even two maps down, an
        // invalid QVariant, NaN or infinity. The whole text is then missing, not just that part.
        std::optional<QString> text;
    } cases[] = {
        {QVariant(true), QStringLiteral("true")},
        {QVariant(1), QStringLiteral("1")},
        {QVariant(qint64(-9007199254740993LL)), QStringLiteral("-9007199254740993")},
        {QVariant(0.5), QStringLiteral("0.5")},
        {QVariant::fromValue(WNDecimal::fromString(u"1.50")), QStringLiteral("1.5")},
        {QVariant::fromValue(nullptr), QStringLiteral("null")},
        {QVariant(QStringLiteral("a/b\"c\\")), QStringLiteral(R"("a\/b\"c\\")")},
        {QVariant(QStringLiteral("\b\f\n\r\t")), QStringLiteral(R"("\b\f\n\r\t")")},
        {QVariant(QStringLiteral("\x01é😀")), QStringLiteral("\"\x01é😀\"")},
        {QVariant(QString()), QStringLiteral("\"\"")},
        {QVariant(QVariantMap{{QStringLiteral("q\"k"), 1}}), QStringLiteral(R"({"q\"k":1})")},
        {QVariant(QVariantMap{{QStringLiteral("a"), QVariantList{1, 2}}, {QStringLiteral("b"), QVariantMap()}}),
         QStringLiteral(R"({"a":[1,2],"b":{}})")},
        {QVariant(QStringList{QStringLiteral("x")}), QStringLiteral(R"(["x"])")},
        {QVariant(QVariantList{QDateTime::currentDateTimeUtc()}), none},
        {QVariant(QVariantMap{{QStringLiteral("d"), QVariantMap{{QStringLiteral("x"), QByteArray("x")}}}}), none},
        {QVariant(), none},
        {QVariant(std::nan("")), none},
        {QVariant(INFINITY), none},
        {QVariant::fromValue(WNDecimal::notANumber()), none},
        {nestedArrays(65), QString(65, u'[') + QString(65, u']')},
        {nestedArrays(66), none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WNJSONSerialization().jsonStringWithObject(c.value), c.text) << c.value.typeName();
}

TEST(WNJSONSerialization, formatsWithFourBlanksPerLevel)
{
    WNJSONSerialization writer;
    const QVariantMap tree{{QStringLiteral("a"), QVariantList{1, 2}}, {QStringLiteral("b"), QVariantMap()}};
    // The first flag sorts the keys and the second turns on the layout. Empty containers stay on
    // one line, as {} does here.
    EXPECT_EQ(writer.jsonStringWithDictionary(tree, true, true),
              QStringLiteral("{\n    \"a\": [\n        1,\n        2\n    ],\n    \"b\": {}\n}"));
    // The inner list is wrapped in a QVariant so that it becomes an element of the outer list and
    // is not taken as a list to copy.
    EXPECT_EQ(writer.jsonStringWithArray(QVariantList{QVariant(QVariantList{1})}, false, true),
              QStringLiteral("[\n    [\n        1\n    ]\n]"));
    EXPECT_EQ(writer.jsonStringWithObject(QVariantList{}, false, true), QStringLiteral("[]"));
    // Flags given to one call must not stay in the writer: both settings are still off, and the
    // next call without flags writes compactly.
    EXPECT_FALSE(writer.isFormat());
    EXPECT_FALSE(writer.isSortKeys());
    EXPECT_EQ(writer.jsonStringWithObject(QVariantList{1, 2}), QStringLiteral("[1,2]"));
}

TEST(WNJSONSerialization, sortsKeysByCodeUnit)
{
    // A hash has no fixed order of its own, so the order in the result has to come from sorting. B
    // is 0x42 and a is 0x61, which puts the capital first.
    const QVariantHash hash{{QStringLiteral("b"), 1}, {QStringLiteral("a"), 2}, {QStringLiteral("B"), 3}};
    EXPECT_EQ(WNJSONSerialization().jsonStringWithObject(hash, true, false), QStringLiteral(R"({"B":3,"a":2,"b":1})"));
}

TEST(WNJSONSerialization, kindFormsRefuseOtherKinds)
{
    WNJSONSerialization writer;
    EXPECT_FALSE(writer.jsonStringWithDictionary(QVariantList{}).has_value());
    EXPECT_FALSE(writer.jsonStringWithArray(QVariantMap{}, true, true).has_value());
    EXPECT_FALSE(writer.jsonStringWithArray(QStringLiteral("x")).has_value());
    // An unordered hash counts as a dictionary just as a map does.
    EXPECT_EQ(writer.jsonStringWithDictionary(QVariantHash{}), QStringLiteral("{}"));
}

TEST(WNJSONSerialization, readerAndWriterRoundTripAndStrictReadersAccept)
{
    // Uses spellings that the writer does not keep: 007 becomes 7, 1.50 becomes 1.5, 1e-7 becomes
    // 0.0000001, -0 becomes 0, and the escaped é is written as the character itself.
    const QString text = QStringLiteral(R"({"n": 007, "d": 1.50, "e": 1e-7, "s": "\u00e9\/x", "l": [true, null, -0]})");
    const QVariant tree = WNJSONDeserialization().objectWithJSONString(text);
    const std::optional<QString> written = WNJSONSerialization().jsonStringWithObject(tree, true, false);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, QStringLiteral(R"({"d":1.5,"e":0.0000001,"l":[true,null,0],"n":7,"s":"é\/x"})"));
    // The spelling changed but the values did not, so reading the new text must give an equal
    // tree.
    EXPECT_EQ(WNJSONDeserialization().objectWithJSONString(*written), tree);

    const QString formatted = *WNJSONSerialization().jsonStringWithObject(tree, true, true);
    // Python's parser refuses numbers with leading zeros, so it would reject the original 007 and
    // passes only on properly rewritten text.
    EXPECT_EQ(UtilityTestSupport::runPython(
                  QStringLiteral("import json,sys; d=json.loads(sys.argv[1]); print(d['s'], d['n'], d['l'])"), {formatted}),
              QStringLiteral("é/x 7 [True, None, 0]"));
}
