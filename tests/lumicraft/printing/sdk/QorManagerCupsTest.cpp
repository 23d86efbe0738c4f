// The SDK facade over the real SDK libraries: the native-SDK stand-in with a simulated printer and
// Capsbridge with the driverless queues of the private CUPS server.
#include "SdkFacadeCupsTest.h"

#include <QorPrintObjects.h>

#include <gtest/gtest.h>

namespace {

// Exercises QorManager against a simulated native printer and the driverless queues of a CUPS
// server. Each test works through the fixture's sdk object: select picks the printer, setters on
// the manager change its settings, and refresh comes before settings are read back from the lists,
// indices and record items. The helpers reduce lists of choices to plain values or captions, and a
// print session to a queue name with key=value strings, so that whole results can be compared in
// one expectation.
class QorManagerCups : public SdkFacadeCupsTest
{
protected:
    static QList<int64_t> values(const QList<QorSettingData>& list)
    {
        QList<int64_t> result;
        for (const QorSettingData& choice : list)
            result << choice.value();
        return result;
    }
    static QStringList captions(const QList<QorSettingData>& list)
    {
        QStringList result;
        for (const QorSettingData& choice : list)
            result << choice.displayName();
        return result;
    }
    int64_t item(int index) { return manager().currentPrinterData().items[index].value; }
    QorManager& manager() { return sdk->manager(); }

    // The queue and option pairs of the current print session.
    std::pair<QString, QStringList> session()
    {
        // The callback fills this local by reference, so it has to run before
        // qorGetPrintSessionData returns.
        std::pair<QString, QStringList> result;
        // This call comes before the session is read, because the tests go straight from a setter
        // to session() with no refresh between.
        manager().qorSetToDriver();
        manager().qorGetPrintSessionData([&](QorPrintSession* session, QorPageFormat*, QorPrintSettings* settings) {
            result.first = QString::fromUtf8(QorPrintSessionGetCurrentPrinter(session));
            for (int i = 0; i < QorPrintSettingsGetValueCount(settings); ++i) {
                const char* key = nullptr;
                const char* value = nullptr;
                QorPrintSettingsGetValueAt(settings, i, &key, &value);
                // The two-argument form of arg substitutes both in one pass, so a percent sequence
                // inside a key is not expanded again.
                result.second << QStringLiteral("%1=%2").arg(key, value);
            }
        });
        return result;
    }
};

}  // namespace

TEST_F(QorManagerCups, listsTheNativePrinterFirstThenTheFixturesDriverlessQueues)
{
    const QList<PrinterInfo> printers = manager().qorSupportPrinterList();
    // The size is asserted rather than expected because the lines below index the list and would
    // run past the end of a shorter one.
    ASSERT_EQ(printers.size(), 3);
    EXPECT_EQ(printers[0].printerListName(), "KM70_native");
    EXPECT_EQ(printers[0].queueName(), "KM-70 Series");
    EXPECT_FALSE(printers[0].isAirPrint());
    // Only the native printer has a fixed place, at index 0. Collecting the others in a map keyed
    // by list name keeps the comparison independent of the order in which the queues are found.
    QMap<QString, QString> driverless;
    for (const PrinterInfo& printer : printers.mid(1)) {
        EXPECT_TRUE(printer.isAirPrint()) << printer.printerListName().toStdString();
        driverless.insert(printer.printerListName(), printer.queueName());
    }
    EXPECT_EQ(driverless,
              (QMap<QString, QString>{{fixture.plainQueue(), "KM-30 Series"}, {fixture.photoQueue(), "KM-50 Series"}}));
}

