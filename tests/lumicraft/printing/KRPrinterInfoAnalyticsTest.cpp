/*
 * Fills a printer record step by step and checks the analytics record built from it, including how
 * choices that were never made are reported.
 */
#include "KRPrinterInfo.h"
#include "KRPrinterInfoAnalytics.h"

#include <gtest/gtest.h>

TEST(KRPrinterInfoAnalytics, reportsModelDriverMarginsAndCurrentChoices)
{
    KRPrinterInfo printer;
    printer.setModelName(QStringLiteral("Model 1"));
    printer.setIsAirPrint(true);
    printer.setIsMarginExists(true);
    printer.setSelectedFeedSource(QorSettingData(QStringLiteral("Rear"), 7));
    printer.setSelectedMediaType(QorSettingData(QStringLiteral("Plain"), 3));
    printer.setSelectedPaperSource(QorSettingData(QStringLiteral("Tray"), 9));  // not the feed source

    KRAnalyticsPrinterRecord record = KRPrinterInfoAnalytics::analyticsRecord(printer);
    EXPECT_EQ(record.modelName, QStringLiteral("Model 1"));
    EXPECT_TRUE(record.isDriverless);
    EXPECT_TRUE(record.isMarginExists);
    EXPECT_EQ(record.feedSource, 7);
    EXPECT_EQ(record.mediaType, 3);
    // A missing choice is reported in two ways: print quality falls back to 0, while auto duplex
    // stays without a value until one is selected, after which its value, here 1, is passed on.
    EXPECT_EQ(record.printQuality, 0);
    EXPECT_EQ(record.autoDuplex, std::nullopt);

    printer.setSelectedAutoDuplex(QorSettingData(QStringLiteral("Off"), 1));
    EXPECT_EQ(KRPrinterInfoAnalytics::analyticsRecord(printer).autoDuplex, 1);
}
