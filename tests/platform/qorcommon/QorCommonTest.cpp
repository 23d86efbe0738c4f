/*
 * Drives QorManager against a simulated native printer library that reads printer descriptions
 * from a folder. The fixture loads the library, points it at a temporary folder and builds the
 * manager; a test then writes the JSON description and selects the printer. From there tests
 * change a setting, let the manager fetch its data again and compare the result with the
 * combinations in the description. The manager has to go before the library handle is closed.
 */
#include "sdk/QorManager.h"

#include <QorPrintObjects.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// A photo printer: the main tray (1) prints with and without borders, the rear feed (7 is
// excluded from lists, so 2 here) only with borders, the disc tray (25) prints discs.
const char kDescription[] = R"json({
  "queueId": "KM50_native", "displayName": "KM-50 Series (simulated)", "modelName": "KM-50 Series",
  "deviceId": "VARNEL KM-50 Series", "cupsQueue": "Varnel_KM50",
  "printerType": {"vivora": 9, "doubleSided": 2, "extensionFunction": 8},
  "captions": {"1": {"1": "Main tray", "2": "Rear feed", "25": "Disc tray"},
               "2": {"1": "A4", "4": "Letter"}, "3": {"0": "Plain paper", "65": "Photo paper", "132": "Printable disc"}},
  "combinations": [
    {"source": 1, "margin": [1, 2], "size": [1, 4], "media": [0, 65], "quality": [1, 2], "feed": 1},
    {"source": 2, "margin": 1, "size": 1, "media": 0, "quality": 1, "feed": 1},
    {"source": 25, "margin": 1, "size": 1, "media": 132, "quality": 2, "feed": 1}],
  "geometry": [{"size": 1, "margin": 1, "paper": [4209, 2976], "printable": [4109, 2896], "margins": [40, 50]},
               {"size": 1, "margin": 2, "paper": [4209, 2976], "margins": [0, 0]}],
  "disc": {"source": 25, "message": "Set the disc tray."},
  "autoDuplex": [1, 2],
  "cups": {"size": {"1/1": "PageSize=A4", "1/2": "PageSize=A4.Borderless"},
           "media": {"65": "MediaType=PhotographicGlossy", "0": "MediaType=Stationery"},
           "autoDuplex": {"2": "sides=two-sided-long-edge"}}
})json";

class QorCommonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The dynamic loader keeps one copy per file, so a folder set through this handle also
        // holds for the same library loaded elsewhere in the process. The handle keeps that copy,
        // and its setting, in memory until TearDown().
        mLibrary = dlopen(QFileInfo(QOR_COMMON_LIBRARY).canonicalFilePath().toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(mLibrary, nullptr);
        // Looked up by name at run time, so the compiler can't check the signature written in the
        // cast.
        const auto setFolder = reinterpret_cast<void (*)(const char*)>(dlsym(mLibrary, "QorCommonSim_SetDataFolder"));
        setFolder(mFolder.path().toUtf8().constData());
        // No driverless library in these tests: only the simulated native printers answer.
        manager = std::make_unique<QorManager>(std::make_unique<CQorPresetFunc>(QOR_COMMON_LIBRARY),
                                               std::make_unique<CQorFuncAirPrint>(QString()));
    }
    void TearDown() override
    {
        // The manager is destroyed while this handle still keeps the library loaded, so its
        // cleanup can call into it.
        manager.reset();
        dlclose(mLibrary);
    }
    // Until this runs the folder is empty and no printer exists. The file is closed when the
    // function returns, so the text is complete on disk before the manager looks for it.
    void describePrinter()
    {
        QFile file(mFolder.filePath("km50.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kDescription);
    }
    // The order matters: first the kind of SDK, then the printer, then the ranges it allows, and
    // last the current values. The name is the queueId of the description, not its display name.
    void selectPrinter()
    {
        manager->selectQORSDK(false);
        manager->qorPrinterSpecifiesWithQueueName("KM50_native");
        manager->qorGetRangeForCurrentPrinter();
        manager->qorGetDataWForCurrentPrinter();
    }
    // Reduces a list of choices to their values, in list order, so that it can be compared in one
    // step.
    static QList<int64_t> values(const QList<QorSettingData>& list)
    {
        QList<int64_t> result;
        for (const QorSettingData& choice : list)
            result << choice.value();
        return result;
    }

    std::unique_ptr<QorManager> manager;

private:
    QTemporaryDir mFolder;
    void* mLibrary = nullptr;
};

}  // namespace

TEST_F(QorCommonTest, withoutDescriptionsThereIsNoNativePrinter)
{
    EXPECT_TRUE(manager->qorSupportPrinterList().isEmpty());
}

TEST_F(QorCommonTest, listsTheDescribedPrinterWithItsNames)
{
    describePrinter();
    const QList<PrinterInfo> printers = manager->qorSupportPrinterList();
    ASSERT_EQ(printers.size(), 1);
    // queueName() carries the display name, while printerListName() carries the queueId that
    // selectPrinter() passes on.
    EXPECT_EQ(printers[0].queueName(), "KM-50 Series (simulated)");
    EXPECT_EQ(printers[0].printerListName(), "KM50_native");
    EXPECT_EQ(printers[0].modelName(), "KM-50 Series");
    EXPECT_FALSE(printers[0].isAirPrint());
}

