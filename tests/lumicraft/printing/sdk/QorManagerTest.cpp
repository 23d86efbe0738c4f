/*
 * Checks QorManager against a test SDK library whose range and data records the tests fill and
 * inspect directly. A test first writes what the printer offers and its current values, then calls
 * selectPrinter to have the manager read them, and after that uses setters and compares the
 * manager's lists and indices with the library's data record. The manager's two bindings and the
 * fixture's own handle share one loaded library, so a change made on one side is visible on the
 * other. Counters in the library show how often records are sent and captions or the disc tray are
 * read.
 */
#include "sdk/QorManager.h"

#include "KRLocalization.h"

#include <QFileInfo>

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// A facade whose two bindings both load the test SDK library, with that library's records at hand.
class QorManagerTest : public ::testing::Test
{
protected:
    // Loading a file that is already loaded yields the same instance, which is why the records
    // reached through this handle are the ones the bindings use. State in the library may outlast
    // a test while it stays loaded, so the records, disc source and alert are reset before the
    // manager is built.
    void SetUp() override
    {
        mLibrary = dlopen(QFileInfo(FAKE_QOR_SDK).canonicalFilePath().toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(mLibrary, nullptr);
        *call<QOR_RANGEINF* (*)()>("FakeQorSdk_Range")() = QOR_RANGEINF{};
        *call<QOR_DATAINF* (*)()>("FakeQorSdk_Data")() = QOR_DATAINF{};
        call<void (*)(int64_t)>("FakeQorSdk_SetDiscSource")(0);
        call<void (*)(int64_t)>("FakeQorSdk_SetVivora")(0);
        call<void (*)(const char*)>("FakeQorSdk_SetAlert")("");
        // Both bindings get the same file, so native and driverless tests can share the range and
        // data helpers.
        manager = std::make_unique<QorManager>(std::make_unique<CQorPresetFunc>(FAKE_QOR_SDK),
                                               std::make_unique<CQorFuncAirPrint>(FAKE_QOR_SDK));
    }
    void TearDown() override
    {
        // The manager goes first, so its bindings are gone before the fixture gives up its own
        // hold on the library.
        manager.reset();
        dlclose(mLibrary);
    }

    // The cast is unchecked: the function pointer type given must match the exported function
    // exactly, and dlsym returns null for a name the library does not export.
    template<typename Function>
    Function call(const char* name) const
    {
        return reinterpret_cast<Function>(dlsym(mLibrary, name));
    }
    // This refers to the library's own memory, so an assignment through it changes what the
    // manager reads next. It must not be kept beyond TearDown.
    QOR_RANGEINF& range() const { return *call<QOR_RANGEINF* (*)()>("FakeQorSdk_Range")(); }
    QOR_DATAINF& data() const { return *call<QOR_DATAINF* (*)()>("FakeQorSdk_Data")(); }
    // SetUp does not reset this count, so take a reading first and compare against it.
    int writes() const { return call<int (*)()>("FakeQorSdk_SetDataWCount")(); }

    // Selects the SDK, specifies a printer and reads its range and data, as the printer manager does.
    void selectPrinter(bool airPrint)
    {
        // The order matters: the SDK is chosen first, then the printer, and only then are range
        // and data read for that printer.
        manager->selectQORSDK(airPrint);
        manager->qorPrinterSpecifiesWithQueueName("Maker");
        manager->qorGetRangeForCurrentPrinter();
        manager->qorGetDataWForCurrentPrinter();
    }

    // Replaces the offered choices and leaves count equal to their number: {1, 4} fills entries 0
    // and 1 and ends with count 2. The caller must keep the list within Capacity.
    template<size_t Capacity>
    static void offer(QOR_RANGE& head, QOR_RANGEDATA (&entries)[Capacity], std::initializer_list<int64_t> values)
    {
        head.count = 0;
        for (int64_t value : values)
            entries[head.count++] = QOR_RANGEDATA{value, 1, {}};
    }
    static QList<int64_t> values(const QList<QorSettingData>& list)
    {
        QList<int64_t> result;
        for (const QorSettingData& choice : list)
            result << choice.value();
        return result;
    }

    std::unique_ptr<QorManager> manager;

private:
    void* mLibrary = nullptr;
};

}  // namespace

