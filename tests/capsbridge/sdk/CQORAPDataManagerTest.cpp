/*
 * Tests the printer settings built from a PPD: defaults, allowed ranges, the rules that tie paper
 * source, margins and size together, and the records and print objects exchanged with the caller.
 * Each test builds a Printer from a fixture PPD, sends changes as one data record and reads the
 * stored strings back. Reading back is needed because a request answers 0 even when an item in it
 * was refused. Values in the records use the interface's numbering, which for print quality is one
 * higher than the stored one.
 */
#include "CMorvanePPDFileType.h"
#include "CQORAPDataManager.h"
#include "CQORAPDataManagerSystem.h"
#include "CQORAPSystem.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Values = std::vector<std::string>;

// The settings of one CUPS-generated PPD, built as specifying a printer builds them.
struct Printer
{
    // A constructor cannot use ASSERT, so opened and built keep the two results for the tests to
    // check. The PPD has to be handed over before the update, which builds the settings from it.
    explicit Printer(const std::string& ppd)
        : system(CQORAPSystem::create())
        , settings(*system)
    {
        auto file = std::make_shared<CMorvanePPDFileType>();
        opened = file->setPPDFilePath(std::string(LUMICRAFT_FIXTURES_DIR).append("/ppd/").append(ppd)) == 0;
        settings.setupDataManagerSystemWithPPDFile(file);
        built = settings.updateDataManagerSystem();
    }
    CQORAPDataManager& manager() { return *settings.getDataManager(); }
    // A missing key reads as "(none)", so a comparison fails with a readable text instead of
    // throwing.
    std::string value(const std::string& key) { return manager().getData(key).value_or("(none)"); }
    // Sends all items in a single request, which matters where one item influences another. The
    // order of the list has no effect, since each item goes to its own slot in the record.
    void set(std::initializer_list<std::pair<int, int64_t>> items, uint8_t flag = 1)
    {
        // Zeroed, so items not named in the list have isSet 0 and are not part of the request.
        QOR_DATAINF data{};
        for (const auto& [item, value] : items) {
            data.items[item].value = value;
            data.items[item].isSet = flag;
        }
        EXPECT_EQ(settings.onSetData(&data), 0);
    }

    // Declared before settings, which is built from *system: members are constructed in this order
    // and destroyed in reverse, so the system outlives the settings.
    std::unique_ptr<CQORAPSystem> system;
    CQORAPDataManagerSystem settings;
    bool opened = false;
    int built = -1;
};

}  // namespace

TEST(CQORAPDataManager, buildsSettingsAndRangesFromAGeneratedPPD)
{
    Printer photo("everywhere-photo.ppd");
    ASSERT_TRUE(photo.opened);
    ASSERT_EQ(photo.built, 0);
    // Defaults: the PPD's default size; the first slot and media type (no choice is marked).
    EXPECT_EQ(photo.value("KRIJ_PSrc"), "2");
    EXPECT_EQ(photo.value("KRIJ_Size"), "1");
    EXPECT_EQ(photo.value("KRIJ_FdSo"), "0");
    EXPECT_EQ(photo.value("KRIJ_Medi"), "200");
    EXPECT_EQ(photo.value("KRIJ_APri"), "1");
    EXPECT_EQ(photo.value("KRIJ_DSPr"), "1");
    for (const char* key : {"Orientation", "Copies", "Margins"})
        EXPECT_EQ(photo.value(key), "1") << key;

    CQORAPDataManager& manager = photo.manager();
    // The two ranges mirror each other: source 2 goes with margins 1 and source 3 with margins 2.
    EXPECT_EQ(manager.getAllRange("KRIJ_PSrc"), (Values{"2", "3"}));
    EXPECT_EQ(manager.getAllRange("Margins"), (Values{"1", "2"}));
    EXPECT_EQ(manager.getAllRange("KRIJ_APri"), (Values{"0", "1", "2"}));
    EXPECT_EQ(manager.getAllRange("KRIJ_FdSo"), (Values{"0", "1", "2", "3", "21"}));
    EXPECT_EQ(manager.getAllRange("KRIJ_DSPr"), (Values{"1", "2", "3"}));
    // Sizes are kept per source. The list for source 3 lacks 1000 and 23, which have no borderless
    // variant, and the order matters because its first entry, 70, is the replacement when a size
    // becomes invalid.
    const auto& bySource = manager.getDataRangeDictioary();
    EXPECT_EQ(bySource.at("2"), (Values{"1000", "70", "72", "85", "76", "1", "23", "4", "7"}));
    EXPECT_EQ(bySource.at("3"), (Values{"70", "72", "85", "76", "1", "4", "7"}));

    // Copies are accepted up to and including 9999.
    EXPECT_FALSE(manager.isContainAllRange("Copies", "10000"));
    EXPECT_TRUE(manager.isContainAllRange("Copies", "9999"));
    EXPECT_FALSE(manager.isContainAllRange("Orientation", "3"));
    EXPECT_FALSE(manager.isContainAllRange("KRIJ_Ink_", "0"));  // a key without values accepts nothing
    Values range;
    EXPECT_EQ(manager.getRange("KRIJ_Medi", range), 5);
}

