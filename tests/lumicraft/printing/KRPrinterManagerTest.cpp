/*
 * Checks how the manager picks a printer, passes settings to the driver and reads the results back
 * into the selected printer's record, all on simulated printers and without printing. Printers,
 * the remembered queue and the default from the environment have to be set before start(), because
 * the new manager already comes with its default selection. Tests then change a setting through
 * the manager and look at the record, whose lists and values follow what the driver allows. The
 * last test leaves the per-test manager aside and works on the process-wide one, together with the
 * services that answer from it.
 */
#include "ManagerTestEnvironment.h"

#include "KRPrinterManagerServices.h"
#include "KRTemplateInfo.h"

#include <functional>

namespace {

class KRPrinterManagerTest : public ManagerTestEnvironment
{
protected:
    // The file names set the list order: "1_photo.json" comes before "2_plain.json", which makes
    // KM50_native the first native printer.
    void describeBoth()
    {
        printers.describe("1_photo.json", kPhotoPrinter);
        printers.describe("2_plain.json", kPlainPrinter);
    }
    QString selectedQueue() const
    {
        // "(none)" stands for no selection at all, kept apart from a selected printer without a
        // queue name, which gives an empty string.
        return manager->selectedPrinterInfo() ? manager->selectedPrinterInfo()->queueName().value_or("") : "(none)";
    }
};

}  // namespace

// Each row gives the remembered queue, the system default and the queue that must win. In the
// third, "Gone" matches no printer, so the default is tried next and found by its display name; in
// the last there is no default either, and the first native printer is left.
TEST_F(KRPrinterManagerTest, defaultPrinterOrder)
{
    struct Case
    {
        const char* remembered;
        const char* systemDefault;
        const char* expected;
    };
    const Case cases[] = {
        {"KM30_native", "KM50_native", "KM30_native"},        // the remembered queue first
        {"", "KM30_native", "KM30_native"},                   // "" is not tried; the system default is
        {"Gone", "KM-30 Series (simulated)", "KM30_native"},  // a default matches by display name too
        {"Gone", nullptr, "KM50_native"},                     // else the first native printer
    };
    describeBoth();
    for (const Case& c : cases) {
        rememberQueue(c.remembered);
        // The environment outlives each round, so a row without a system default has to remove the
        // variable the row before it set.
        if (c.systemDefault)
            qputenv("PRINTER", c.systemDefault);
        else
            qunsetenv("PRINTER");
        // The selection is made afresh by a new manager, so both settings have to be in place
        // before this call.
        start();
        EXPECT_EQ(selectedQueue(), c.expected) << c.remembered << " / " << (c.systemDefault ? c.systemDefault : "none");
    }
}

// With nothing described and no driverless library the list is empty; questions about the
// selection must then answer false and not fail.
TEST_F(KRPrinterManagerTest, withoutPrintersNothingIsSelected)
{
    KRPrinterManager& empty = start();
    EXPECT_TRUE(empty.selectablePrinterList().isEmpty());
    EXPECT_FALSE(empty.selectDefaultPrinter());
    EXPECT_FALSE(empty.selectedPrinterInfo());
    EXPECT_FALSE(empty.canMarginSelectable());
    // Settings still reach the facade and are read into no record.
    empty.selectPaperSize(1);
}

// The twin's queue name is replaced before its display name. The other way round, the display name
// just changed to KM30_native would be caught by the queue name's replacement as well.
TEST_F(KRPrinterManagerTest, selectByQueueOrDisplayNameInListOrder)
{
    // Its display name is the plain printer's queue name, and it is listed first.
    QByteArray twin = QByteArray(kPlainPrinter)
                          .replace("\"KM30_native\"", "\"Twin_native\"")
                          .replace("KM-30 Series (simulated)", "KM30_native");
    describeBoth();
    printers.describe("0_twin.json", twin);
    KRPrinterManager& printersManager = start();
    ASSERT_EQ(printersManager.selectablePrinterList().size(), 3);

    // Two printers answer to this name, the twin by display name and the plain one by queue name.
    // The earlier in the list wins, so a queue name has no priority over a display name.
    EXPECT_TRUE(printersManager.selectPrinterWithName(QString("KM30_native"), false));
    EXPECT_EQ(selectedQueue(), "Twin_native");
    EXPECT_TRUE(printersManager.selectPrinterWithName(QString("KM-50 Series (simulated)"), false));
    EXPECT_EQ(selectedQueue(), "KM50_native");
    EXPECT_EQ(printersManager.selectedPrinterInfo(), printersManager.selectablePrinterList().at(1));

    // Updating the list makes new records, while the selection keeps the old one, which is no
    // longer in the list. Selecting by name again brings the two back together.
    printersManager.updateSelectablePrinterList();
    EXPECT_FALSE(printersManager.selectablePrinterList().contains(printersManager.selectedPrinterInfo()));
    EXPECT_TRUE(printersManager.selectPrinterWithName(QString("KM50_native"), true));
    EXPECT_TRUE(printersManager.selectablePrinterList().contains(printersManager.selectedPrinterInfo()));

    // A name that matches nothing does not leave the former printer selected: the selection is
    // cleared.
    EXPECT_FALSE(printersManager.selectPrinterWithName(QString("Nobody"), false));
    EXPECT_FALSE(printersManager.selectedPrinterInfo());
    EXPECT_FALSE(printersManager.selectPrinterWithName(std::nullopt, false));
}

