/*
 * Checks that WNDecimal keeps decimal text exactly, up to 38 significant digits, and that
 * QVariant's own conversion functions work on it.
 */
#include "WNDecimal.h"

#include <QVariant>

#include "UtilityTestSupport.h"

#include <gtest/gtest.h>

TEST(WNDecimal, parsesDecimalTextExactly)
{
    // The written form has no exponent and no trailing zeros. Of 39 digits the last is cut, not
    // rounded, so ...789 becomes ...780; zeros in front do not use up digits. An exponent without
    // digits is ignored, 1e200 gives NaN and 1e-200 gives 0.
    const struct
    {
        const char* text;
        const char* written;
    } cases[] = {
        {"0.1", "0.1"},
        {"1e-7", "0.0000001"},
        {"1.50", "1.5"},
        {"-0", "0"},
        {"-0.000", "0"},
        {"100", "100"},
        {"1E2", "100"},
        {"12345678901234567890123456789012345678", "12345678901234567890123456789012345678"},
        {"123456789012345678901234567890123456789", "123456789012345678901234567890123456780"},
        {"0.000123456789012345678901234567890123456789", "0.00012345678901234567890123456789012345678"},
        {"1.", "1"},
        {"1e", "1"},
        {"2e+", "2"},
        {"-", "NaN"},
        {"-.5", "-0.5"},
        {"1e200", "NaN"},
        {"1e-200", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WNDecimal::fromString(QString::fromUtf8(c.text)).toString(), QString::fromUtf8(c.written)) << c.text;
}

TEST(WNDecimal, convertsInsideQVariant)
{
    // This is 2^53 + 1, which a double cannot hold, so a conversion by way of double would show
    // here.
    const QVariant big = QVariant::fromValue(WNDecimal::fromString(u"9007199254740993"));
    EXPECT_EQ(big.toLongLong(), 9007199254740993LL);
    // Conversion to an integer cuts toward zero.
    EXPECT_EQ(QVariant::fromValue(WNDecimal::fromString(u"-2.9")).toInt(), -2);
    EXPECT_DOUBLE_EQ(QVariant::fromValue(WNDecimal::fromString(u"0.25")).toDouble(), 0.25);
    EXPECT_TRUE(QVariant::fromValue(WNDecimal(1)).toBool());
    EXPECT_FALSE(QVariant::fromValue(WNDecimal(0)).toBool());
    // Values beyond the range stop at the nearest limit and do not wrap around.
    EXPECT_EQ(QVariant::fromValue(WNDecimal::fromString(u"1e30")).toLongLong(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(QVariant::fromValue(WNDecimal::fromString(u"-1e30")).toLongLong(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(WNDecimal(std::numeric_limits<qint64>::min()).toLongLong(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(QVariant::fromValue(WNDecimal::fromString(u"1.5")).toString(), QStringLiteral("1.5"));
}
