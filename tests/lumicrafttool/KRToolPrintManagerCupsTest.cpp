// The tool's print manager through the real printer manager and print run to the private CUPS
// server's photo printer: what the printer receives, drawn again by pdftoppm.

#include "BuildContentFolders.h"
#include "CupsFixture.h"
#include "FakeScreenGrabber.h"
#include "KRClipViewController.h"
#include "KRCustomIconButton.h"
#include "KRDropView.h"
#include "KRDropViewController.h"
#include "KRToolAppDelegate.h"
#include "KRToolWindow.h"
#include "KRAlertPresenter.h"
#include "KRPath.h"
#include "KRApplicationShell.h"
#include "KRApplicationShellStandIn.h"
#include "KRPrintAnalyticsRecorder.h"
#include "KRPrintIndicatorWindowController.h"
#include "KRToolPrintManager.h"
#include "KRToolPrinterManager.h"
#include "KRToolSettingManager.h"
#include "KRToolUtility.h"
#include "ManagerTestEnvironment.h"
#include "launch/ManagerPaper.h"
#include "ScriptedAlertPresenter.h"
#include "TestUserFolders.h"
#include "WaitFor.h"

#include <QDir>
#include <QMimeData>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

#include <cups/cups.h>

namespace {

using Items = KRToolPrintManager::SortedItems;

TEST(KRToolPrintManager, sortsPhotosAndDocumentsAndCountsTheProgressSteps)
{
    struct Case
    {
        QStringList paths;
        QStringList photos;
        QStringList documents;
        bool unsupported;
        int maximum;
    };
    const Case cases[] = {
        {{"a.jpg", "b.PDF", "c.png", "d.pdf", "e.TIFF"}, {"a.jpg", "c.png", "e.TIFF"}, {"b.PDF", "d.pdf"}, false, 7},
        {{"notes.txt", "a.jpeg", "noextension"}, {"a.jpeg"}, {}, true, 2},
        {{"notes.txt"}, {}, {}, true, 0},
    };
    for (const Case& test : cases) {
        const Items items = KRToolPrintManager::validateItems(test.paths);
        EXPECT_EQ(items.imageItems, test.photos);
        EXPECT_EQ(items.pdfItems, test.documents);
        EXPECT_EQ(items.includeUnsupportFile, test.unsupported);
        EXPECT_EQ(KRToolPrintManager::progressMaximum(items), test.maximum);
    }
}

// A photo of the size: blue, a red square in its upper-left corner, a green dot in its centre.
QString writePhoto(const QString& path, const QSize& size)
{
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    QPainter painter(&photo);
    const int side = std::min(size.width(), size.height()) / 5;
    painter.fillRect(0, 0, side, side, Qt::red);
    painter.fillRect(QRect(0, 0, side, side).translated(size.width() / 2 - side / 2, size.height() / 2 - side / 2), Qt::green);
    painter.end();
    photo.save(path, "JPG", 95);
    return path;
}

QString writeDocument(const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.fillRect(QRect(QPoint(0, 0), writer.pageLayout().paintRectPixels(72).size()), Qt::yellow);
    return path;
}

// Every job the CUPS server has taken for the queue, printed yet or not.
int jobsTaken(const QString& queue)
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    return std::max(count, 0);
}

bool near(const QColor& colour, Qt::GlobalColor expected)
{
    const QColor wanted(expected);
    return std::abs(colour.red() - wanted.red()) < 60 && std::abs(colour.green() - wanted.green()) < 60
        && std::abs(colour.blue() - wanted.blue()) < 60;
}

class KRToolPrintManagerCupsTest : public ManagerTestEnvironment
{
protected:
    static void SetUpTestSuite()
    {
        useBuildContentFolders();
        CupsFixture::shared();
    }
    void SetUp() override
    {
        ASSERT_TRUE(fixture().isRunning()) << fixture().errorString().toStdString();
        ManagerTestEnvironment::SetUp();
        KRApplicationShell::install(shell);
        KRAlertPresenter::install(alerts);
        KRPrintAnalytics::install(analytics);
        mFacade = SimulatedPrinters::facade(QStringLiteral(CAPSBRIDGE_LIBRARY));
        toolPrinters = std::make_unique<KRToolPrinterManager>(*mFacade);
        ASSERT_TRUE(toolPrinters->selectPrinterWithName(fixture().photoQueue(), false));
        KRPrinterServices::install(std::make_shared<ManagerPaper>(*toolPrinters));
        settings = std::make_unique<KRToolSettingManager>(*toolPrinters, folder.filePath("toolsetting.plist"),
                                                          LUMICRAFT_BINARY_DIR "/share/VARNEL/Lumicraft/Template/templates");
        printManager = std::make_unique<KRToolPrintManager>(*toolPrinters, *settings);
    }
    void TearDown() override
    {
        printManager.reset();
        settings.reset();
        KRPrinterServices::install(nullptr);
        toolPrinters.reset();
        KRPrintAnalytics::install(nullptr);
        KRAlertPresenter::install(nullptr);
        KRApplicationShell::install(nullptr);
        ManagerTestEnvironment::TearDown();
    }
    static const CupsFixture& fixture() { return CupsFixture::shared(); }