TEST_F(KRPrinterManagerTest, everySettingGoesToTheDriverAndIsReadBack)
{
    // A row changes one setting through the manager and reads it from the printer's record, so the
    // expected number is what came back from the driver and not what was asked for. Paper size
    // 999, which is not offered, thus reads back as 1.
    struct Case
    {
        const char* name;
        std::function<void(KRPrinterManager&)> change;
        std::function<int64_t(const KRPrinterInfo&)> read;
        int64_t expected;
    };
    const Case cases[] = {
        {"paper size", [](KRPrinterManager& m) { m.selectPaperSize(4); },
         [](const KRPrinterInfo& p) { return valueOf(p.selectedPaperSize()); }, 4},
        {"unoffered paper size", [](KRPrinterManager& m) { m.selectPaperSize(999); },
         [](const KRPrinterInfo& p) { return valueOf(p.selectedPaperSize()); }, 1},
        {"media", [](KRPrinterManager& m) { m.selectMediaType(65); },
         [](const KRPrinterInfo& p) { return valueOf(p.selectedMediaType()); }, 65},
        {"feeder", [](KRPrinterManager& m) { m.selectFeedSource(2); },
         [](const KRPrinterInfo& p) { return valueOf(p.selectedFeedSource()); }, 2},
        {"quality", [](KRPrinterManager& m) { m.selectPrintQuality(3); },
         [](const KRPrinterInfo& p) { return valueOf(p.selectedPrintQuality()); }, 3},
        {"two-sided", [](KRPrinterManager& m) { m.selectAutoDuplex(2); },
         [](const KRPrinterInfo& p) { return valueOf(p.selectedAutoDuplex()); }, 2},
        {"borderless", [](KRPrinterManager& m) { m.selectMargin(false); },
         [](const KRPrinterInfo& p) { return int64_t(p.isMarginExists()); }, 0},
        {"margins",
         [](KRPrinterManager& m) {
             // Margins are switched off first, so that the 1 read at the end comes from switching
             // them on and not from the starting state.
             m.selectMargin(false);
             m.selectMargin(true);
         },
         [](const KRPrinterInfo& p) { return int64_t(p.isMarginExists()); }, 1},
        {"any non-zero orientation is landscape", [](KRPrinterManager& m) { m.selectOrientation(KROrientation(5)); },
         [](const KRPrinterInfo& p) { return int64_t(p.selectedOrientaion()); }, 1},
        {"paper source", [](KRPrinterManager& m) { m.selectPaperSourceWithValue(2); },
         [](const KRPrinterInfo& p) { return valueOf(p.selectedPaperSource()); }, 2},
    };
    describeBoth();
    for (const Case& c : cases) {
        // A new manager for each row keeps one row's setting from influencing the next.
        KRPrinterManager& printersManager = start();
        // The numbers in the table belong to the photo printer, so the test stops if another one
        // is selected.
        ASSERT_EQ(selectedQueue(), "KM50_native");
        c.change(printersManager);
        // valueOf() gives -1 for a missing choice, so a setting that was not read back cannot pass
        // for one with the value 0.
        EXPECT_EQ(c.read(*printersManager.selectedPrinterInfo()), c.expected) << c.name;
    }
}