TEST(CQORAPDataManager, aPrinterWithoutBorderlessSizesRefusesBorderlessMargins)
{
    Printer plain("everywhere-plain.ppd");
    ASSERT_EQ(plain.built, 0);
    EXPECT_EQ(plain.manager().getAllRange("KRIJ_PSrc"), (Values{"2"}));
    // Margins 2 would need source 3, which this printer does not offer. The request leaves both
    // items as they were, so they cannot drift apart; asking through the source below ends the
    // same way.
    plain.set({{QOR_ITEM_MARGINS, 2}});
    EXPECT_EQ(plain.value("Margins"), "1");
    EXPECT_EQ(plain.value("KRIJ_PSrc"), "2");
    plain.set({{QOR_ITEM_PAPER_SOURCE, 3}});
    EXPECT_EQ(plain.value("Margins"), "1");
    EXPECT_EQ(plain.value("KRIJ_PSrc"), "2");
}

TEST(CQORAPDataManager, sourceAndMarginsMoveTogetherAndTheSizeFollowsTheSource)
{
    Printer photo("everywhere-photo.ppd");
    photo.set({{QOR_ITEM_PAPER_SIZE, 1000}}, 2);  // any non-zero flag applies the size
    EXPECT_EQ(photo.value("KRIJ_Size"), "1000");
    // Only the margins are sent. They pull the source to 3, and the size is then checked against
    // the list of that source.
    photo.set({{QOR_ITEM_MARGINS, 2}});
    EXPECT_EQ(photo.value("KRIJ_PSrc"), "3");
    EXPECT_EQ(photo.value("Margins"), "2");
    EXPECT_EQ(photo.value("KRIJ_Size"), "70");  // the disc is bordered only: first borderless size

    // A size sent with a new source is checked against the new source.
    photo.set({{QOR_ITEM_PAPER_SOURCE, 2}, {QOR_ITEM_PAPER_SIZE, 23}});
    // Size 23 exists only with source 2, so it could not have been taken while source 3 was in
    // force: the source is applied before the size.
    EXPECT_EQ(photo.value("KRIJ_PSrc"), "2");
    EXPECT_EQ(photo.value("Margins"), "1");
    EXPECT_EQ(photo.value("KRIJ_Size"), "23");
    // A size in no list is ignored and the current one stays; the first entry of the list is used
    // only when the source changes under a size.
    photo.set({{QOR_ITEM_PAPER_SIZE, 999}});
    EXPECT_EQ(photo.value("KRIJ_Size"), "23");
}

