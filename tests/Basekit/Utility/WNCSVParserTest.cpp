/*
 * Checks the CSV parser through its two ways of reading: csvArray gives all rows as strings, and
 * nextRowViews gives one row at a time as views into text the parser holds. Tables pair input text
 * with the expected rows, or with the error code and line when the text is refused. An absent
 * result means that the text gave no rows at all, not that some were skipped.
 */
#include "WNCSVParser.h"

#include "UtilityTestSupport.h"

#include <gtest/gtest.h>

using Rows = QList<QStringList>;

TEST(WNCSVParser, readsRowsByTheQuotingRules)
{
    const std::optional<Rows> none;
    // Rows end at LF or CR LF, and a final line break opens no further row. A comma at the very
    // end of the text adds no field, so "a,b," has two, but "a,b," with a line break after it has
    // three.
    const struct
    {
        QString text;
        // Absent for empty text, a lone CR outside quotes, a quotation mark inside a plain field,
        // or anything but a separator after closing quotes, even a blank. Quotes left open are
        // accepted, and the field runs to the end of the text.
        std::optional<Rows> rows;
    } cases[] = {
        {QString(), none},
        {QStringLiteral("a,b\nc"), Rows{{"a", "b"}, {"c"}}},
        {QStringLiteral("a,b\r\nc\r\n"), Rows{{"a", "b"}, {"c"}}},
        {QStringLiteral("a\n\nb"), Rows{{"a"}, {""}, {"b"}}},
        {QStringLiteral("\n"), Rows{{""}}},
        {QStringLiteral("a,b,"), Rows{{"a", "b"}}},
        {QStringLiteral("a,b,\n"), Rows{{"a", "b", ""}}},
        {QStringLiteral(",,"), Rows{{"", ""}}},
        {QStringLiteral(" a , b "), Rows{{" a ", " b "}}},
        {QStringLiteral("\"say \"\"hi\"\"\",x"), Rows{{"say \"hi\"", "x"}}},
        {QStringLiteral("\"line\r\nbreak\nand, comma\",y\nz"), Rows{{"line\r\nbreak\nand, comma", "y"}, {"z"}}},
        {QStringLiteral("\"\""), Rows{{""}}},
        {QStringLiteral("a,\""), Rows{{"a", ""}}},
        {QStringLiteral("a,\"open to the end"), Rows{{"a", "open to the end"}}},
        {QStringLiteral("a\rb"), none},
        {QStringLiteral("a,b\r"), none},
        {QStringLiteral("a\"b"), none},
        {QStringLiteral("\"a\"b"), none},
        {QStringLiteral("\"a\" ,b"), none},
        {QStringLiteral("\"a\"\r"), none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WNCSVParser(c.text).csvArray(), c.rows) << c.text.toStdString();
}

TEST(WNCSVParser, answersTheSameOnEveryCall)
{
    WNCSVParser parser(QStringLiteral("a,b\nc"));
    const std::optional<Rows> first = parser.csvArray();
    // Reading all rows must not use the parser up: the second call gives both rows again, not an
    // empty rest.
    EXPECT_EQ(parser.csvArray(), first);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size(), 2);
}

TEST(WNCSVParser, saysWhyAndOnWhichLineTheTextGaveNoRows)
{
    const struct
    {
        QString text;
        int code;
        qint64 line;
    } cases[] = {
        {QString(), WNCSVParser::emptyText, 0},
        {QStringLiteral("a,b\nc\"d"), WNCSVParser::quoteInPlainField, 2},
        {QStringLiteral("\"x\ny\",1\r\n\"a\"b"), WNCSVParser::textAfterQuotes, 3},
        {QStringLiteral("a\nb\nc\rd"), WNCSVParser::carriageReturnAlone, 3},
    };
    for (const auto& c : cases) {
        WNError error;
        EXPECT_FALSE(WNCSVParser(c.text).csvArray(&error).has_value()) << c.text.toStdString();
        EXPECT_EQ(error.code, c.code) << c.text.toStdString();
        EXPECT_EQ(error.line, c.line) << c.text.toStdString();
        EXPECT_FALSE(error.message.isEmpty()) << c.text.toStdString();
        if (c.line > 0) {
            EXPECT_TRUE(error.message.contains(QString::number(c.line))) << error.message.toStdString();
        }
    }
    // A successful read must leave the caller's error unset.
    WNError untouched;
    ASSERT_TRUE(WNCSVParser(QStringLiteral("a\n")).csvArray(&untouched).has_value());
    EXPECT_FALSE(untouched.isError());
}

TEST(WNCSVParser, lendsEachRowAsViewsValidUntilTheNextRow)
{
    // Two fields of one row hold doubled quotation marks, the second long enough to move the
    // parser's copy of them as it grows; the next row reuses that copy.
    const QString longField = QString(4000, u'x');
    // The first row reads as a"b, then 4000 x and a quotation mark, then plain; the second row is
    // c and a quotation mark.
    WNCSVParser parser(QStringLiteral("\"a\"\"b\",\"") + longField + QStringLiteral("\"\"\",plain\n\"c\"\"\"\n"));
    // Copies the views into strings at once, since the next call for a row makes them invalid.
    const auto strings = [](const QList<QStringView>* views) {
        QStringList fields;
        for (const QStringView view : *views)
            fields << view.toString();
        return fields;
    };
    const QList<QStringView>* row = parser.nextRowViews();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(strings(row), (QStringList{QStringLiteral("a\"b"), longField + u'"', QStringLiteral("plain")}));
    row = parser.nextRowViews();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(strings(row), QStringList{QStringLiteral("c\"")});
    WNError error;
    // Null also marks the end of the text, so the error is what tells an ordinary end from refused
    // text.
    EXPECT_EQ(parser.nextRowViews(&error), nullptr);
    EXPECT_FALSE(error.isError());
}