TEST_F(QorManagerTest, listsNativePrintersFirstThenTheMakersDriverlessOnes)
{
    const QList<PrinterInfo> printers = manager->qorSupportPrinterList();
    QStringList names;
    for (const PrinterInfo& printer : printers)
        names << printer.queueName();
    // Native: every available entry. Driverless: only the maker's, exactly spelt, and no fax.
    EXPECT_EQ(names, (QStringList{"Shown Maker", "Shown Lower", "Shown Fax", "Shown Maker"}));
    EXPECT_EQ(printers.last().printerListName(), "Maker");
    EXPECT_EQ(printers.last().modelName(), "KM-30 Series");
    // Listing ends on the driverless side and leaves that SDK selected, so a caller that wants the
    // native one has to select it afterwards.
    EXPECT_TRUE(manager->isAirPrint());
}

TEST_F(QorManagerTest, paperSourcesLeaveOutExcludedRollAndDiscOnlySources)
{
    // Source 7 is left out in both cases below, 11 appears only once roll paper is included, and
    // 25 stays hidden because disc mode is off.
    offer(range().paperSource, range().paperSourceData, {11, 7, 1, 25});
    selectPrinter(false);
    EXPECT_EQ(values(manager->PaperSourceInfoList()), (QList<int64_t>{1}));
    // The flag acts on the next list built, with no need to select the printer again.
    manager->setIsIncludeRollPaperInPaperSource(true);
    EXPECT_EQ(values(manager->PaperSourceInfoList()), (QList<int64_t>{11, 1}));
    // Captions from the test library join a number for the kind of list and the value: 1 for paper
    // sources here, 7 for feed sources in later tests.
    EXPECT_EQ(manager->PaperSourceInfoList().first().displayName(), "1:11");
}

TEST_F(QorManagerTest, driverlessMediaListPutsAutomaticMediaFirst)
{
    offer(range().mediaType, range().mediaTypeData, {100, 200, 300});
    data().items[QOR_ITEM_MEDIA_TYPE].value = 300;
    selectPrinter(true);
    EXPECT_EQ(values(manager->mediaInfoList()), (QList<int64_t>{200, 100, 300}));
    // Indices count in the reordered list. Medium 300 is at 2, and 200 is at 0 although the range
    // holds it at position 1.
    EXPECT_EQ(manager->currentMediaIndex(), 2);
    manager->setMedia(200);
    EXPECT_EQ(manager->currentMediaIndex(), 0);
    EXPECT_EQ(data().items[QOR_ITEM_MEDIA_TYPE].value, 200);
}

TEST_F(QorManagerTest, settersWriteOnlyOfferedValuesButAlwaysSendTheRecord)
{
    offer(range().paperSize, range().paperSizeData, {1, 4});
    data().items[QOR_ITEM_COPIES].value = 3;
    data().items[QOR_ITEM_PAPER_SIZE].value = 1;
    selectPrinter(false);

    const int before = writes();
    manager->setCopies(0);
    manager->setPaperSize(99);
    // Zero copies and the unoffered paper 99 are both refused, yet each call sends the record
    // once, hence two more writes with unchanged values.
    EXPECT_EQ(writes(), before + 2);
    EXPECT_EQ(data().items[QOR_ITEM_COPIES].value, 3);
    EXPECT_EQ(data().items[QOR_ITEM_PAPER_SIZE].value, 1);

    manager->setPaperSize(4);
    manager->setMargin(true);
    EXPECT_EQ(data().items[QOR_ITEM_PAPER_SIZE].value, 4);
    // Borderless is margin value 2, and that value is also what the margin index reports.
    EXPECT_EQ(manager->currentMarginIndex(), 2);
    EXPECT_EQ(manager->currentPaperSizeIndex(), 1);
}

TEST_F(QorManagerTest, driverlessDiscModeUsesTheDiscSizeAndFeed)
{
    offer(range().paperSize, range().paperSizeData, {1, 1000});
    // Feed entries have a record type of their own, so offer() cannot fill them.
    range().paperFeed.count = 2;
    range().paperFeedData[0] = QOR_FEEDRANGEDATA{1, 1, {}};
    range().paperFeedData[1] = QOR_FEEDRANGEDATA{21, 1, {}};
    data().items[QOR_ITEM_PAPER_SIZE].value = 1;
    data().items[QOR_ITEM_PAPER_FEED].value = 1;
    selectPrinter(true);

    EXPECT_EQ(manager->diskLebelModeStatus(), QorManager::kDiscModeOff);
    // Feed 21 is in the range but is listed only while disc mode is on.
    EXPECT_EQ(values(manager->feedSourceInfoList()), (QList<int64_t>{1}));
    EXPECT_EQ(manager->setDiskLebelMode(true), QorManager::kDiscModeOn);
    EXPECT_EQ(manager->diskLebelModeStatus(), QorManager::kDiscModeOn);
    EXPECT_EQ(values(manager->feedSourceInfoList()), (QList<int64_t>{1, 21}));
    EXPECT_EQ(manager->currentFeedSourceName(), "7:21");

    EXPECT_EQ(manager->setDiskLebelMode(false), QorManager::kDiscModeOff);
    // Leaving disc mode moves both items back to ordinary values, here the size and feed that were
    // set before entering.
    EXPECT_EQ(data().items[QOR_ITEM_PAPER_SIZE].value, 1);
    EXPECT_EQ(data().items[QOR_ITEM_PAPER_FEED].value, 1);
}