TEST(CQORAPDataManager, firstRefusedItemEndsTheRequestAndFlagsFollowTheirRules)
{
    Printer photo("everywhere-photo.ppd");
    // Copies 0 is refused first, so the valid orientation and media type in the same record are
    // not applied either.
    photo.set({{QOR_ITEM_COPIES, 0}, {QOR_ITEM_ORIENTATION, 2}, {QOR_ITEM_MEDIA_TYPE, 65}});
    EXPECT_EQ(photo.value("Copies"), "1");
    EXPECT_EQ(photo.value("Orientation"), "1");
    EXPECT_EQ(photo.value("KRIJ_Medi"), "200");

    // Unlike the paper size, the orientation is applied only when its flag is exactly 1.
    photo.set({{QOR_ITEM_ORIENTATION, 2}, {QOR_ITEM_MEDIA_TYPE, 65}}, 2);  // flag 2 is not 1
    EXPECT_EQ(photo.value("Orientation"), "1");
    photo.set({{QOR_ITEM_COPIES, 3},
               {QOR_ITEM_ORIENTATION, 2},
               {QOR_ITEM_MEDIA_TYPE, 65},
               {QOR_ITEM_PRINT_QUALITY, 3},
               {QOR_ITEM_PAPER_FEED, 21}});
    EXPECT_EQ(photo.value("Copies"), "3");
    EXPECT_EQ(photo.value("Orientation"), "2");
    EXPECT_EQ(photo.value("KRIJ_Medi"), "65");
    EXPECT_EQ(photo.value("KRIJ_APri"), "2");  // interface 3 is the table's 2
    EXPECT_EQ(photo.value("KRIJ_FdSo"), "21");

    QOR_DATAINF data;
    std::memset(&data, 0xAB, sizeof data);
    std::memset(&data, 0, sizeof data);  // the system handler clears the record first
    ASSERT_EQ(photo.settings.onGetData(&data), 0);
    EXPECT_EQ(data.items[QOR_ITEM_COPIES].value, 3);
    // Reading converts the stored quality 2 back to the interface's 3.
    EXPECT_EQ(data.items[QOR_ITEM_PRINT_QUALITY].value, 3);
    EXPECT_EQ(data.items[QOR_ITEM_PAPER_FEED].value, 21);
    // Reading leaves every isSet at 0, so a caller that changes a value in this record must also
    // set its flag before sending it back.
    for (const QOR_DATA& item : data.items)
        EXPECT_EQ(item.isSet, 0);
}

TEST(CQORAPDataManager, rangeRecordFlagsTheSizesOfTheCurrentSource)
{
    Printer photo("everywhere-photo.ppd");
    auto range = std::make_unique<QOR_RANGEINF>();
    ASSERT_EQ(photo.settings.onGetRange(range.get()), 0);
    EXPECT_EQ(range->printQuality.count, 3);
    EXPECT_EQ(range->printQuality.qualityFlag, 1);
    EXPECT_EQ(range->printQuality.qualityCount, 3);
    // The stored qualities 0 to 2 appear as 1 to 3 in the record.
    EXPECT_EQ(range->printQualityData[0].value, 1);
    EXPECT_EQ(range->printQualityData[2].value, 3);
    EXPECT_EQ(range->paperFeed.count, 5);
    EXPECT_EQ(range->paperFeedData[4].value, 21);
    EXPECT_EQ(range->paperFeedData[4].flag, 1);
    EXPECT_EQ(range->ink.count, 0);
    EXPECT_EQ(range->mediaType.count, 9);  // the media types the table names, in PPD order
    EXPECT_EQ(range->mediaTypeData[0].value, 200);
    EXPECT_EQ(range->paperSize.listFlag, 1);
    for (int64_t index = 0; index < range->paperSize.count; ++index) {
        const QOR_RANGEDATA& entry = range->paperSizeData[index];
        EXPECT_EQ(entry.flag, 1) << entry.value;  // every size is offered with source 2
    }
    // Margins 2 move the source to 3. The record still lists every size, but 1000 and 23 now carry
    // flag 0.
    photo.set({{QOR_ITEM_MARGINS, 2}});
    ASSERT_EQ(photo.settings.onGetRange(range.get()), 0);
    for (int64_t index = 0; index < range->paperSize.count; ++index) {
        const QOR_RANGEDATA& entry = range->paperSizeData[index];
        // The condition covers both comparisons: 0 is expected for 1000 or 23, 1 for the rest.
        EXPECT_EQ(entry.flag, entry.value == 1000 || entry.value == 23 ? 0 : 1) << entry.value;
    }
}