    // The first page of a received document at 36 dpi.
    QImage picture(const QString& pdf, const QString& name) const
    {
        const QString stem = folder.filePath(name);
        QProcess::execute("pdftoppm", {"-r", "36", "-f", "1", "-l", "1", "-singlefile", "-png", pdf, stem});
        QImage page(stem + ".png");
        page.save(QDir::temp().filePath("tool-print-" + name + ".png"));
        return page;
    }
    static QString mediaOf(const CupsFixture::JobAttributes& job)
    {
        const QString media = job.value("media-col");
        const qsizetype start = media.indexOf("media-size=");
        return media.mid(start, media.indexOf('}', start) - start + 1);
    }

    TestUserFolders userFolders;
    QTemporaryDir folder;
    std::shared_ptr<KRApplicationShellStandIn> shell = std::make_shared<KRApplicationShellStandIn>();
    std::shared_ptr<ScriptedAlertPresenter> alerts = std::make_shared<ScriptedAlertPresenter>();
    std::shared_ptr<KRPrintAnalyticsRecorder> analytics = std::make_shared<KRPrintAnalyticsRecorder>();
    std::unique_ptr<KRToolPrinterManager> toolPrinters;
    std::unique_ptr<KRToolSettingManager> settings;
    std::unique_ptr<KRToolPrintManager> printManager;

private:
    std::unique_ptr<QorManager> mFacade;
};

TEST_F(KRToolPrintManagerCupsTest, twoPhotosAndADocumentReachThePrinterAsThreeJobsLaidOutUpright)
{
    const QString queue = fixture().photoQueue();
    const QStringList files = {writePhoto(folder.filePath("tall.jpg"), {600, 900}),
                               writePhoto(folder.filePath("wide.jpg"), {900, 600}),
                               writeDocument(folder.filePath("document.pdf"))};
    const int before = fixture().completedJobs(queue).size();
    bool finished = false;
    printManager->printItemWithPaths(files, [&] { finished = true; });
    ASSERT_TRUE(printManager->isPrinting());
    ASSERT_TRUE(waitFor([&] { return finished; }, 120000));
    EXPECT_TRUE(printManager->progressWindow()->isCompleted());
    EXPECT_EQ(printManager->progressWindow()->value(), 5);
    EXPECT_TRUE(alerts->shown.isEmpty());
    EXPECT_TRUE(waitFor([&] { return !printManager->isPrinting(); }, 3000));

    const QList<CupsFixture::JobAttributes> jobs = fixture().waitForCompletedJobs(queue, before + 3);
    ASSERT_EQ(jobs.size(), before + 3);
    const QString photoPaper = mediaOf(jobs[before]);
    EXPECT_EQ(mediaOf(jobs[before + 1]), photoPaper);
    EXPECT_TRUE(mediaOf(jobs[before + 2]).contains("x-dimension=21000 y-dimension=29700")) << mediaOf(jobs[before + 2]).toStdString();
    ASSERT_EQ(analytics->prints.size(), 2);
    EXPECT_EQ(analytics->prints[0].customParams, QStringList{"Photo"});
    EXPECT_EQ(analytics->prints[0].attribute.printCount, 2u);
    EXPECT_EQ(analytics->prints[1].customParams, QStringList{"Document"});

    const QStringList received = fixture().receivedFiles(queue).mid(fixture().receivedFiles(queue).size() - 3);
    ASSERT_EQ(received.size(), 3);
    // The photo set prints landscape: the tall photo is turned onto the landscape page and the
    // page upright on the paper, so the photo stands upright with its red corner at the top left.
    // The wide photo lies along the landscape page, which turns a quarter turn clockwise onto the
    // paper: its red corner is at the top right. Both are filled and centred (the green dot).
    struct Expected
    {
        QString name;
        QPointF redCorner;  // fraction of the page
    };
    const Expected photos[] = {{"tall", {0.05, 0.05}}, {"wide", {0.95, 0.05}}};
    for (int i = 0; i < 2; ++i) {
        const QImage page = picture(received[i], photos[i].name);
        ASSERT_FALSE(page.isNull());
        SCOPED_TRACE(photos[i].name.toStdString());
        EXPECT_LT(page.width(), page.height());
        const auto at = [&](QPointF fraction) { return page.pixelColor(int(fraction.x() * page.width()), int(fraction.y() * page.height())); };
        EXPECT_TRUE(near(at(photos[i].redCorner), Qt::red)) << at(photos[i].redCorner).name().toStdString();
        EXPECT_TRUE(near(at({0.5, 0.5}), Qt::green));
        for (QPointF corner : {QPointF(0.05, 0.95), QPointF(1 - photos[i].redCorner.x(), 0.05)})
            EXPECT_TRUE(near(at(corner), Qt::blue)) << corner.x() << "," << corner.y();
    }
    const QImage document = picture(received[2], "document");
    EXPECT_TRUE(near(document.pixelColor(document.width() / 2, document.height() / 2), Qt::yellow));
}

