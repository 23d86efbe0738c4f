/*
 * Checks string and data helpers with literal inputs and exact results: version comparison, device
 * IDs, text search, hex masks, character codes, base64, JSON and CSV. The cases are independent of
 * each other and share no state. The base64 test takes its expected text from the system's base64
 * program, so that tool must be found on the path. The last test shows that two JSON shortcuts
 * differ in how strictly they treat text after the first value.
 */
#include "WNDataExtension.h"
#include "WNStringExtension.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace WNStringExtension;

TEST(WNStringExtension, comparesVersionsPartByPartWithTheLengthRule)
{
    struct Case
    {
        const char* a;
        // An empty optional means there is no version to compare with; "1.0" then gives 0, or 1
        // when the length flag is set.
        std::optional<QString> b;
        bool lengthMax;
        int expected;
    };
    // Parts compare as numbers, so 1.10 is above 1.9 and 1.01 equals 1.1. The flag matters once
    // the shared parts are equal: 1.2 against 1.2.5 gives 0 without it and -1 with it. An extra
    // part "0" still counts as equal, but an extra "00" makes its version the greater one.
    const Case cases[] = {
        {"2.0", QStringLiteral("10.0"), false, -1},
        {"1.10", QStringLiteral("1.9"), false, 1},
        {"1.10", QStringLiteral("1.9"), true, 1},
        {"1.01", QStringLiteral("1.1"), true, 0},
        {"1.2", QStringLiteral("1.2.5"), false, 0},
        {"1.2", QStringLiteral("1.2.5"), true, -1},
        {"1.2", QStringLiteral("1.2.0"), true, 0},
        {"1.2", QStringLiteral("1.2.00"), true, -1},
        {"1.2.0", QStringLiteral("1.2"), true, 0},
        {"1.2.3", QStringLiteral("1.2"), true, 1},
        {"", QStringLiteral("1"), false, -1},
        {"1.0", std::nullopt, false, 0},
        {"1.0", std::nullopt, true, 1},
        {"1.0b2", QStringLiteral("1.0b10"), false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compareWithVersionString(QString::fromLatin1(c.a), c.b, c.lengthMax), c.expected)
            << c.a << " vs " << c.b.value_or("none").toStdString() << " max " << c.lengthMax;
}

TEST(WNStringExtension, deviceIDsIgnoreTheMakerPrefixButNotCase)
{
    EXPECT_TRUE(isEqualToDeviceID(QStringLiteral("VARNEL QX-100"), QStringLiteral("QX-100")));
    EXPECT_TRUE(isEqualToDeviceID(QStringLiteral("QX-100"), QStringLiteral("VARNEL QX-100")));
    // The prefix is matched by case, so the lower-case one stays part of the ID and the two
    // differ.
    EXPECT_FALSE(isEqualToDeviceID(QStringLiteral("varnel QX-100"), QStringLiteral("QX-100")));
    EXPECT_FALSE(isEqualToDeviceID(QStringLiteral("QX-100"), QStringLiteral("qx-100")));
    // Adding the prefix twice must leave just one.
    EXPECT_EQ(stringWithVarnelOnPrefix(stringWithVarnelOnPrefix(QStringLiteral("QX"))), QStringLiteral("VARNEL QX"));
    EXPECT_EQ(stringWithoutVarnelOnPrefix(QStringLiteral("VARNEL QX")), QStringLiteral("QX"));
    EXPECT_EQ(stringWithoutVarnelOnPrefix(QStringLiteral("QX")), QStringLiteral("QX"));
}

TEST(WNStringExtension, searchesReplacementsAndHexMasks)
{
    // Replacement ignores case, so both ABC and abc become x.
    EXPECT_EQ(replaceOccurrencesOfStringInTarget(QStringLiteral("ABCabc"), QStringLiteral("abc"), QStringLiteral("x")),
              QStringLiteral("xx"));
    EXPECT_EQ(replaceOccurrencesOfStringInTarget(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
    EXPECT_FALSE(isContainsSubString(QStringLiteral("abc"), QString()));
    EXPECT_TRUE(isContainsSubString(QStringLiteral("abc"), QStringLiteral("b")));
    EXPECT_FALSE(isContainsSubString(QStringLiteral("abc"), QStringLiteral("B")));
    // With 1 as the third argument the search ignores case; the default search above does not.
    EXPECT_TRUE(isContainsSubString(QStringLiteral("abc"), QStringLiteral("B"), 1));
    // Leading blanks and 0x are passed over and reading stops at the first character that is no
    // hex digit: 0xFF0F & 0x0f0f is 0x0f0f.
    EXPECT_EQ(logicalANDWithString(QStringLiteral("  0xFF0F"), QStringLiteral("0f0fzz")), 0x0f0fu);
    EXPECT_EQ(logicalANDWithString(QStringLiteral("junk"), QStringLiteral("ff")), 0u);
}

TEST(WNStringExtension, fourCharacterCodesAndUtf8Checks)
{
    // The first character lands in the highest byte: a is 0x61, then 0x62, 0x63 and 0x64.
    EXPECT_EQ(fourCharCode(QStringLiteral("abcd")), 0x61626364u);
    EXPECT_EQ(fourCharCode(QStringLiteral("abc")), 0u);
    EXPECT_EQ(stringWithFourCharCode(0x61626364u), QStringLiteral("abcd"));
    // Zero bytes at the end are left out of the text.
    EXPECT_EQ(stringWithFourCharCode(0x61620000u), QStringLiteral("ab"));
    EXPECT_EQ(stringWithFourCharCode(0xff626364u), std::nullopt);
    EXPECT_EQ(stringWithUTF8Data(QByteArray("caf\xc3\xa9")), QStringLiteral("caf\u00e9"));
    EXPECT_EQ(stringWithUTF8Data(QByteArray("caf\xc3")), std::nullopt);
}

// The base64 form matches the system's base64 tool with 64-character lines, joined by CR LF.
TEST(WNDataExtension, base64LinesOf64CharactersJoinedByCrLf)
{
    // 48 bytes encode to exactly 64 characters (48 / 3 * 4), so 47, 48 and 49 test the point where
    // a second line begins.
    for (int length : {0, 1, 47, 48, 49, 96, 200}) {
        QByteArray data;
        for (int i = 0; i < length; ++i)
            data.append(char(i * 37 + 11));
        QProcess tool;
        tool.start(QStringLiteral("base64"), {QStringLiteral("-w"), QStringLiteral("64")});
        tool.write(data);
        // The tool reads until its input ends, so without this it would keep waiting and the wait
        // below would time out.
        tool.closeWriteChannel();
        ASSERT_TRUE(tool.waitForFinished(10000));
        // The tool ends its lines with LF; the last one is trimmed away and the rest become CR LF.
        const QString expected
            = QString::fromLatin1(tool.readAllStandardOutput().trimmed()).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        EXPECT_EQ(WNDataExtension::base64EncodedString(data), expected) << length;
    }
    const QString text = QStringLiteral("\u65e5\u672c\u8a9e text");
    EXPECT_EQ(base64DecodedString(base64EncodedString(text)), text);
    // The asterisk and the line break are skipped: YWJj gives abc and ZA== gives d.
    EXPECT_EQ(base64DecodedString(QStringLiteral("YW*Jj\r\nZA==")), QStringLiteral("abcd"));
    // This decodes to the single byte 0xff, which is not valid UTF-8, so there is no text.
    EXPECT_EQ(base64DecodedString(QStringLiteral("/w==")), std::nullopt);
}

TEST(WNStringExtension, jsonAndCsvShortcutsGoThroughTheLibrarysReaders)
{
    EXPECT_EQ(sortedJSONString(QStringLiteral("{\"b\": 1.50, \"a\": \"x/y\"}")), QStringLiteral("{\"a\":\"x\\/y\",\"b\":1.5}"));
    // Text after the value makes this shortcut give nothing, while jsonDictionary below reads the
    // first value and ignores the rest.
    EXPECT_EQ(sortedJSONString(QStringLiteral("{\"b\": 1} trailing")), std::nullopt);
    EXPECT_TRUE(jsonDictionary(QStringLiteral("{\"b\": 1} trailing")).isValid());
    EXPECT_EQ(csvArray(QStringLiteral("a,b\n\"c,d\",e")), (QList<QStringList>{{"a", "b"}, {"c,d", "e"}}));
}