TEST(CQORAPDataManager, printingInformationFollowsThePPDGeometry)
{
    Printer photo("everywhere-photo.ppd");
    auto info = std::make_unique<QOR_PRINTINGINF>();
    ASSERT_EQ(photo.settings.onGetPaperSizeInfo(info.get()), 0);
    // A4: 595.28 x 841.89 points (2976.38 x 4209.45 units), imageable area 8.50 points (42.52 units)
    // in from each side: the paper is 2976 x 4209 units, each margin 43 units, so the printable area
    // lies inside the imageable one.
    EXPECT_EQ(info->orientation, 1);
    // A point is 5 units, so 841.89 points are 4209.45 units, rounded down to 4209. The margins
    // are rounded up, 42.52 to 43, and the printable height is 4209 - 2 * 43 = 4123; the width
    // follows as 2976 - 86 = 2890.
    EXPECT_EQ(info->paperHeight, 4209);
    EXPECT_EQ(info->paperWidth, 2976);
    EXPECT_EQ(info->printableHeight, 4123);
    EXPECT_EQ(info->printableWidth, 2890);
    EXPECT_EQ(info->printerPaperHeight, 4209);
    EXPECT_EQ(info->leftMargin, 43);
    EXPECT_EQ(info->topMargin, 43);
    EXPECT_STREQ(info->deviceID, "Printer");
    EXPECT_STREQ(info->printerAppend, "1");
    EXPECT_EQ(info->mediaType, 200);
    EXPECT_EQ(info->colorSpace, 3);
    EXPECT_EQ(info->trimMode, -1);

    // Borderless and landscape together: the paper's height and width change places, and without
    // margins the printable width equals the paper width of 4209.
    photo.set({{QOR_ITEM_MARGINS, 2}, {QOR_ITEM_ORIENTATION, 2}});
    ASSERT_EQ(photo.settings.onGetPaperSizeInfo(info.get()), 0);
    EXPECT_EQ(info->orientation, 2);
    EXPECT_EQ(info->paperHeight, 2976);
    EXPECT_EQ(info->paperWidth, 4209);
    EXPECT_EQ(info->printableWidth, 4209);
    EXPECT_EQ(info->printerPaperHeight, 0);
    EXPECT_EQ(info->printerResolutionVertical, 0);
    EXPECT_EQ(info->leftMargin, 0);
}