TEST_F(QorManagerCups, nativeSettingsHaveCaptionsAndCurrentValuesAndTakeChoices)
{
    sdk->select(false, "KM70_native");
    EXPECT_EQ(captions(manager().PaperSourceInfoList()), (QStringList{"Main tray", "Photo tray"}));
    EXPECT_EQ(captions(manager().paperSizeInfoList()), (QStringList{"A4", "Letter"}));
    EXPECT_EQ(captions(manager().mediaInfoList()), (QStringList{"Plain paper", "Photo paper"}));
    EXPECT_EQ(captions(manager().printQualityInfoList()), (QStringList{"Standard", "High"}));
    EXPECT_EQ(values(manager().autoDuplexInfoList()), (QList<int64_t>{1, 2}));
    EXPECT_EQ(manager().currentPaperSourceIndex(), 0);
    EXPECT_EQ(manager().currentMediaIndex(), 0);

    // Values are not indices: paper 4 is Letter, the second caption above, so its index reads 1.
    // Likewise medium 65 and quality 2 both end up at index 1.
    manager().setPaperSize(4);
    manager().setMedia(65);
    manager().setPrintQuality(2);
    manager().setMargin(true);
    sdk->refresh();
    EXPECT_EQ(manager().currentPaperSizeIndex(), 1);
    EXPECT_EQ(manager().currentMediaIndex(), 1);
    EXPECT_EQ(manager().currentPrintQualityIndex(), 1);
    // Borderless is stored as 2 in the margins item, not as a boolean 1.
    EXPECT_EQ(item(QOR_ITEM_MARGINS), 2);

    // The photo tray takes photo paper only; the disc medium is not offered here.
    manager().setPaperSource(2);
    manager().setMedia(132);
    sdk->refresh();
    EXPECT_EQ(values(manager().mediaInfoList()), (QList<int64_t>{65}));
    // The item still reads 65, so the request for medium 132 has not taken effect.
    EXPECT_EQ(item(QOR_ITEM_MEDIA_TYPE), 65);
}

TEST_F(QorManagerCups, driverlessSettingsHaveCaptionsAndCurrentValuesAndTakeChoices)
{
    sdk->select(true, fixture.photoQueue());
    EXPECT_TRUE(manager().isAirPrint());
    const QList<QorSettingData> sizes = manager().paperSizeInfoList();
    // Without this check a missing A4 would make indexOf return -1, which is no valid position for
    // the lookup below.
    ASSERT_TRUE(values(sizes).contains(1));
    EXPECT_EQ(sizes[values(sizes).indexOf(1)].displayName(), "A4");
    const QList<QorSettingData> media = manager().mediaInfoList();
    ASSERT_FALSE(media.isEmpty());
    EXPECT_EQ(media.first().value(), 200);  // automatic first
    EXPECT_TRUE(values(media).contains(65));
    EXPECT_EQ(values(manager().printQualityInfoList()), (QList<int64_t>{1, 2, 3}));
    for (const QorSettingData& choice : sizes + media + manager().printQualityInfoList() + manager().feedSourceInfoList())
        EXPECT_FALSE(choice.displayName().isEmpty()) << choice.value();
    // The index counts positions in the list while the record holds a value, so the two must meet
    // at the same choice.
    EXPECT_EQ(manager().paperSizeInfoList()[manager().currentPaperSizeIndex()].value(), item(QOR_ITEM_PAPER_SIZE));

    manager().setPaperSize(4);
    manager().setMedia(65);
    manager().setPrintQuality(3);
    // The driverless printer is fed through setFeedSource and the paper feed item, where the
    // native test uses setPaperSource.
    manager().setFeedSource(2);
    sdk->refresh();
    EXPECT_EQ(item(QOR_ITEM_PAPER_SIZE), 4);
    EXPECT_EQ(item(QOR_ITEM_MEDIA_TYPE), 65);
    EXPECT_EQ(item(QOR_ITEM_PRINT_QUALITY), 3);
    EXPECT_EQ(item(QOR_ITEM_PAPER_FEED), 2);
    EXPECT_EQ(manager().mediaInfoList()[manager().currentMediaIndex()].value(), 65);
}

