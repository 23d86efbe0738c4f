/*
 * Checks the JSON reader on whole strings, on UTF-8 bytes, and through shortcuts that expect an
 * array or a dictionary. An invalid QVariant means refused text, while a JSON null is a valid
 * QVariant holding nullptr, so the two can be told apart. Numbers are expected as WNDecimal. The
 * byte cases are also compared with the string reader run on the decoded text, so both ways in
 * must agree.
 */
#include "WNDecimal.h"
#include "WNJSONDeserialization.h"

#include "UtilityTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Builds an expected number straight from its text, so no double comes in between to lose digits.
QVariant dec(const char* text)
{
    return QVariant::fromValue(WNDecimal::fromString(QString::fromUtf8(text)));
}

QVariant str(const QString& text)
{
    return QVariant(text);
}

// Depth counts the bracket pairs: 3 gives [[[]]].
QString nested(int depth)
{
    return QString(depth, u'[') + QString(depth, u']');
}

}  // namespace

TEST(WNJSONDeserialization, readsValuesAndRefusesMalformedText)
{
    const QVariant none;
    // The reader is looser than standard JSON in places: 007 reads as 7. When a key occurs twice
    // the last value wins, and an empty key refuses the text. Trailing commas, unquoted keys and
    // anything left after the value are refused too.
    const struct
    {
        QString text;
        QVariant expected;
    } cases[] = {
        {QString(), none},
        {QStringLiteral(" \t\n "), none},
        {QStringLiteral(" 12 "), dec("12")},
        {QStringLiteral("007"), dec("7")},
        {QStringLiteral("-0"), dec("0")},
        {QStringLiteral("1e5"), dec("100000")},
        {QStringLiteral("2.5E+2"), dec("250")},
        {QStringLiteral("true"), QVariant(true)},
        {QStringLiteral("false"), QVariant(false)},
        {QStringLiteral("null"), QVariant::fromValue(nullptr)},
        {QStringLiteral("tru"), none},
        {QStringLiteral("nul"), none},
        {QStringLiteral("True"), none},
        {QStringLiteral("truex"), none},
        {QStringLiteral("[1, 2]x"), none},
        {QStringLiteral("[1 2]"), none},
        {QStringLiteral("[1,]"), none},
        {QStringLiteral("[,1]"), none},
        {QStringLiteral("{\"a\":1,}"), none},
        {QStringLiteral("{\"a\" 1}"), none},
        {QStringLiteral("{a:1}"), none},
        {QStringLiteral("{\"\":1}"), none},
        {QStringLiteral("+1"), none},
        {QStringLiteral("'a'"), none},
        {QStringLiteral("{\"a\":1,\"a\":2}"), QVariantMap{{QStringLiteral("a"), dec("2")}}},
        {QStringLiteral("{ \"a\" : [ 1 , {} , [] ] }"),
         QVariantMap{{QStringLiteral("a"), QVariantList{dec("1"), QVariantMap(), QVariantList()}}}},
        {QStringLiteral("[true,false,null]"), QVariantList{true, false, QVariant::fromValue(nullptr)}},
        {nested(66), none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WNJSONDeserialization().objectWithJSONString(c.text), c.expected) << c.text.toStdString();
    // 65 levels are the most that are read; the table above has 66 refused.
    EXPECT_TRUE(WNJSONDeserialization().objectWithJSONString(nested(65)).isValid());
}

TEST(WNJSONDeserialization, readsStringEscapesAndRawUnits)
{
    const QVariant none;
    const struct
    {
        QString text;
        // Raw tabs and line breaks inside a string are kept as they are, but an unknown escape or
        // a missing closing quote refuses the text.
        QVariant expected;
    } cases[] = {
        {QStringLiteral(R"("\u0041")"), str(QStringLiteral("A"))},
        {QStringLiteral(R"("\u00e9cafe")"), str(QStringLiteral("écafe"))},
        {QStringLiteral(R"("\u41!")"), str(QStringLiteral("A!"))},
        {QStringLiteral(R"("\u")"), str(QString(QChar(0)))},
        {QStringLiteral(R"("\ud83d\ude00")"), str(QStringLiteral("😀"))},
        {QStringLiteral(R"("\"\\\/\b\f\n\r\t")"), str(QStringLiteral("\"\\/\b\f\n\r\t"))},
        {QStringLiteral("\"tab\there\nline\""), str(QStringLiteral("tab\there\nline"))},
        {QStringLiteral("\"\""), str(QString())},
        {QStringLiteral(R"("\x")"), none},
        {QStringLiteral(R"("\')"), none},
        {QStringLiteral(R"("open)"), none},
        {QStringLiteral(R"("ends in \)"), none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WNJSONDeserialization().objectWithJSONString(c.text), c.expected) << c.text.toStdString();
}

TEST(WNJSONDeserialization, skipsExactlyThePlatformWhitespace)
{
    // Goes well beyond the tab, LF, CR and blank of the JSON standard, with U+0085, the no-break
    // space and the other Unicode spaces.
    const char16_t whitespace[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,  0x1680,
                                   0x2000, 0x2005, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    for (char16_t unit : whitespace) {
        const QString space(QChar{unit});
        // Each unit is tried before the value, between its parts and after it, since the reader
        // must skip it in all three places.
        EXPECT_EQ(
            WNJSONDeserialization().objectWithJSONString(space + QStringLiteral("[1") + space + QStringLiteral(",2]") + space),
            QVariant(QVariantList{dec("1"), dec("2")}))
            << int(unit);
    }
    // None of these counts as whitespace. 0x08 and 0x1F lie just below accepted units, which
    // guards against a range test that is one too wide.
    for (char16_t unit : {char16_t(0xFEFF), char16_t(0x200B), char16_t(0x08), char16_t(0x1F)})
        EXPECT_FALSE(WNJSONDeserialization().objectWithJSONString(QString(QChar{unit}) + QStringLiteral("1")).isValid())
            << int(unit);
}

TEST(WNJSONDeserialization, kindShortcutsReadOnlyTheFirstValue)
{
    // One reader serves all the calls, so nothing from an earlier text may show up in a later
    // result.
    WNJSONDeserialization reader;
    // The x after the array is ignored here, though objectWithJSONString refuses the same text.
    EXPECT_EQ(reader.arrayWithJSONString(QStringLiteral("[1, 2]x")), QVariant(QVariantList{dec("1"), dec("2")}));
    EXPECT_EQ(reader.dictionaryWithJSONString(QStringLiteral("{\"a\":true} trailing")),
              QVariant(QVariantMap{{QStringLiteral("a"), true}}));
    EXPECT_FALSE(reader.dictionaryWithJSONString(QStringLiteral("[1]")).isValid());
    EXPECT_FALSE(reader.arrayWithJSONString(QStringLiteral("{}")).isValid());
    EXPECT_FALSE(reader.arrayWithJSONString(QString()).isValid());
}

TEST(WNJSONDeserialization, everyTruncationOfADocumentGivesNone)
{
    const QString document
        = QStringLiteral(R"({"name": "x\u00e9\"y", "list": [1, -2.5e3, true, null, {"k": []}], "z": false})");
    ASSERT_TRUE(WNJSONDeserialization().objectWithJSONString(document).isValid());
    // The document's last character closes its outermost brace, so each shorter piece, from the
    // empty one on, is incomplete. The full length is left out because it was shown to be valid
    // above.
    for (qsizetype length = 0; length < document.size(); ++length)
        EXPECT_FALSE(WNJSONDeserialization().objectWithJSONString(document.left(length)).isValid()) << length;
}

TEST(WNJSONDeserialization, readsUtf8BytesAsTheTextTheyDecodeTo)
{
    // Broken UTF-8 inside a string does not refuse the text, but outside one it does. A leading
    // byte-order mark is accepted because decoding drops it, whereas a string that starts with
    // U+FEFF is refused. The last literal is split because a hex escape would otherwise take the e
    // as another digit.
    const struct
    {
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {"{\"name\": \"Caf\xC3\xA9 \\u00e9\", \"n\": [1, -2.5e3, true, null], \"k\": \"\xE9\xAB\x99\"}", true},
        {"\xEF\xBB\xBF[1]", true},                                      // a byte-order mark
        {"\xC2\xA0[1,\xE3\x80\x80 2]\xE2\x80\xA8\xC2\x85", true},        // whitespace beyond ASCII
        {"[\"a\xFF\\n\xC3\xA9\\\"\xF0\x9F\x98\x80\" ]", true},            // a stray byte, escapes, a four-byte character
        {"[\"\xE2\x80\"]", true},                                         // a cut sequence before the closing quote
        {"[\"\xED\xA0\x80\"]", true},                                     // an encoded surrogate
        {"{\"\xC3\xA9\": 1, \"\xC3\xA9\": 2}", true},
        {"\xE0\x82\x85[1]", false},  // an overlong form of U+0085 is no whitespace
        {"\xC2[1]", false},
        {"[1]\xEF\xBB\xBF", false},  // a mark after the value is no whitespace
        {"\"a\xE2\x80\xA8", false},
        {"tr\xC3\xBC" "e", false},
    };
    for (const auto& c : cases) {
        const QVariant fromBytes = WNJSONDeserialization().objectWithJSONData(c.bytes);
        EXPECT_EQ(fromBytes, WNJSONDeserialization().objectWithJSONString(QString::fromUtf8(c.bytes)))
            << c.bytes.toHex().toStdString();
        // Checked separately, because the two readers could also agree by both refusing the text.
        EXPECT_EQ(fromBytes.isValid(), c.valid) << c.bytes.toHex().toStdString();
    }
}