TEST_F(QorManagerTest, discModeOnAPrinterWithoutDiscSupportChangesNothing)
{
    // SetUp leaves the disc source at 0 and the range empty, so there is nothing that disc mode
    // could use.
    selectPrinter(false);
    const int before = writes();
    EXPECT_EQ(manager->setDiskLebelMode(true), QorManager::kDiscUnsupported);
    EXPECT_EQ(writes(), before);
}

TEST_F(QorManagerTest, nativeDiscModeEntersWithTheDiscTrayAndADiscMedium)
{
    // The disc source has to be set before selectPrinter, and the range must offer the same
    // source, 25.
    call<void (*)(int64_t)>("FakeQorSdk_SetDiscSource")(25);
    offer(range().paperSource, range().paperSourceData, {1, 25});
    offer(range().paperSize, range().paperSizeData, {1, 4});
    // Of these four media only 132 and 198 remain in disc mode, and entering it picks 132, the
    // first of the two.
    offer(range().mediaType, range().mediaTypeData, {0, 65, 132, 198});
    selectPrinter(false);

    EXPECT_EQ(manager->setDiskLebelMode(true), QorManager::kDiscModeOn);
    EXPECT_EQ(data().items[QOR_ITEM_PAPER_SOURCE].value, 25);
    EXPECT_EQ(data().items[QOR_ITEM_MEDIA_TYPE].value, 132);
    EXPECT_EQ(manager->diskLebelModeStatus(), QorManager::kDiscModeOn);
    // In disc mode only disc and card media are offered, and source 25 is listed.
    EXPECT_EQ(values(manager->mediaInfoList()), (QList<int64_t>{132, 198}));
    EXPECT_EQ(values(manager->PaperSourceInfoList()), (QList<int64_t>{1, 25}));
}

// A refresh of the printer record reads every list once: one caption per listed choice, the
// current choices taken from those lists and the disc tray read once.
TEST_F(QorManagerTest, currentSettingsBuildEachListOnceAndReadTheDiscTrayOnce)
{
    call<void (*)(int64_t)>("FakeQorSdk_SetDiscSource")(25);
    offer(range().paperSource, range().paperSourceData, {1, 2, 25});
    offer(range().paperSize, range().paperSizeData, {1, 4, 74});
    offer(range().mediaType, range().mediaTypeData, {0, 65, 132, 198});
    offer(range().printQuality, range().printQualityData, {1, 2, 3});
    range().paperFeed.count = 2;
    range().paperFeedData[0] = QOR_FEEDRANGEDATA{1, 1, {}};
    range().paperFeedData[1] = QOR_FEEDRANGEDATA{2, 1, {}};
    // The current source is 2, not the disc source 25, so disc mode is off, and both source 25 and
    // the disc media drop out of the lists.
    data().items[QOR_ITEM_PAPER_SOURCE].value = 2;
    data().items[QOR_ITEM_PAPER_SIZE].value = 74;
    data().items[QOR_ITEM_MEDIA_TYPE].value = 65;
    data().items[QOR_ITEM_PRINT_QUALITY].value = 3;
    data().items[QOR_ITEM_PAPER_FEED].value = 2;
    selectPrinter(false);

    const auto captions = call<int (*)()>("FakeQorSdk_GetStringWCount");
    const auto discReads = call<int (*)()>("FakeQorSdk_DiscDictionaryCount");
    // Selecting the printer may already have read captions or the disc tray, so only the
    // difference from here on is counted.
    const int captionsBefore = captions();
    const int discReadsBefore = discReads();
    const QorManager::CurrentSettings current = manager->currentSettings();
    // One caption is read per listed choice: 2 sources, 3 sizes, 2 media, 2 feeds and 3 qualities,
    // 12 in all. Building any of these lists twice would raise the sum. Duplex captions add
    // nothing, as they come from the string table.
    EXPECT_EQ(captions() - captionsBefore, 2 + 3 + 2 + 2 + 3);
    EXPECT_EQ(discReads() - discReadsBefore, 1);

    EXPECT_EQ(current.discModeStatus, QorManager::kDiscModeOff);
    EXPECT_EQ(values(current.paperSources), (QList<int64_t>{1, 2}));
    EXPECT_EQ(current.paperSourceIndex, 1);
    EXPECT_EQ(current.paperSizeIndex, 2);
    EXPECT_EQ(values(current.mediaTypes), (QList<int64_t>{0, 65}));
    EXPECT_EQ(current.mediaIndex, 1);
    EXPECT_EQ(current.printQualityIndex, 2);
    // The feed source can be absent, so it is checked before it is dereferenced.
    ASSERT_TRUE(current.feedSource);
    EXPECT_EQ(current.feedSource->displayName(), "7:2");
    EXPECT_EQ(values(current.autoDuplexes), values(manager->autoDuplexInfoList()));
    EXPECT_EQ(current.autoDuplexIndex, manager->currentAutoDuplexIndex());
}

