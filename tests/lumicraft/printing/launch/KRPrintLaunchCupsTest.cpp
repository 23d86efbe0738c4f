#include "../ManagerTestEnvironment.h"
#include "ManagerPaper.h"
#include "PrintLaunchPages.h"

#include "CupsFixture.h"
#include "KRAlertController.h"
#include "KRApplicationShell.h"
#include "KRApplicationShellStandIn.h"
#include "KREditDataManager.h"
#include "KREditSessionObjectContext.h"
#include "KRLocalization.h"
#include "KRPrintAnalyticsRecorder.h"
#include "KRPrinterManagerServices.h"
#include "ScriptedAlertPresenter.h"
#include "WaitFor.h"
#include "widgets/KRPrintLaunch.h"
#include "widgets/KRPrinterSettingSession.h"
#include "widgets/KRPrinterSettingView.h"

#include <QComboBox>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Session : KRPrinterSettingSession
{
    KREditMode editMode() const override { return KREditMode::layout; }
    bool isCardDuplexMode() const override { return false; }
    bool canAutoDuplex() const override { return true; }
    QStringList availablePapaerSizeIds() const override { return {"A4"}; }
    qint64 projectBorderType() const override { return 0; }
    bool isShowDate() const override { return false; }
    bool canShowDate() const override { return false; }
};

const KRColor kRed{1, 0, 0, 1};
const KRColor kGreen{0, 1, 0, 1};
const KRColor kBlue{0, 0, 1, 1};
const QSizeF kA4(2976, 4209);

// From the panel to the printer: the launch prints the pages of a fixture design through the
// printer manager to the private CUPS server.
class KRPrintLaunchCupsTest : public ManagerTestEnvironment
{
protected:
    static void SetUpTestSuite() { CupsFixture::shared(); }
    void SetUp() override
    {
        ASSERT_TRUE(fixture().isRunning()) << fixture().errorString().toStdString();
        ManagerTestEnvironment::SetUp();
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        KRObjectContext::install(std::make_shared<KREditSessionObjectContext>());
        KREditDataManager::sharedManager().reset();
        KRApplicationShell::install(shell);
        KRAlertController::setPresenter(alerts);
        KRPrintAnalytics::install(analytics);
        pages.pageSize = kA4;
    }
    void TearDown() override
    {
        launch.reset();
        KRPrintAnalytics::install(nullptr);
        KRAlertController::setPresenter(nullptr);
        KRApplicationShell::install(nullptr);
        KRObjectContext::install(nullptr);
        KRPrinterServices::install(nullptr);
        KREditDataManager::sharedManager().reset();
        ManagerTestEnvironment::TearDown();
    }
    static const CupsFixture& fixture() { return CupsFixture::shared(); }

    void startOn(const QString& queue, const QString& driverless = QString())
    {
        start(driverless);
        ASSERT_TRUE(manager->selectPrinterWithName(queue, false));
        KRPrinterServices::install(std::make_shared<ManagerPaper>(*manager));
        launch = std::make_unique<KRPrintLaunch>(pages, *manager);
    }
    bool run(uint32_t copies)
    {
        std::optional<bool> result;
        launch->printWithCopies(copies, {}, [&](bool succeeded) { result = succeeded; });
        EXPECT_TRUE(waitFor([&] { return result.has_value(); }, 120000));
        QCoreApplication::processEvents();
        return result.value_or(false);
    }
    static void choose(QComboBox* popup, int64_t value)
    {
        const int index = popup->findData(qlonglong(value));
        ASSERT_GE(index, 0) << value;
        popup->setCurrentIndex(index);
        emit popup->activated(index);
    }
    // The centre colour and the shape of each page of a received document.
    static QList<QImage> pictures(const QString& pdf)
    {
        QTemporaryDir folder;
        QProcess::execute("pdftoppm", {"-r", "10", "-png", pdf, folder.filePath("page")});
        QList<QImage> images;
        for (int page = 1; QFile::exists(folder.filePath(QString("page-%1.png").arg(page))); ++page)
            images << QImage(folder.filePath(QString("page-%1.png").arg(page)));
        return images;
    }

    // Whether some pixel of the page has exactly that colour (a card sits where its tray puts it).
    static bool hasColour(const QImage& page, const QColor& colour)
    {
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.pixelColor(x, y) == colour)
                    return true;
        return false;
    }

    std::shared_ptr<KRApplicationShellStandIn> shell = std::make_shared<KRApplicationShellStandIn>();
    std::shared_ptr<ScriptedAlertPresenter> alerts = std::make_shared<ScriptedAlertPresenter>();
    std::shared_ptr<KRPrintAnalyticsRecorder> analytics = std::make_shared<KRPrintAnalyticsRecorder>();
    PrintLaunchPages pages;
    std::unique_ptr<KRPrintLaunch> launch;
};

}  // namespace

