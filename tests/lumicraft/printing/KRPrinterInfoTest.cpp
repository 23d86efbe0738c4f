/*
 * Tests the printer record without a driver: its state when built from a list entry, its auto
 * duplex rules, and its dictionary form. The dictionary tests save a record, build another from
 * the result and compare the two, which shows which fields are saved and what absent ones turn
 * into. Cloning is checked against the same saved form.
 */
#include "KRPrinterInfo.h"

#include <gtest/gtest.h>

namespace {

// The names shift on the way in: the entry's queue name becomes the record's display name, and its
// printer list name becomes the record's queue name.
std::shared_ptr<KRPrinterInfo> listedPrinter()
{
    PrinterInfo entry;
    entry.setQueueName("KM-50 Series");
    entry.setPrinterListName("Varnel_KM50");
    entry.setDeviceID("MFG:Varnel;MDL:KM-50;");
    entry.setModelName("KM-50 Series");
    entry.setIsAirPrint(true);
    return KRPrinterInfo::initWithQorPrinterInfo(entry);
}

// Each value also gives the name, so 4 becomes "choice 4" and a name read back tells which element
// it belongs to.
QList<QorSettingData> choices(std::initializer_list<int64_t> values)
{
    QList<QorSettingData> list;
    for (int64_t value : values)
        list << QorSettingData(QString("choice %1").arg(value), value);
    return list;
}

}  // namespace

TEST(KRPrinterInfo, listedPrinterStartsWithMarginsAndNoLists)
{
    const auto printer = listedPrinter();
    EXPECT_EQ(printer->displayName(), "KM-50 Series");
    EXPECT_EQ(printer->queueName(), "Varnel_KM50");
    EXPECT_TRUE(printer->isMarginExists());
    EXPECT_TRUE(printer->isMarginSelectable());
    EXPECT_EQ(printer->selectedOrientaion(), KROrientation::portrait);
    EXPECT_FALSE(printer->paperSizes());
    EXPECT_EQ(printer->diskModeStatus(), 0);
    EXPECT_EQ(printer->cardTraySupport(), KRPrinterInfo::CardTraySupport::none);
    ASSERT_TRUE(printer->driverMessage());
    EXPECT_FALSE(printer->driverMessage()->discModeMessage().has_value());
    // While the paper size list is unset, no size can be selected, not even 1.
    EXPECT_FALSE(printer->isCanSelectPaperSize(1));
}

TEST(KRPrinterInfo, autoDuplexSupportAndSelection)
{
    KRPrinterInfo printer;
    EXPECT_FALSE(printer.isAutoDuplexSupported());
    printer.setAutoDuplexes(QList<QorSettingData>());
    EXPECT_FALSE(printer.isAutoDuplexSupported());
    // Support is checked first: the same missing selection counts as selected once there are
    // choices, but not while the list is empty.
    EXPECT_FALSE(printer.isAutoDuplexSelected());
    printer.setAutoDuplexes(choices({1, 2}));
    EXPECT_TRUE(printer.isAutoDuplexSelected());  // no selection reads as value 0
    printer.setSelectedAutoDuplex(QorSettingData("off", 1));
    // Value 1 is the off choice; the other values tried here, 0 and 2, both count as on.
    EXPECT_FALSE(printer.isAutoDuplexSelected());
    printer.setSelectedAutoDuplex(QorSettingData("long edge", 2));
    EXPECT_TRUE(printer.isAutoDuplexSelected());
}