TEST_F(KRToolPrintManagerCupsTest, aFailedGroupIsReportedAndEndsWithoutTheCompletionText)
{
    // An image that cannot be read stops the photos, those before it printed and none after it;
    // the documents of the set are not printed.
    QFile broken(folder.filePath("broken.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    const QString queue = fixture().photoQueue();
    const QString document = writeDocument(folder.filePath("document.pdf"));
    const QString good = writePhoto(folder.filePath("good.jpg"), {600, 400});
    struct Case
    {
        QStringList files;
        int printed;
    };
    const Case cases[] = {{{broken.fileName(), document}, 0}, {{good, broken.fileName(), good, document}, 1}};
    int alertsShown = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.files.size());
        const int before = jobsTaken(queue);
        bool finished = false;
        printManager->printItemWithPaths(test.files, [&] { finished = true; });
        ASSERT_TRUE(waitFor([&] { return finished; }, 120000));
        EXPECT_FALSE(printManager->progressWindow()->isCompleted());
        ++alertsShown;
        ASSERT_TRUE(waitFor([&] { return alerts->shown.size() == alertsShown; }));
        EXPECT_TRUE(waitFor([&] { return !printManager->isPrinting(); }, 3000));
        EXPECT_EQ(jobsTaken(queue), before + test.printed);
        EXPECT_TRUE(analytics->prints.isEmpty());
        EXPECT_TRUE(QDir(KRPath::imageCacheDirectory()).isEmpty());
    }

    // A set whose printer is gone: the no-printer alert, and a clip ends without completion too.
    KRToolSettingInfo clip = settings->clipSettingInfo();
    clip.printerInfo()->setQueueName(QStringLiteral("gone"));
    settings->setSettingInfo(KRToolSettingInfo::Group::Clip, clip);
    bool finished = false;
    printManager->printClipImageWithPath(writePhoto(folder.filePath("ClipImage1.png"), {300, 200}), 0, [&] { finished = true; });
    ASSERT_TRUE(waitFor([&] { return finished; }, 60000));
    EXPECT_FALSE(printManager->progressWindow()->isCompleted());
    EXPECT_TRUE(waitFor([&] { return alerts->shown.size() == alertsShown + 1; }, 3000));
    EXPECT_TRUE(analytics->prints.isEmpty());
}

TEST_F(KRToolPrintManagerCupsTest, photosDroppedOnTheToolsWindowAndAClipReachThePrinterWithTheCommandsOffMeanwhile)
{
    const QString queue = fixture().photoQueue();
    KRToolAppDelegate delegate(*printManager, *settings, *toolPrinters, nullptr, std::make_unique<FakeScreenGrabber>());
    delegate.applicationDidFinishLaunching(false);
    KRToolWindow& window = delegate.window();
    window.dropButton()->click();
    ASSERT_EQ(window.viewType(), KRToolWindow::ViewType::Drop);

    const int before = fixture().completedJobs(queue).size();
    QMimeData photos;
    photos.setUrls({QUrl::fromLocalFile(writePhoto(folder.filePath("one.jpg"), {600, 400})),
                    QUrl::fromLocalFile(writePhoto(folder.filePath("two.jpg"), {400, 600}))});
    KRDropView& dropView = *delegate.dropViewController().dropView();
    // A drag enters, then drops, as from a file manager.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &photos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dropView, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &photos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dropView, &drop);
    ASSERT_TRUE(drop.isAccepted());
    ASSERT_TRUE(printManager->isPrinting());
    EXPECT_FALSE(window.dropButton()->isEnabled());
    EXPECT_FALSE(window.settingButton()->isEnabled());
    // Another drag while the photos print is refused.
    EXPECT_FALSE(dropView.acceptsDrag(&photos));

    ASSERT_TRUE(waitFor([&] { return !printManager->isPrinting(); }, 120000));
    EXPECT_EQ(fixture().waitForCompletedJobs(queue, before + 2).size(), before + 2);
    EXPECT_TRUE(window.dropButton()->isEnabled());
    EXPECT_TRUE(alerts->shown.isEmpty());

    // A clip with the Clip set printing it: one more job, its file in the private clip folder.
    KRToolSettingInfo clip = settings->clipSettingInfo();
    clip.setIsEditLumicraft(false);
    settings->setSettingInfo(KRToolSettingInfo::Group::Clip, clip);
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    delegate.didClipImage(KRClipViewController::encodePNG(picture), 0);
    EXPECT_TRUE(QFile::exists(QDir(KRToolUtility::clipFolder()).filePath("ClipImage1.png")));
    ASSERT_TRUE(waitFor([&] { return !printManager->isPrinting(); }, 120000));
    EXPECT_EQ(fixture().waitForCompletedJobs(queue, before + 3).size(), before + 3);
    EXPECT_TRUE(delegate.clipViewController().rangeButton()->isEnabled());
}

}  // namespace
