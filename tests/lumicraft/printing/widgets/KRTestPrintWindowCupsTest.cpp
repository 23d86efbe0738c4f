#include "../launch/ManagerPaper.h"
#include "../launch/PrintLaunchPages.h"
#include "../launch/PrintSessionEnvironment.h"

#include "CupsFixture.h"
#include "EventLoopTurns.h"
#include "KRLocalization.h"
#include "widgets/KRTestPrintPages.h"
#include "widgets/KRTestPrintWindowController.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Real page entries handed over as the edit page does: their test-print views.
struct TestPrintPages : KRTestPrintPages
{
    int pageCount() const override { return pages.pageCount(); }
    std::shared_ptr<ViewNode> testPrintView(int index) override { return pages.pages[index]->createPrintView(true); }
    std::shared_ptr<KRTemplateInfo> pageTemplate(int index) override { return pages.pageTemplate(index); }
    QString printJobName() const override { return pages.printJobName(); }

    PrintLaunchPages pages;
};

// The test print of an ID-card duplex design on a native printer served by the private CUPS server.
class KRTestPrintWindowCupsTest : public PrintSessionEnvironment
{
protected:
    static void SetUpTestSuite() { CupsFixture::shared(); }
    void SetUp() override
    {
        ASSERT_TRUE(fixture().isRunning()) << fixture().errorString().toStdString();
        PrintSessionEnvironment::SetUp();
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    }
    static const CupsFixture& fixture() { return CupsFixture::shared(); }

    // The native photo printer on the queue, selected in disc mode on the media type, with one
    // ID-card page of each colour to test-print.
    void prepareCards(const QString& queue, const QList<KRColor>& cards, int64_t mediaType)
    {
        printers.describe("1_photo.json", QByteArray(kPhotoPrinter).replace("Varnel_KM50", queue.toUtf8()));
        start();
        ASSERT_TRUE(manager->selectPrinterWithName(QStringLiteral("KM50_native"), false));
        KRPrinterServices::install(std::make_shared<ManagerPaper>(*manager));
        for (const KRColor& card : cards)
            testPages.pages.addPage(card, 0, KRTemplateFunction::idCard);
        manager->selectDiscLabelMode(true);
        manager->selectMediaType(mediaType);
    }

    // Shows the window and waits for its preview.
    static void showWithPreview(KRTestPrintWindowController& window)
    {
        window.showDiscTestPrintWindow();
        for (int turn = 0; turn < 5 && !window.isPreviewReady(); ++turn)
            QCoreApplication::processEvents();
        ASSERT_TRUE(window.isPreviewReady());
    }

    // The rows of the received page that hold some pixel near the colour (the snapshot is
    // compressed on its way to the printer).
    static QList<int> rowsWith(const QImage& page, const QColor& colour)
    {
        const auto near = [](const QColor& a, const QColor& b) {
            return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
        };
        QList<int> rows;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (near(page.pixelColor(x, y), colour)) {
                    rows << y;
                    break;
                }
        return rows;
    }

    TestPrintPages testPages;
};

}  // namespace