TEST_F(QorCommonTest, settingsFollowTheAllowedCombinations)
{
    describePrinter();
    selectPrinter();
    // The disc tray, source 25, has a combination too but isn't offered here; disc mode selects
    // it.
    EXPECT_EQ(values(manager->PaperSourceInfoList()), (QList<int64_t>{1, 2}));
    EXPECT_EQ(manager->PaperSourceInfoList()[1].displayName(), "Rear feed");
    EXPECT_TRUE(manager->isMarginSelectable());
    EXPECT_EQ(values(manager->paperSizeInfoList()), (QList<int64_t>{1, 4}));

    // The rear feed prints only A4 plain paper with borders; the size and media fall back.
    manager->setMedia(65);
    manager->setPaperSource(2);
    // A new source changes what is allowed, so the ranges are fetched again before the values.
    // Media 65 isn't among the combinations of source 2 and drops back to 0.
    manager->qorGetRangeForCurrentPrinter();
    manager->qorGetDataWForCurrentPrinter();
    EXPECT_EQ(values(manager->paperSizeInfoList()), (QList<int64_t>{1}));
    EXPECT_EQ(manager->currentPrinterData().items[QOR_ITEM_MEDIA_TYPE].value, 0);
    EXPECT_FALSE(manager->isMarginSelectable());

    // Borderless is refused there and nothing changes.
    manager->setMargin(true);
    manager->qorGetDataWForCurrentPrinter();
    // Margin 1, with borders, is the single margin the description gives source 2.
    EXPECT_EQ(manager->currentMarginIndex(), 1);
}

TEST_F(QorCommonTest, discModeUsesTheDiscTrayAndShowsTheDriversMessage)
{
    describePrinter();
    selectPrinter();
    EXPECT_EQ(manager->diskLebelModeStatus(), QorManager::kDiscModeOff);
    EXPECT_EQ(manager->setDiskLebelMode(true), QorManager::kDiscModeOn);
    manager->qorGetDataWForCurrentPrinter();
    // Source 25 occurs in one combination, with media 132, so turning the mode on settles both
    // values.
    EXPECT_EQ(manager->currentPrinterData().items[QOR_ITEM_PAPER_SOURCE].value, 25);
    EXPECT_EQ(manager->currentPrinterData().items[QOR_ITEM_MEDIA_TYPE].value, 132);
    EXPECT_EQ(manager->diskLebelModeStatus(), QorManager::kDiscModeOn);
    EXPECT_EQ(manager->getErrorString(), "Set the disc tray.");
    EXPECT_EQ(manager->setDiskLebelMode(false), QorManager::kDiscModeOff);
    manager->qorGetDataWForCurrentPrinter();
    // Leaving disc mode brings back the main tray that was selected before.
    EXPECT_EQ(manager->currentPrinterData().items[QOR_ITEM_PAPER_SOURCE].value, 1);
}

TEST_F(QorCommonTest, printingInformationAndSessionNameTheRealQueue)
{
    describePrinter();
    selectPrinter();
    manager->setMedia(65);
    manager->setAutoDuplex(2);
    manager->qorSetToDriver();
    const QOR_PRINTINGINF info = manager->qorGetPrintingInfo();
    // The description gives paper as height then width, [4209, 2976], but margins as left then
    // top, [40, 50]. That fits the printable size: 2976 - 2 * 40 = 2896 and 4209 - 2 * 50 = 4109.
    EXPECT_EQ(info.paperWidth, 2976);
    EXPECT_EQ(info.leftMargin, 40);
    const QorPaperSizeInfo geometry = manager->getPaperSizeInfo();
    EXPECT_EQ(geometry.applicationPaperRect(), (QorEdgeRect{0, 0, 2976, 4209}));
    // The right and bottom edges are offsets inwards from the paper's edges, hence negative.
    EXPECT_EQ(geometry.pageMarginRect(), (QorEdgeRect{40, 50, -40, -50}));
    EXPECT_EQ(geometry.trimMode(), -1);
    EXPECT_EQ(values(manager->autoDuplexInfoList()), (QList<int64_t>{1, 2}));
    // This is a position in the list, not a value: 2 stands second in {1, 2}.
    EXPECT_EQ(manager->currentAutoDuplexIndex(), 1);

    QString queue;
    QStringList options;
    // The session's strings are copied into QStrings inside the callback, so nothing here depends
    // on how long the session lives.
    manager->qorGetPrintSessionData([&](QorPrintSession* session, QorPageFormat*, QorPrintSettings* settings) {
        queue = QString::fromUtf8(QorPrintSessionGetCurrentPrinter(session));
        for (int i = 0; i < QorPrintSettingsGetValueCount(settings); ++i) {
            const char* key = nullptr;
            const char* value = nullptr;
            QorPrintSettingsGetValueAt(settings, i, &key, &value);
            options << QString("%1=%2").arg(key, value);
        }
    });
    EXPECT_EQ(queue, "Varnel_KM50");
    // Size 1 with margin 1 picks the entry "1/1", media 65 the glossy type and duplex 2 the long
    // edge. Values without an entry, such as the paper source, add no option.
    EXPECT_EQ(options, (QStringList{"PageSize=A4", "MediaType=PhotographicGlossy", "sides=two-sided-long-edge"}));
}