TEST_F(KRPrintLaunchCupsTest, driverlessTwoSidedPrintOfThreePages)
{
    const QString queue = fixture().photoQueue();
    startOn(queue, CAPSBRIDGE_LIBRARY);
    pages.addPage(kRed);
    pages.addPage(kGreen, 1);
    pages.addPage(kBlue);
    Session session;
    KRPrinterSettingView panel(session, *manager);
    panel.setBody(KRPrinterSettingView::BodyGeneral);
    choose(panel.mediaTypePopUp(), 65);
    choose(panel.qualityPopUp(), manager->selectedPrinterInfo()->printQualities()->last().value());
    choose(panel.autoDuplexPopUp(), 2);
    ASSERT_TRUE(manager->selectedPrinterInfo()->isAutoDuplexSelected());

    const int before = fixture().completedJobs(queue).size();
    ASSERT_TRUE(run(2));
    const QList<CupsFixture::JobAttributes> jobs = fixture().waitForCompletedJobs(queue, before + 2);
    ASSERT_EQ(jobs.size(), before + 2);
    for (const CupsFixture::JobAttributes& job : jobs.mid(before)) {
        EXPECT_EQ(job.value("job-name"), "Fixture design");
        EXPECT_EQ(job.value("copies"), "2");
        EXPECT_EQ(job.value("sides"), "two-sided-long-edge");
        EXPECT_EQ(job.value("print-quality"), "high");
        EXPECT_TRUE(job.value("media-col").contains("media-type=photographic-glossy")) << job.value("media-col").toStdString();
    }
    const QStringList received = fixture().receivedFiles(queue);
    ASSERT_GE(received.size(), 2);
    const QList<QImage> last = pictures(received[received.size() - 2]);
    const QList<QImage> first = pictures(received.last());
    ASSERT_EQ(last.size(), 1) << "page 3 alone first";
    ASSERT_EQ(first.size(), 2) << "then pages 1 and 2";
    EXPECT_EQ(last[0].pixelColor(last[0].rect().center()), QColor(Qt::blue));
    EXPECT_EQ(first[0].pixelColor(first[0].rect().center()), QColor(Qt::red));
    EXPECT_EQ(first[1].pixelColor(first[1].rect().center()), QColor(Qt::green));
    for (const QImage& page : first + last)
        EXPECT_LT(page.width(), page.height()) << "upright pages, the landscape one turned";
    EXPECT_EQ(analytics->prints.size(), 1);
}

TEST_F(KRPrintLaunchCupsTest, idCardDuplexOnANativePrinterGivesTwoOneCardJobs)
{
    const QString queue = fixture().photoQueue();
    printers.describe("1_photo.json", QByteArray(kPhotoPrinter).replace("Varnel_KM50", queue.toUtf8()));
    startOn("KM50_native");
    pages.addPage(kRed, 0, 7);
    pages.addPage(kBlue, 0, 7);
    pages.mode = KREditMode::idCard;
    pages.cardDuplex = true;
    ASSERT_TRUE(manager->setPrinterSettingWithTemplate(*pages.pageTemplate(0)));
    const int before = fixture().completedJobs(queue).size();
    ASSERT_TRUE(run(3));
    const QList<CupsFixture::JobAttributes> jobs = fixture().waitForCompletedJobs(queue, before + 2);
    ASSERT_EQ(jobs.size(), before + 2);
    // One copy is the printer's default, which it does not list among the job's attributes.
    EXPECT_NE(jobs[before].value("copies"), "3");
    EXPECT_NE(jobs[before + 1].value("copies"), "3");
    const QStringList received = fixture().receivedFiles(queue);
    ASSERT_GE(received.size(), 2);
    const QList<QImage> front = pictures(received[received.size() - 2]);
    const QList<QImage> back = pictures(received.last());
    ASSERT_EQ(front.size(), 1);
    ASSERT_EQ(back.size(), 1);
    EXPECT_TRUE(hasColour(front[0], Qt::red) && !hasColour(front[0], Qt::blue)) << "the front card first";
    EXPECT_TRUE(hasColour(back[0], Qt::blue) && !hasColour(back[0], Qt::red));
    EXPECT_EQ(alerts->shown.size(), 1) << "the turn-over guide between the sides";
}

// A queue that rejects jobs: one alert, no analytics, the sheet closed without completion.
TEST_F(KRPrintLaunchCupsTest, aRejectingQueueGivesOneAlertAndNoAnalytics)
{
    const QString queue = fixture().plainQueue();
    startOn(queue, CAPSBRIDGE_LIBRARY);
    pages.addPage(kRed);
    ASSERT_EQ(QProcess::execute("cupsreject", {queue}), 0);
    launch->doPrint(1);
    ASSERT_TRUE(waitFor([&] { return !alerts->shown.isEmpty(); }));
    QProcess::execute("cupsaccept", {queue});
    EXPECT_EQ(alerts->shown.size(), 1);
    EXPECT_EQ(alerts->shown[0].messageText, KRLocalizedString("alert_print_failure"));
    EXPECT_TRUE(analytics->prints.isEmpty());
    EXPECT_EQ(pages.succeeded, 0);
}