TEST(KRPrinterInfo, saveFormOfListedPrinterRoundTrips)
{
    const QVariantMap saved = listedPrinter()->dictionarySaveRepresentation();
    EXPECT_EQ(saved.value("DisplayName"), "KM-50 Series");
    EXPECT_EQ(saved.value("QueueName"), "Varnel_KM50");
    // The stored types are checked on their own because toLongLong() would also convert a bool,
    // hiding a change in the saved format.
    EXPECT_EQ(saved.value("IsAirPrint").userType(), QMetaType::Bool);
    EXPECT_EQ(saved.value("Margin").userType(), QMetaType::LongLong);
    EXPECT_EQ(saved.value("Margin").toLongLong(), 1);
    EXPECT_EQ(saved.value("Orientation").toLongLong(), 0);
    EXPECT_EQ(saved.value("MarginSelectable"), true);
    for (const char* list : {"PaperSourceList", "PaperSizesList", "MediaTypesList", "PaperFeedersList", "PrintQualitiesList"})
        EXPECT_EQ(saved.value(list).toList().size(), 0) << list;
    // Selections that were never made are left out of the dictionary, not saved as 0.
    for (const char* selection : {"PaperSource", "PaperSize", "Media", "Feedsource", "Quality"})
        EXPECT_FALSE(saved.contains(selection)) << selection;

    const auto back = KRPrinterInfo::initWithDictionary(saved);
    ASSERT_TRUE(back);
    // The round trip is not exact: the unset size list returns as an empty one, and the absent
    // selection returns as an item with value 0.
    EXPECT_EQ(back->paperSizes()->size(), 0);
    ASSERT_TRUE(back->selectedPaperSize());
    EXPECT_EQ(back->selectedPaperSize()->value(), 0);
    EXPECT_TRUE(back->isMarginExists());
    EXPECT_TRUE(back->isAirPrint());
}

TEST(KRPrinterInfo, filledRecordSavesSelectionsAndCopiesOnlySavedFields)
{
    auto printer = listedPrinter();
    printer->setPaperSizes(choices({1, 4}));
    printer->setSelectedPaperSize(QorSettingData("A4", 1));
    printer->setSelectedMediaType(QorSettingData("Photo", 65));
    // Margins off and landscape both differ from how a listed printer starts, so losing either on
    // the way would show.
    printer->setIsMarginExists(false);
    printer->setSelectedOrientaion(KROrientation::landscape);
    // Auto duplex, borderless sizes and disc mode status are set only to show below that a clone
    // does not carry them.
    printer->setAutoDuplexes(choices({1, 2}));
    printer->setBorderlessSupportMediaList(choices({1}));
    printer->setDiskModeStatus(2);

    const auto back = KRPrinterInfo::initWithDictionary(printer->dictionarySaveRepresentation());
    EXPECT_EQ(back->paperSizes()->at(1).displayName(), "choice 4");
    EXPECT_EQ(back->selectedMediaType()->value(), 65);
    EXPECT_FALSE(back->isMarginExists());
    EXPECT_EQ(back->selectedOrientaion(), KROrientation::landscape);
    EXPECT_TRUE(back->isCanSelectPaperSize(4));

    const auto copy = printer->clone();
    EXPECT_EQ(copy->dictionarySaveRepresentation(), printer->dictionarySaveRepresentation());
    EXPECT_FALSE(copy->autoDuplexes());
    EXPECT_FALSE(copy->borderlessSupportMediaList());
    // The original does have a driver message, as listed printers get one when they are built; the
    // clone starts without it.
    EXPECT_FALSE(copy->driverMessage());
    EXPECT_EQ(copy->diskModeStatus(), 0);
}

TEST(KRPrinterInfo, dictionaryFormOfNothingAndOfAnEmptyDictionary)
{
    // No dictionary gives no record, whereas an empty dictionary gives a usable one.
    EXPECT_FALSE(KRPrinterInfo::initWithDictionary(std::nullopt));
    const auto empty = KRPrinterInfo::initWithDictionary(QVariantMap());
    ASSERT_TRUE(empty);
    // Missing keys read as false, so margins are off here although a printer built from a list
    // entry starts with them on.
    EXPECT_FALSE(empty->isMarginExists());
    EXPECT_FALSE(empty->isMarginSelectable());
    EXPECT_EQ(empty->printQualities()->size(), 0);
    EXPECT_EQ(empty->selectedPrintQuality()->value(), 0);
    EXPECT_FALSE(empty->displayName());
}