TEST_F(QorManagerTest, colourManagementFollowsThePrinterType)
{
    // The only value on offer is 5, so a change from 1 to 5 shows that enabling colour management
    // took effect.
    offer(range().colorManagement, range().colorManagementData, {5});
    data().items[QOR_ITEM_COLOR_MANAGEMENT].value = 1;

    call<void (*)(int64_t)>("FakeQorSdk_SetVivora")(5);
    selectPrinter(false);
    manager->enableColorManagement(true);
    EXPECT_EQ(data().items[QOR_ITEM_COLOR_MANAGEMENT].value, 1);

    // With 5 set here the item stayed at 1; with 2 it moves to the offered value. The printer is
    // selected again after the change.
    call<void (*)(int64_t)>("FakeQorSdk_SetVivora")(2);
    selectPrinter(false);
    manager->enableColorManagement(true);
    EXPECT_EQ(data().items[QOR_ITEM_COLOR_MANAGEMENT].value, 5);

    // Going back to 1 makes a write visible. The setting of 2 from above still holds, so the
    // driverless selection alone keeps the item unchanged.
    data().items[QOR_ITEM_COLOR_MANAGEMENT].value = 1;
    selectPrinter(true);
    manager->enableColorManagement(true);
    EXPECT_EQ(data().items[QOR_ITEM_COLOR_MANAGEMENT].value, 1);
}

TEST_F(QorManagerTest, driverMessageAndTextConversions)
{
    call<void (*)(const char*)>("FakeQorSdk_SetAlert")("Set the disc tray.");
    selectPrinter(false);
    EXPECT_EQ(manager->getErrorString(), "Set the disc tray.");

    // With no terminator in its 256 units the buffer converts to an empty string. A zero at index
    // 254 ends the text there and gives 254 characters.
    std::vector<unsigned short> unterminated(256, u'a');
    EXPECT_EQ(QorManager::comvertWithSTR255W(unterminated.data()), "");
    unterminated[254] = 0;
    EXPECT_EQ(QorManager::comvertWithSTR255W(unterminated.data()).size(), 254);

    EXPECT_EQ(QorManager::cStringToNSString("KM-30").value(), "KM-30");
    EXPECT_EQ(QorManager::cStringToNSString("\x83\x76\x83\x8a\x83\x93\x83\x5e").value(), QString::fromUtf8("プリンタ"));
    // Two-sided values run from 1 to 3, and one outside that range has an empty caption.
    EXPECT_EQ(QorManager::autoDuplexStringWithValue(4), "");
    // Captions of the two-sided values come from the string table, not their keys.
    const QStringList keys{"off", "auto_duplex_longedgebind", "auto_duplex_shortedgebind"};
    for (int value = 1; value <= 3; ++value) {
        EXPECT_EQ(QorManager::autoDuplexStringWithValue(value), KRLocalizedString(keys[value - 1]));
        // The equality above would also hold if both sides merely returned the key, so this rules
        // out a missing table entry.
        EXPECT_NE(QorManager::autoDuplexStringWithValue(value), keys[value - 1]);
    }
}