TEST_F(KRTestPrintWindowCupsTest, bothCardsGoOutInOneJobOnPlainPaperAndDiscModeComesBack)
{
    const QString queue = fixture().photoQueue();
    ASSERT_NO_FATAL_FAILURE(prepareCards(queue, {KRColor{1, 0, 0, 1}, KRColor{0, 0, 1, 1}}, 198));

    KRTestPrintWindowController window(testPages, *manager);
    ASSERT_NO_FATAL_FAILURE(showWithPreview(window));
    EXPECT_EQ(window.selectedPaperSizeId(), 1);  // A4 outside the Americas

    const int before = int(fixture().completedJobs(queue).size());
    window.printDidClick();  // returns when the progress sheet has closed
    const QList<CupsFixture::JobAttributes> jobs = fixture().waitForCompletedJobs(queue, before + 1);
    ASSERT_EQ(jobs.size(), before + 1);
    EXPECT_EQ(jobs.last().value("job-name"), "Fixture design_" + KRLocalizedString("disc_testprint"));
    EXPECT_TRUE(alerts->shown.isEmpty());

    QTemporaryDir folder;
    QProcess::execute("pdftoppm", {"-r", "20", "-png", fixture().receivedFiles(queue).last(), folder.filePath("page")});
    const QImage page(folder.filePath("page-1.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_FALSE(QFile::exists(folder.filePath("page-2.png"))) << "both cards on one sheet";
    const QList<int> red = rowsWith(page, Qt::red);
    const QList<int> blue = rowsWith(page, Qt::blue);
    ASSERT_FALSE(red.isEmpty());
    ASSERT_FALSE(blue.isEmpty());
    EXPECT_LT(red.first(), blue.first()) << "the back card lies lower";
    EXPECT_GT(blue.last(), red.last());

    ASSERT_EQ(analytics->prints.size(), 1);
    EXPECT_EQ(analytics->prints.first().attribute.printType, KRPrintType::cardTest);
    EXPECT_EQ(analytics->prints.first().attribute.paperSizeSN, QString("A4"));
    EXPECT_EQ(analytics->prints.first().attribute.templateID, QString("design-1"));
    const auto printer = manager->selectedPrinterInfo();
    EXPECT_EQ(printer->diskModeStatus(), KRPrinterInfo::kDiskModeOn);
    EXPECT_EQ(printer->selectedMediaType()->value(), 198);
    EXPECT_EQ(printer->selectedOrientaion(), KROrientation::portrait);
}

// The test print goes the way of every print: drawn as vectors (the document the printer receives
// holds no image) and drawn and sent off the interface thread, whose event loop keeps turning
// meanwhile (relative, so that a loaded machine does not decide the outcome).
TEST_F(KRTestPrintWindowCupsTest, theTestPrintIsVectorDrawingSentOffTheInterfaceThread)
{
    const QString queue = fixture().photoQueue();
    ASSERT_NO_FATAL_FAILURE(prepareCards(queue, {KRColor{1, 0, 0, 1}, KRColor{0, 0, 1, 1}}, 198));

    KRTestPrintWindowController window(testPages, *manager);
    ASSERT_NO_FATAL_FAILURE(showWithPreview(window));

    const int before = int(fixture().completedJobs(queue).size());
    EventLoopTurns turns;
    window.printDidClick();  // returns when the progress sheet has closed
    turns.stop();
    EXPECT_LT(turns.longestMilliseconds() * 4, turns.wholeMilliseconds())
        << turns.longestMilliseconds() << " ms for one turn of the event loop; the whole print took "
        << turns.wholeMilliseconds() << " ms";

    const QList<CupsFixture::JobAttributes> jobs = fixture().waitForCompletedJobs(queue, before + 1);
    ASSERT_EQ(jobs.size(), before + 1);
    QProcess images;
    images.start("pdfimages", {"-list", fixture().receivedFiles(queue).last()});
    ASSERT_TRUE(images.waitForFinished(-1));
    // Two heading lines, no image.
    EXPECT_EQ(QString::fromUtf8(images.readAllStandardOutput()).trimmed().split('\n').size(), 2);
    EXPECT_TRUE(alerts->shown.isEmpty());
}

// A queue that rejects jobs: the sheet closes without its completion, one print-failure alert, no
// analytics, and the settings are put back all the same.
TEST_F(KRTestPrintWindowCupsTest, aRejectedTestPrintAlertsOnceAndStillPutsTheSettingsBack)
{
    const QString queue = fixture().plainQueue();
    ASSERT_NO_FATAL_FAILURE(prepareCards(queue, {KRColor{1, 0, 0, 1}}, 132));

    KRTestPrintWindowController window(testPages, *manager);
    ASSERT_NO_FATAL_FAILURE(showWithPreview(window));
    ASSERT_EQ(QProcess::execute("cupsreject", {queue}), 0);
    window.printDidClick();
    QCoreApplication::processEvents();
    QProcess::execute("cupsaccept", {queue});
    ASSERT_EQ(alerts->shown.size(), 1);
    EXPECT_EQ(alerts->shown.first().messageText, KRLocalizedString("alert_print_failure"));
    EXPECT_TRUE(analytics->prints.isEmpty());
    EXPECT_EQ(manager->selectedPrinterInfo()->diskModeStatus(), KRPrinterInfo::kDiskModeOn);
    EXPECT_EQ(manager->selectedPrinterInfo()->selectedMediaType()->value(), 132);
}