TEST_F(QorManagerCups, discModeEntersAndLeavesOnBothKindsOfPrinter)
{
    sdk->select(false, "KM70_native");
    ASSERT_EQ(manager().setDiskLebelMode(true), QorManager::kDiscModeOn);
    sdk->refresh();
    // On the native printer disc mode shows as source 25 with medium 132, and leaving it goes back
    // to source 1.
    EXPECT_EQ(item(QOR_ITEM_PAPER_SOURCE), 25);
    EXPECT_EQ(item(QOR_ITEM_MEDIA_TYPE), 132);
    EXPECT_EQ(manager().diskLebelModeStatus(), QorManager::kDiscModeOn);
    EXPECT_EQ(manager().getErrorString(), "Set the disc tray.");
    EXPECT_EQ(manager().setDiskLebelMode(false), QorManager::kDiscModeOff);
    sdk->refresh();
    EXPECT_EQ(item(QOR_ITEM_PAPER_SOURCE), 1);
    EXPECT_EQ(manager().diskLebelModeStatus(), QorManager::kDiscModeOff);

    sdk->select(true, fixture.photoQueue());
    ASSERT_EQ(manager().setDiskLebelMode(true), QorManager::kDiscModeOn);
    sdk->refresh();
    // On the driverless printer disc mode shows in other items: paper size 1000 and feed 21.
    EXPECT_EQ(item(QOR_ITEM_PAPER_SIZE), 1000);
    EXPECT_EQ(item(QOR_ITEM_PAPER_FEED), 21);
    EXPECT_EQ(manager().diskLebelModeStatus(), QorManager::kDiscModeOn);
    // This printer lists the disc size and slot first; leaving still leaves them.
    EXPECT_EQ(manager().setDiskLebelMode(false), QorManager::kDiscModeOff);
    sdk->refresh();
    EXPECT_NE(item(QOR_ITEM_PAPER_SIZE), 1000);
    EXPECT_NE(item(QOR_ITEM_PAPER_FEED), 21);
    EXPECT_EQ(manager().diskLebelModeStatus(), QorManager::kDiscModeOff);
    // Borderless, where the disc size is not offered, the printer still has a disc mode and enters it.
    manager().setMargin(true);
    // The range is read again after the margin change, so that hasPaperId answers for borderless
    // printing.
    manager().qorGetRangeForCurrentPrinter();
    // This is the precondition of the case: with size 1000 still on offer, entering disc mode
    // below would prove nothing new.
    ASSERT_FALSE(manager().hasPaperId(1000));
    EXPECT_EQ(manager().diskLebelModeStatus(), QorManager::kDiscModeOff);
    ASSERT_EQ(manager().setDiskLebelMode(true), QorManager::kDiscModeOn);
    sdk->refresh();
    EXPECT_EQ(item(QOR_ITEM_PAPER_SIZE), 1000);
    EXPECT_EQ(item(QOR_ITEM_PAPER_FEED), 21);
    EXPECT_EQ(manager().diskLebelModeStatus(), QorManager::kDiscModeOn);

    sdk->select(true, fixture.plainQueue());
    EXPECT_EQ(manager().setDiskLebelMode(true), QorManager::kDiscUnsupported);
}

// The session names the CUPS queue that prints, which for a native printer is not its own name.
TEST_F(QorManagerCups, printSessionNamesTheQueueThatPrints)
{
    sdk->select(false, "KM70_native");
    manager().setMedia(65);
    manager().setAutoDuplex(2);
    // The options are compared as an ordered list. Medium 65 appears as PhotographicGlossy and
    // duplex value 2 as two-sided-long-edge, while the other three come from settings this test
    // leaves alone.
    EXPECT_EQ(session(),
              std::make_pair(fixture.photoQueue(),
                             QStringList{"PageSize=A4", "InputSlot=Main", "MediaType=PhotographicGlossy",
                                         "cupsPrintQuality=Normal", "sides=two-sided-long-edge"}));

    sdk->select(true, fixture.plainQueue());
    const auto [queue, options] = session();
    EXPECT_EQ(queue, fixture.plainQueue());
    // Nothing here sets a paper size, so either of the two is accepted.
    EXPECT_TRUE(options.contains("PageSize=A4") || options.contains("PageSize=Letter")) << options.join(' ').toStdString();
}