// Choosing one setting can narrow the others: the record's lists and flags have to be renewed
// after each selection, not just the value that was changed.
TEST_F(KRPrinterManagerTest, refreshFollowsTheDriversAllowedValues)
{
    printers.describe("1_photo.json", kPhotoPrinter);
    KRPrinterManager& printersManager = start();
    // Taken once and used to the end, so it has to show the state after each later selection
    // without being fetched again.
    const auto& printer = printersManager.selectedPrinterInfo();
    EXPECT_EQ(values(printer->paperSources()), (QList<int64_t>{1, 2, 3}));
    EXPECT_EQ(values(printer->paperSizes()), (QList<int64_t>{1, 4, 74, 120}));
    EXPECT_EQ(printer->paperSizes()->at(1).displayName(), "Letter");
    EXPECT_TRUE(printer->isMarginSelectable());
    EXPECT_TRUE(printer->isAutoDuplexSupported());
    EXPECT_EQ(printer->diskModeStatus(), KRPrinterInfo::kDiskModeOff);
    ASSERT_TRUE(printer->paperSizeInfo());
    // The right edge of A4 in dots: 210 mm at 360 dots per inch is 210 / 25.4 × 360 = 2976.4, kept
    // as 2976.
    EXPECT_EQ(printer->paperSizeInfo()->applicationPaperRect().right, 2976);

    // Letter prints with margins only.
    printersManager.selectPaperSize(4);
    EXPECT_FALSE(printer->isMarginSelectable());
    EXPECT_FALSE(printersManager.canMarginSelectable());
    // The cassette has no borderless sizes and no feeder choice.
    printersManager.selectPaperSourceWithValue(2);
    // Sizes 74 and 120, offered at the start, have dropped out with the change of paper source.
    EXPECT_EQ(values(printer->paperSizes()), (QList<int64_t>{1, 4}));
    EXPECT_EQ(values(printer->mediaTypes()), (QList<int64_t>{0, 125}));
    // The manager's questions follow the same narrowed lists: 125 is among the media types now, 74
    // no longer among the sizes.
    EXPECT_TRUE(printersManager.canMediaTypeSelectable(125));
    EXPECT_FALSE(printersManager.canPaperSizeSelectable(74));
}

// Borderless survives a change to size 74, which allows it, but falls back to margins on size 4,
// which does not. A print with margins keeps them on 74, even though borderless would be possible
// there.
TEST_F(KRPrinterManagerTest, changingPaperSizeKeepsBorderlessWhereAllowed)
{
    struct Case
    {
        bool borderlessBefore;
        int64_t newSize;
        bool marginsAfter;
    };
    const Case cases[] = {{true, 74, false}, {true, 4, true}, {false, 74, true}};
    printers.describe("1_photo.json", kPhotoPrinter);
    for (const Case& c : cases) {
        KRPrinterManager& printersManager = start();
        // selectMargin() takes whether there are margins, the opposite of borderless, hence the
        // negation.
        printersManager.selectMargin(!c.borderlessBefore);
        printersManager.appropriateChangesPaperSize(c.newSize);
        const auto& printer = printersManager.selectedPrinterInfo();
        EXPECT_EQ(valueOf(printer->selectedPaperSize()), c.newSize);
        EXPECT_EQ(printer->isMarginExists(), c.marginsAfter) << c.newSize;
    }
}

// Disc mode swaps the media types for the disc ones and stores the driver's message in the record;
// leaving the mode takes the message away again. On a printer without disc mode the request
// changes nothing: the status stays kNoDiskMode and no message appears.
TEST_F(KRPrinterManagerTest, discModeKeepsTheDriversMessage)
{
    describeBoth();
    KRPrinterManager& printersManager = start();
    const auto photo = printersManager.selectedPrinterInfo();
    printersManager.selectDiscLabelMode(true);
    EXPECT_EQ(photo->diskModeStatus(), KRPrinterInfo::kDiskModeOn);
    EXPECT_EQ(photo->driverMessage()->discModeMessage(), "Set the disc tray.");
    EXPECT_EQ(values(photo->mediaTypes()), (QList<int64_t>{132, 198, 199}));
    printersManager.selectDiscLabelMode(false);
    EXPECT_EQ(photo->diskModeStatus(), KRPrinterInfo::kDiskModeOff);
    EXPECT_FALSE(photo->driverMessage()->discModeMessage().has_value());

    ASSERT_TRUE(printersManager.selectPrinterWithName(QString("KM30_native"), false));
    printersManager.selectDiscLabelMode(true);
    EXPECT_EQ(printersManager.selectedPrinterInfo()->diskModeStatus(), KRPrinterInfo::kNoDiskMode);
    EXPECT_FALSE(printersManager.selectedPrinterInfo()->driverMessage()->discModeMessage().has_value());
}

// The message is optional: an empty text from the driver still counts as present, unlike the
// missing one after disc mode is left.
TEST_F(KRPrinterManagerTest, anEmptyDriverMessageIsStillAMessage)
{
    printers.describe("1_photo.json", QByteArray(kPhotoPrinter).replace("Set the disc tray.", ""));
    KRPrinterManager& printersManager = start();
    printersManager.selectDiscLabelMode(true);
    const auto& message = printersManager.selectedPrinterInfo()->driverMessage()->discModeMessage();
    ASSERT_TRUE(message.has_value());
    EXPECT_TRUE(message->isEmpty());
}