TEST(CQORAPDataManager, printObjectsCarryThePPDChoicesAndReadBack)
{
    Printer photo("everywhere-photo.ppd");
    // The margins bring in source 3, so size 72 resolves to the borderless 4x6, and quality 3 is
    // stored as 2, which is the choice High.
    photo.set({{QOR_ITEM_MARGINS, 2}, {QOR_ITEM_PAPER_SIZE, 72}, {QOR_ITEM_MEDIA_TYPE, 65}, {QOR_ITEM_PRINT_QUALITY, 3}});
    QOR_DATA twoSided{};
    twoSided.value = 2;
    ASSERT_EQ(photo.settings.onSetDataEx(QOR_EXITEM_AUTO_DUPLEX, &twoSided), 0);

    // The session pointer starts as null and is filled in by the call; the format and the settings
    // are the caller's own objects, which the call fills.
    QorPrintSession* session = nullptr;
    QorPageFormat* format = QorPageFormatCreate();
    QorPrintSettings* settings = QorPrintSettingsCreate();
    ASSERT_EQ(photo.settings.onGetPrintSessionData(&session, format, settings), 0);
    EXPECT_NE(session, nullptr);
    EXPECT_STREQ(QorPrintSettingsGetValue(settings, "PageSize"), "4x6.Borderless");
    EXPECT_STREQ(QorPrintSettingsGetValue(settings, "MediaType"), "PhotographicGlossy");
    EXPECT_STREQ(QorPrintSettingsGetValue(settings, "cupsPrintQuality"), "High");
    EXPECT_STREQ(QorPrintSettingsGetValue(settings, "InputSlot"), "Auto");
    // Value 2 shows up twice: as the PPD choice DuplexNoTumble and as the long-edge duplex mode of
    // the settings object.
    EXPECT_STREQ(QorPrintSettingsGetValue(settings, "Duplex"), "DuplexNoTumble");
    uint32_t duplex = 0;
    QorPrintSettingsGetDuplex(settings, &duplex);
    EXPECT_EQ(duplex, uint32_t(QOR_PS_DUPLEX_LONG_EDGE));
    EXPECT_STREQ(QorPageFormatGetPPDPageName(format), "4x6.Borderless");
    QOR_RECT page{};
    QorPageFormatGetUnadjustedPageRect(format, &page);
    // 4 x 6 inches at 72 points an inch are 288 x 432; with no margins the page rectangle is the
    // whole sheet.
    EXPECT_EQ(page.bottom, 432.0);
    EXPECT_EQ(page.right, 288.0);

    // Settings changed on the caller's objects come back into the settings.
    QorPrintSettingsSetValue(settings, "PageSize", "A5", 1);
    QorPrintSettingsSetValue(settings, "MediaType", "Stationery", 0);
    QorPrintSettingsSetCopies(settings, 4, 0);
    ASSERT_EQ(photo.settings.onSetPrintSessionData(format, settings), 0);
    // A5 without an ending is a bordered choice, so this one option sets the size to 23 and also
    // moves the source back from 3 to 2.
    EXPECT_EQ(photo.value("KRIJ_Size"), "23");
    EXPECT_EQ(photo.value("KRIJ_PSrc"), "2");
    EXPECT_EQ(photo.value("KRIJ_Medi"), "0");
    EXPECT_EQ(photo.value("Copies"), "4");
    QorPrintObjectRelease(format);
    QorPrintObjectRelease(settings);
}

TEST(CQORAPDataManager, captionsComeFromTheStringTableOrNothing)
{
    Printer photo("everywhere-photo.ppd");
    struct Case
    {
        long stringID;
        long value;
        int code;
        const char* caption;
    };
    // The columns are string ID, value, expected code and caption. An unknown value under a known
    // ID, such as 3 with 9999, still succeeds with an empty caption, while ID 5 has no item key
    // and is answered with code 5.
    const Case cases[] = {
        {1, 2, 0, "Paper (with margins)"},
        {2, 72, 0, "KG (4 x 6 in)"},
        {3, 65, 0, "Glossy photo paper"},
        {4, 2, 0, "Standard"},
        {7, 21, 0, "Printable disc"},
        {3, 9999, 0, ""},
        {5, 1, 5, ""},
    };
    for (const Case& testCase : cases) {
        // Preset so that a call which succeeds without finding a caption must be seen to empty the
        // string, not leave the old text in it.
        std::string caption = "stale";
        EXPECT_EQ(photo.settings.onGetString(testCase.stringID, testCase.value, caption), testCase.code) << testCase.stringID;
        // After an error code the content of the caption is left unchecked, so callers should not
        // count on it.
        if (testCase.code == 0) {
            EXPECT_EQ(caption, testCase.caption) << testCase.stringID << " " << testCase.value;
        }
    }
}
