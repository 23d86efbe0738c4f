/*
 * Tests the collection helpers and the decimal formatter. The first test passes missing and
 * present values through the list, map and JSON helpers; the second runs a table of locales,
 * values and fraction limits through the formatter, which takes its marks from the process-wide
 * default locale.
 */
#include "WNCollectionExtension.h"
#include "WNNumberFormatterExtension.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace WNCollectionExtension;

TEST(WNCollectionExtension, deviceIDsAndValuesThatMayBeMissing)
{
    // An ID matches as part of a longer entry, but the case must agree.
    EXPECT_TRUE(containsDeviceID({"QX-1", "VARNEL QX-200"}, "QX-200"));
    EXPECT_FALSE(containsDeviceID({"QX-1"}, "qx-1"));

    QVariantList array;
    addObjectIfNotNil(array, QVariant());
    addObjectIfNotNil(array, QVariant(3));
    EXPECT_EQ(array, QVariantList{3});
    QList<QString> names;
    addObjectIfNotNil(names, std::optional<QString>());
    addObjectIfNotNil(names, std::optional<QString>("a"));
    EXPECT_EQ(names, QList<QString>{"a"});

    QVariantMap dictionary{{"k", 1}};
    setObjectIfNotNil(dictionary, QVariant(), "k");
    setObjectIfNotNil(dictionary, QVariant("v"), "n");
    EXPECT_EQ(dictionary, (QVariantMap{{"k", 1}, {"n", "v"}}));
    EXPECT_EQ(jsonString(dictionary), QStringLiteral("{\"k\":1,\"n\":\"v\"}"));
    // A byte array inside the list gives no text at all rather than a partial one.
    EXPECT_EQ(jsonString(QVariantList{QByteArray("bytes")}), std::nullopt);
}

TEST(WNNumberFormatterExtension, decimalStyleWithTheLocalesMarksAndFractionLimits)
{
    // Holds the default locale of this moment, put back after the loop so that later tests are not
    // affected.
    const QLocale saved;
    struct Case
    {
        QLocale locale;
        double value;
        unsigned minimum;
        unsigned maximum;
        const char* text;
    };
    // The minimum pads with zeros (1234.5 with 2 gives 1,234.50); the maximum rounds (-3.14159
    // with 3 gives -3.142).
    const Case cases[] = {
        {QLocale("en_US"), 1234.5, 0, 2, "1,234.5"},  {QLocale("en_US"), 1234.5, 2, 2, "1,234.50"},
        {QLocale("en_US"), 1234.0, 0, 2, "1,234"},    {QLocale("en_US"), 0.125, 0, 1, "0.1"},
        {QLocale("en_US"), -3.14159, 1, 3, "-3.142"}, {QLocale("de_DE"), 1234.5, 0, 2, "1.234,5"},
    };
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        EXPECT_EQ(WNNumberFormatterExtension::decimalStyleFormattedStringWithDouble(c.value, c.minimum, c.maximum),
                  QString::fromUtf8(c.text))
            << c.text;
    }
    QLocale::setDefault(saved);
}