// The simulated driver, bound afresh, stands at its first quality: a selection starts there.
TEST_F(KRPrinterManagerTest, selectingAPrinterStartsAtTheQualityTheDriverGivesIt)
{
    printers.describe("1_photo.json", kPhotoPrinter);
    KRPrinterManager& printersManager = start();
    // Moves the quality away from the driver's first value, so that the 1 expected below can only
    // come from selecting the printer again.
    printersManager.selectPrintQuality(3);
    // This printer is already selected; selecting it again must still start over and not keep the
    // quality 3.
    ASSERT_TRUE(printersManager.selectPrinterWithName(QString("KM50_native"), false));
    EXPECT_EQ(valueOf(printersManager.selectedPrinterInfo()->selectedPrintQuality()), 1);
}

TEST_F(KRPrinterManagerTest, sharedManagerComesFromTheInstalledFactory)
{
    printers.describe("1_photo.json", kPhotoPrinter);
    // Static because the shared manager stays in use beyond this test and works on this facade; a
    // local one would be destroyed while the manager still refers to it.
    static std::unique_ptr<QorManager> sharedFacade = SimulatedPrinters::facade();
    const auto factory = std::make_shared<FacadePrinterManagerFactory>(*sharedFacade);
    // The factory has to be installed before the first call of sharedManager(), which makes the
    // manager through it. Later calls return the same object, so the factory's count stays at 1.
    KRPrinterManagerFactory::install(factory);
    KRPrinterManager& shared = KRPrinterManager::sharedManager();
    EXPECT_EQ(&shared, &KRPrinterManager::sharedManager());
    EXPECT_EQ(factory->made, 1);
    EXPECT_EQ(shared.selectedPrinterInfo()->queueName(), "KM50_native");
    // The template model's, the edit session's and the pages' printer questions are answered by it.
    const auto services = std::make_shared<KRPrinterManagerServices>();
    // One object serves both interfaces, so the template model and the pages get their answers
    // from the same selected printer.
    KRPrinterServices::install(services);
    KRPrinterPaperQuery::install(services);
    EXPECT_EQ(KRPrinterPaperQuery::shared().selectedPrinterIsA5Size10mmMargin(), shared.selectedPrinterIsA5Size10mmMargin());
    EXPECT_TRUE(KRPrinterServices::shared().isSupportPaperSizeSelectedPrinter("LT"));
    EXPECT_FALSE(KRPrinterServices::shared().isSupportPaperSizeSelectedPrinter("A3"));
    auto borderlessKG = std::make_shared<KRTemplateInfo>();
    borderlessKG->setBorderType(KRBorderType::borderless);
    // The paper size object must be set first, since the next line writes the ID into the one
    // editedPaperSize() returns.
    borderlessKG->setEditedPaperSize(std::make_shared<KRTemplatePaperSizeObject>());
    borderlessKG->editedPaperSize()->setPaperSizeId(QString("KG"));
    EXPECT_TRUE(KRPrinterServices::shared().setPrinterSettingWithTemplate(borderlessKG));
    // The template's "KG" has become the driver's size 74, selected in the shared manager itself.
    EXPECT_EQ(valueOf(shared.selectedPrinterInfo()->selectedPaperSize()), 74);
    EXPECT_FALSE(KRPrinterServices::shared().setPrinterSettingWithTemplate(nullptr));
    // The photos' questions: a driverless printer, and the selected media type's value.
    EXPECT_FALSE(KRPrinterServices::shared().isSelectedPrinterDriverless());
    // The record is changed directly, without a driver; the service has to read it at each
    // question and not remember its earlier answer.
    shared.selectedPrinterInfo()->setIsAirPrint(true);
    EXPECT_TRUE(KRPrinterServices::shared().isSelectedPrinterDriverless());
    shared.selectedPrinterInfo()->setSelectedMediaType(QorSettingData(QString("Plain"), 0));
    // 0 is a real media type, so it must arrive as a value and differ from the empty answer given
    // when no type is selected.
    EXPECT_EQ(KRPrinterServices::shared().selectedMediaTypeValue(), std::optional<qint64>(0));
    shared.selectedPrinterInfo()->setSelectedMediaType(std::nullopt);
    EXPECT_FALSE(KRPrinterServices::shared().selectedMediaTypeValue());
    // Both installations are process-wide, so they are undone for the tests that run after this
    // one.
    KRPrinterServices::install(nullptr);
    KRPrinterPaperQuery::install(nullptr);
}
