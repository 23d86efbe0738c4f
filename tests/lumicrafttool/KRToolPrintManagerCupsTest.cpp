// The tool's print manager through the real printer manager and print run to the private CUPS
// server's photo printer: what the printer receives, drawn again by pdftoppm.

#include "EnvironmentScope.h"
#include "FakeScreenGrabber.h"
#include "FullFileSystem.h"
#include "KRClipViewController.h"
#include "KRCustomIconButton.h"
#include "KRDropView.h"
#include "KRDropViewController.h"
#include "KRToolAppDelegate.h"
#include "KRToolMenuBar.h"
#include "KRPrintIndicatorWindow.h"
#include "KRButton.h"
#include "KRToolWindow.h"
#include "KRLocalization.h"
#include "KRPath.h"
#include "KRApplicationShell.h"
#include "KRApplicationShellStandIn.h"
#include "KRPrintIndicatorWindowController.h"
#include "KRToolSettingCheckBoxItemViewController.h"
#include "KRToolSettingPopupItemViewController.h"
#include "KRToolSettingViewController.h"
#include "KRToolSettingWindowController.h"
#include "KRUnits.h"
#include "KRToolUtility.h"
#include "PrintedSheet.h"
#include "ScriptedAlertPresenter.h"
#include "SimulatedPrinters.h"
#include "ToolPrintEnvironment.h"
#include "WaitFor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Items = KRToolPrintManager::SortedItems;
using Item = KRToolSettingItemViewController::Item;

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

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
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

bool near(const QColor& colour, Qt::GlobalColor expected)
{
    const QColor wanted(expected);
    return std::abs(colour.red() - wanted.red()) < 60 && std::abs(colour.green() - wanted.green()) < 60
        && std::abs(colour.blue() - wanted.blue()) < 60;
}

class KRToolPrintManagerCupsTest : public ToolPrintEnvironment
{
protected:
    void SetUp() override
    {
        ToolPrintEnvironment::SetUp();
        KRApplicationShell::install(shell);
        KRAlertPresenter::install(alerts);
        startTool(fixture().photoQueue());
    }

    // The first page of a received document at 36 dpi.
    QImage picture(const QString& pdf, const QString& name) const
    {
        const QString stem = folder.filePath(name);
        QProcess::execute("pdftoppm", {"-r", "36", "-f", "1", "-l", "1", "-singlefile", "-png", pdf, stem});
        QImage page(stem + ".png");
        page.save(QDir::temp().filePath("tool-print-" + name + ".png"));
        return page;
    }
    // Prints a wide photo with the Photo set on the photo printer (through queue) and measures the
    // page it received against the printable area that the queue's PPD gives the size (the whole
    // sheet when borderless), each side within a point. Points from the sheet's top left.
    void expectPhotoOnPrintableArea(const QString& queue, const QString& ppdSize, bool borderless)
    {
        const QString printer = fixture().photoQueue();
        const int before = fixture().completedJobs(printer).size();
        bool finished = false;
        printManager->printItemWithPaths({writePhoto(folder.filePath("margins.jpg"), {900, 600})}, [&] { finished = true; });
        ASSERT_TRUE(waitFor([&] { return finished; }, 120000));
        ASSERT_EQ(fixture().waitForCompletedJobs(printer, before + 1).size(), before + 1);
        // Read to half a point; the printer's margins are whole 1/360 inches, its edges drawn soft.
        constexpr double dotsPerInch = 144;
        constexpr double tolerance = 1;
        const QString stem = folder.filePath(QStringLiteral("measured"));
        QProcess::execute(
            "pdftoppm",
            {"-r", QString::number(dotsPerInch), "-singlefile", "-png", fixture().receivedFiles(printer).last(), stem});
        const QImage page(stem + ".png");
        ASSERT_FALSE(page.isNull());
        QSizeF sheet;
        QRectF printable = PrintedSheet::imageableArea(fixture().ppdPath(queue), ppdSize, &sheet);
        ASSERT_FALSE(printable.isEmpty());
        if (borderless)
            printable = QRectF(QPointF(0, 0), sheet);
        const QRectF drawn = PrintedSheet::inkedBounds(page, dotsPerInch);
        std::cout << queue.toStdString() << " " << ppdSize.toStdString() << ": drawn " << drawn.left() << "," << drawn.top()
                  << " - " << drawn.right() << "," << drawn.bottom() << " pt; printable " << printable.left() << ","
                  << printable.top() << " - " << printable.right() << "," << printable.bottom() << " pt\n";
        EXPECT_NEAR(drawn.left(), printable.left(), tolerance);
        EXPECT_NEAR(drawn.top(), printable.top(), tolerance);
        EXPECT_NEAR(drawn.right(), printable.right(), tolerance);
        EXPECT_NEAR(drawn.bottom(), printable.bottom(), tolerance);
        ASSERT_TRUE(waitFor([&] { return !printManager->isPrinting(); }, 3000));
    }
    static QString mediaOf(const CupsFixture::JobAttributes& job)
    {
        const QString media = job.value("media-col");
        const qsizetype start = media.indexOf("media-size=");
        return media.mid(start, media.indexOf('}', start) - start + 1);
    }

    std::shared_ptr<KRApplicationShellStandIn> shell = std::make_shared<KRApplicationShellStandIn>();
    std::shared_ptr<ScriptedAlertPresenter> alerts = std::make_shared<ScriptedAlertPresenter>();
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

TEST_F(KRToolPrintManagerCupsTest, aBatchPrintsEveryPrintableFileAndNamesTheOthersInOneAlert)
{
    const QString queue = fixture().photoQueue();
    // A photo cut off half-way, a pipe named as a photo and a link to it named as a document (either
    // would block an open for ever), a folder named as a photo and a text file, among good files.
    const QString truncated = writePhoto(folder.filePath("truncated.jpg"), {600, 400});
    QFile cut(truncated);
    ASSERT_TRUE(cut.resize(cut.size() / 2));
    // A photo and a document the user may not read, which are no damaged files either. The superuser
    // reads any file he owns: for him, a link to a system setting that takes writes only.
    const auto unreadable = [](const QString& path) {
        if (::geteuid() == 0) {
            EXPECT_TRUE(QFile::link(QStringLiteral("/proc/sys/vm/drop_caches"), path));
        } else {
            writeFile(path, "locked");
            EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
        }
        return path;
    };
    const QString fifo = folder.filePath("fifo.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString linkedFifo = folder.filePath("linked.pdf");
    ASSERT_TRUE(QFile::link(fifo, linkedFifo));
    const QString album = folder.filePath("album.jpg");
    ASSERT_TRUE(QDir(folder.path()).mkdir("album.jpg"));
    const QString notes = folder.filePath("notes.txt");
    writeFile(notes, "notes");
    const QStringList files = {writePhoto(folder.filePath("first.jpg"), {600, 400}),
                               truncated,
                               fifo,
                               album,
                               unreadable(folder.filePath("locked.jpg")),
                               linkedFifo,
                               notes,
                               writePhoto(folder.filePath("second.jpg"), {400, 600}),
                               writeDocument(folder.filePath("document.pdf")),
                               unreadable(folder.filePath("locked.pdf"))};
    const int before = fixture().completedJobs(queue).size();
    bool finished = false;
    printManager->printItemWithPaths(files, [&] { finished = true; });
    ASSERT_TRUE(waitFor([&] { return finished; }, 120000));
    EXPECT_FALSE(printManager->progressWindow()->isCompleted());
    EXPECT_EQ(printManager->progressWindow()->value(), 11);

    // One alert, each file left out by name with its reason.
    ASSERT_TRUE(waitFor([&] { return !alerts->shown.isEmpty(); }));
    EXPECT_TRUE(waitFor([&] { return !printManager->isPrinting(); }, 3000));
    ASSERT_EQ(alerts->shown.size(), 1);
    EXPECT_EQ(alerts->shown[0].messageText, KRLocalizedString("tool_files_not_printed"));
    const QStringList lines = alerts->shown[0].informativeText.split('\n');
    const auto line = [](const char* name, const char* reason) {
        return KRLocalizedString("tool_file_reason_line").arg(name, KRLocalizedString(reason));
    };
    EXPECT_EQ(lines,
              QStringList({line("notes.txt", "tool_file_unsupported"), line("truncated.jpg", "tool_file_picture_unreadable"),
                           line("fifo.jpg", "tool_file_not_regular"), line("album.jpg", "tool_file_folder"),
                           line("locked.jpg", "tool_file_unreadable"), line("linked.pdf", "tool_file_not_regular"),
                           line("locked.pdf", "tool_file_unreadable")}));

    // The two photos and the document reached the printer, drawn whole.
    const QList<CupsFixture::JobAttributes> jobs = fixture().waitForCompletedJobs(queue, before + 3);
    ASSERT_EQ(jobs.size(), before + 3);
    EXPECT_EQ(jobsTaken(queue), jobs.size());
    const QStringList received = fixture().receivedFiles(queue).mid(fixture().receivedFiles(queue).size() - 3);
    ASSERT_EQ(received.size(), 3);
    for (int i = 0; i < 2; ++i) {
        const QImage page = picture(received[i], QStringLiteral("batch%1").arg(i));
        ASSERT_FALSE(page.isNull());
        EXPECT_TRUE(near(page.pixelColor(page.width() / 2, page.height() / 2), Qt::green)) << i;
    }
    const QImage document = picture(received[2], "batchdocument");
    EXPECT_TRUE(near(document.pixelColor(document.width() / 2, document.height() / 2), Qt::yellow));
    ASSERT_EQ(analytics->prints.size(), 2);
    EXPECT_EQ(analytics->prints[0].customParams, QStringList{"Photo"});
    EXPECT_EQ(analytics->prints[0].attribute.printCount, 2u);
    EXPECT_EQ(analytics->prints[1].attribute.printCount, 1u);
    EXPECT_TRUE(QDir(KRPath::imageCacheDirectory()).isEmpty());
}

// Chooses the pop-up entry with the title, as the user does.
void choose(KRToolSettingViewController& tab, int item, const QString& title)
{
    QComboBox* popup = tab.popupRow(item)->popupButton();
    const int index = popup->findText(title);
    ASSERT_GE(index, 0) << title.toStdString();
    popup->setCurrentIndex(index);
    emit popup->activated(index);
}

QStringList entries(const QComboBox& popup)
{
    QStringList titles;
    for (int i = 0; i < popup.count(); ++i)
        titles << popup.itemText(i);
    return titles;
}

TEST_F(KRToolPrintManagerCupsTest, aSetWhosePrinterVanishedIsShownAndNamedAsSuchAlsoAfterARestart)
{
    const QString gone = QStringLiteral("Varnel_ToolGone");
    const QString goneName = QStringLiteral("Tool gone printer");
    const QString photoQueue = fixture().photoQueue();
    // A set of its own: 2L paper, not the default L. Choosing another printer keeps what that printer
    // offers too.
    auto photoTab = std::make_unique<KRToolSettingViewController>(KRToolSettingInfo::Group::Photo, *settings, *toolPrinters);
    choose(*photoTab, Item::PaperSize, "2L (5 x 7 in)");
    QComboBox* printerPopup = photoTab->popupRow(Item::Printer)->popupButton();
    const QString photoName = printerPopup->currentText();
    const QStringList present = entries(*printerPopup);
    // Made whole at once from the photo queue's PPD, so it is listed at once.
    ASSERT_EQ(QProcess::execute("lpadmin",
                                {"-p", gone, "-E", "-v", fixture().printerUri(photoQueue), "-P", fixture().ppdPath(photoQueue),
                                 "-D", goneName}),
              0);
    toolPrinters->updateSelectablePrinterList();
    photoTab->updateControls();
    // "<queue>: <paper>, <media>, margins <on|off>"
    const auto chosen = [&](const QString& queue) {
        const auto& printer = settings->photoSettingInfo().printerInfo();
        EXPECT_EQ(printer->queueName(), queue);
        return QStringLiteral("%1, %2, margins %3")
            .arg(printer->selectedPaperSize()->displayName(), printer->selectedMediaType()->displayName(),
                 printer->isMarginExists() ? "on" : "off")
            .toStdString();
    };
    const std::string photoChoice = chosen(photoQueue);
    EXPECT_TRUE(photoChoice.starts_with("2L (5 x 7 in), ")) << photoChoice;
    choose(*photoTab, Item::Printer, goneName);
    EXPECT_EQ(chosen(gone), photoChoice);
    ASSERT_EQ(QProcess::execute("lpadmin", {"-x", gone}), 0);
    toolPrinters->updateSelectablePrinterList();

    // Printing names the set without a printer; the documents print with their own set.
    const int before = jobsTaken(photoQueue);
    bool finished = false;
    printManager->printItemWithPaths(
        {writePhoto(folder.filePath("photo.jpg"), {600, 400}), writeDocument(folder.filePath("document.pdf"))},
        [&] { finished = true; });
    ASSERT_TRUE(waitFor([&] { return finished; }, 120000));
    ASSERT_TRUE(waitFor([&] { return !alerts->shown.isEmpty(); }));
    EXPECT_TRUE(waitFor([&] { return !printManager->isPrinting(); }, 3000));
    ASSERT_EQ(alerts->shown.size(), 1);
    EXPECT_EQ(alerts->shown[0].messageText,
              KRLocalizedString("tool_set_printer_missing").arg(KRLocalizedString("SettingTabLabel_Photo"), goneName, "1"));
    EXPECT_TRUE(alerts->shown[0].informativeText.trimmed().isEmpty());
    EXPECT_EQ(fixture().waitForCompletedJobs(photoQueue, before + 1).size(), before + 1);
    EXPECT_EQ(jobsTaken(photoQueue), before + 1);

    // The tab and, after a restart, a new one show the missing printer in an enabled pop-up
    // listing the present printers.
    const QString missing = KRLocalizedString("tool_printer_missing_item").arg(goneName);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        if (start == 1) {
            photoTab.reset();
            printManager.reset();
            settings
                = std::make_unique<KRToolSettingManager>(*toolPrinters, folder.filePath("toolsetting.plist"),
                                                         LUMICRAFT_BINARY_DIR "/share/VARNEL/Lumicraft/Template/templates");
            printManager = std::make_unique<KRToolPrintManager>(*toolPrinters, *settings);
            photoTab = std::make_unique<KRToolSettingViewController>(KRToolSettingInfo::Group::Photo, *settings, *toolPrinters);
        } else {
            photoTab->reloadSetting();
        }
        printerPopup = photoTab->popupRow(Item::Printer)->popupButton();
        EXPECT_TRUE(printerPopup->isEnabled());
        EXPECT_EQ(printerPopup->currentText(), missing);
        EXPECT_EQ(entries(*printerPopup).join(", ").toStdString(), (present + QStringList{missing}).join(", ").toStdString());
    }

    // A clip with a set whose printer is gone names its set too.
    KRToolSettingInfo clip = settings->clipSettingInfo();
    clip.printerInfo()->setQueueName(gone);
    clip.printerInfo()->setDisplayName(goneName);
    settings->setSettingInfo(KRToolSettingInfo::Group::Clip, clip);
    finished = false;
    printManager->printClipImageWithPath(writePhoto(folder.filePath("ClipImage1.png"), {300, 200}), KRClipType::area,
                                         [&] { finished = true; });
    ASSERT_TRUE(waitFor([&] { return finished; }, 60000));
    EXPECT_FALSE(printManager->progressWindow()->isCompleted());
    ASSERT_TRUE(waitFor([&] { return alerts->shown.size() == 2; }));
    EXPECT_EQ(alerts->shown[1].messageText, KRLocalizedString("tool_clip_printer_missing").arg(goneName));

    // Choosing a present printer again brings back the set's values.
    choose(*photoTab, Item::Printer, photoName);
    EXPECT_EQ(chosen(photoQueue), photoChoice);
    EXPECT_EQ(printerPopup->currentText(), photoName);
    EXPECT_EQ(entries(*printerPopup).join(", ").toStdString(), present.join(", ").toStdString());
    EXPECT_EQ(jobsTaken(photoQueue), before + 1);
}

// A queue removed while the tool waits, with no print since: the settings window opened from the
// tool's button shows it as not available at once.
TEST_F(KRToolPrintManagerCupsTest, theSettingsWindowShowsAQueueRemovedSinceTheToolStartedAsNotAvailable)
{
    const QString gone = QStringLiteral("Varnel_ToolRemovedIdle");
    const QString goneName = QStringLiteral("Idle removed printer");
    ASSERT_EQ(QProcess::execute("lpadmin",
                                {"-p", gone, "-E", "-v", fixture().printerUri(fixture().photoQueue()), "-P",
                                 fixture().ppdPath(fixture().photoQueue()), "-D", goneName}),
              0);
    toolPrinters->updateSelectablePrinterList();
    {
        KRToolSettingViewController photoTab(KRToolSettingInfo::Group::Photo, *settings, *toolPrinters);
        choose(photoTab, Item::Printer, goneName);
    }
    KRToolAppDelegate tool(*printManager, *settings, *toolPrinters, nullptr, std::make_unique<FakeScreenGrabber>());
    tool.applicationDidFinishLaunching(false);
    ASSERT_EQ(QProcess::execute("lpadmin", {"-x", gone}), 0);

    QString shown;
    QTimer::singleShot(0, [&] {
        KRToolSettingWindowController& window = tool.settingWindowController();
        shown = window.settingViewController(KRToolSettingInfo::Group::Photo)
                    ->popupRow(Item::Printer)
                    ->popupButton()
                    ->currentText();
        window.reject();
    });
    tool.window().settingButton()->click();
    EXPECT_EQ(shown, KRLocalizedString("tool_printer_missing_item").arg(goneName));
}

TEST_F(KRToolPrintManagerCupsTest, thePhotoTabOffersTheClipDesignsPhotoPapersAndLCanBeChosenAgain)
{
    EXPECT_EQ(settings->supportPaperSizes(), QStringList({"LB", "2L", "KG", "HG", "A5", "A4", "LT"}));
    KRToolSettingViewController photoTab(KRToolSettingInfo::Group::Photo, *settings, *toolPrinters);
    QComboBox* sizes = photoTab.popupRow(Item::PaperSize)->popupButton();
    const QStringList offered = entries(*sizes);
    EXPECT_EQ(offered.join(", ").toStdString(),
              "L (3.5 x 5 in), 2L (5 x 7 in), KG (4 x 6 in), Postcard (100 x 148 mm), A5, A4, Letter");
    const QString l = sizes->currentText();
    EXPECT_EQ(l, offered.first());
    for (const QString& size : {QStringLiteral("Letter"), l}) {
        choose(photoTab, Item::PaperSize, size);
        EXPECT_EQ(sizes->currentText(), size);
        EXPECT_EQ(entries(*sizes), offered);
    }
    EXPECT_EQ(settings->photoSettingInfo().printerInfo()->selectedPaperSize()->value(), toolPrinters->paperSizeIDWithSN("LB"));
}

TEST_F(KRToolPrintManagerCupsTest, withMarginsThePhotoStaysInThePrintableAreaAndBorderlessReachesEveryEdge)
{
    const QString queue = fixture().photoQueue();
    KRToolSettingViewController photoTab(KRToolSettingInfo::Group::Photo, *settings, *toolPrinters);
    choose(photoTab, Item::PaperSize, "A4");
    QCheckBox* borderless = photoTab.checkBoxRow(Item::NoMargin)->checkBox();
    for (const bool withMargins : {true, false}) {
        SCOPED_TRACE(withMargins);
        if (borderless->isChecked() == withMargins)
            borderless->click();
        ASSERT_EQ(settings->photoSettingInfo().printerInfo()->isMarginExists(), withMargins);
        expectPhotoOnPrintableArea(queue, withMargins ? QStringLiteral("A4") : QStringLiteral("A4.Borderless"), !withMargins);
    }
    EXPECT_TRUE(alerts->shown.isEmpty());
}

// A driverless printer whose PPD gives each side of every paper a margin of its own: the photo with margins
// fills the printable area it gives, on the landscape page of the Photo set and on a portrait one.
TEST_F(KRToolPrintManagerCupsTest, withMarginsThatDifferPerSideThePhotoFillsThePrintableAreaThePrinterGives)
{
    struct Case
    {
        QMarginsF margins;  // left, top, right, bottom, mm
        KROrientation orientation;
    };
    const Case cases[] = {
        {{3.40, 6.35, 3.40, 6.35}, KROrientation::landscape},
        {{3.0, 5.0, 8.0, 11.0}, KROrientation::landscape},
        {{3.0, 5.0, 8.0, 11.0}, KROrientation::portrait},
    };
    int number = 0;
    for (const Case& test : cases) {
        ++number;
        SCOPED_TRACE(number);
        const QString queue = QStringLiteral("Varnel_PerSide%1").arg(number);
        const QString name = QStringLiteral("Per side %1").arg(number);
        const QString ppd = folder.filePath(queue + ".ppd");
        writeFile(ppd, PrintedSheet::ppdWithMargins(fixture().ppdPath(fixture().photoQueue()), test.margins));
        ASSERT_EQ(
            QProcess::execute("lpadmin",
                              {"-p", queue, "-E", "-v", fixture().printerUri(fixture().photoQueue()), "-P", ppd, "-D", name}),
            0);
        toolPrinters->updateSelectablePrinterList();
        KRToolSettingViewController photoTab(KRToolSettingInfo::Group::Photo, *settings, *toolPrinters);
        choose(photoTab, Item::Printer, name);
        choose(photoTab, Item::PaperSize, "A4");
        QCheckBox* borderless = photoTab.checkBoxRow(Item::NoMargin)->checkBox();
        if (borderless->isChecked())
            borderless->click();
        KRToolSettingInfo photo = settings->photoSettingInfo();
        ASSERT_EQ(photo.printerInfo()->queueName(), queue);
        ASSERT_TRUE(photo.printerInfo()->isMarginExists());
        photo.printerInfo()->setSelectedOrientaion(test.orientation);
        settings->setSettingInfo(KRToolSettingInfo::Group::Photo, photo);
        expectPhotoOnPrintableArea(queue, QStringLiteral("A4"), false);
        EXPECT_EQ(QProcess::execute("lpadmin", {"-x", queue}), 0);
    }
    EXPECT_TRUE(alerts->shown.isEmpty());
}

// A whole-screen clip printed with the Clip set is fitted to the printable area of A4 with margins,
// or to the whole sheet borderless: its ink reaches that area's sides along one axis, centred along
// the other. Read at 300 dpi.
TEST_F(KRToolPrintManagerCupsTest, aClipFittedToThePaperReachesThePrintableAreasSides)
{
    struct Case
    {
        QString queue;
        bool borderless;
        QSize screen;
    };
    const Case cases[] = {
        {fixture().plainQueue(), false, {1280, 800}},
        {fixture().photoQueue(), true, {1280, 800}},
        {fixture().photoQueue(), false, {1000, 1280}},
    };
    KRToolSettingInfo handsNothingOver = settings->clipSettingInfo();
    handsNothingOver.setIsEditLumicraft(false);
    settings->setSettingInfo(KRToolSettingInfo::Group::Clip, handsNothingOver);
    constexpr double dotsPerInch = 300;
    constexpr double tolerance = 0.1 * KRUnits::pointsPerMillimetre;
    const auto millimetres = [](double points) { return points / KRUnits::pointsPerMillimetre; };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.queue.toStdString() + (test.borderless ? " borderless" : " with margins"));
        QString name;
        for (const auto& printer : toolPrinters->selectablePrinterList())
            name = printer->queueName() == test.queue ? printer->displayName().value_or(test.queue) : name;
        {
            KRToolSettingViewController clipTab(KRToolSettingInfo::Group::Clip, *settings, *toolPrinters);
            choose(clipTab, Item::Printer, name);
            choose(clipTab, Item::PaperSize, "A4");
            QCheckBox* borderless = clipTab.checkBoxRow(Item::NoMargin)->checkBox();
            if (borderless->isChecked() != test.borderless)
                borderless->click();
        }
        ASSERT_EQ(settings->clipSettingInfo().printerInfo()->isMarginExists(), !test.borderless);
        QImage screen(test.screen, QImage::Format_RGB32);
        screen.fill(Qt::darkBlue);
        const QString clip = folder.filePath(QStringLiteral("ClipImage1.png"));
        ASSERT_TRUE(screen.save(clip));
        const qsizetype before = fixture().receivedFiles(test.queue).size();
        bool finished = false;
        printManager->printClipImageWithPath(clip, KRClipType::wholeScreen, [&] { finished = true; });
        ASSERT_TRUE(waitFor([&] { return finished; }, -1));
        const QList<CupsFixture::Print> prints = fixture().waitForPrints(test.queue, before, 1);
        ASSERT_EQ(prints.size(), 1);
        const QImage page = PrintedSheet::renderedPage(prints[0].document, 1, dotsPerInch);
        ASSERT_FALSE(page.isNull());
        QSizeF sheet;
        QRectF printable = PrintedSheet::imageableArea(
            fixture().ppdPath(test.queue), test.borderless ? QStringLiteral("A4.Borderless") : QStringLiteral("A4"), &sheet);
        ASSERT_FALSE(printable.isEmpty());
        if (test.borderless)
            printable = QRectF(QPointF(0, 0), sheet);
        const QRectF drawn = PrintedSheet::inkedBounds(page, dotsPerInch);
        std::cout << test.queue.toStdString() << (test.borderless ? " borderless" : " with margins") << ", clip "
                  << test.screen.width() << " x " << test.screen.height() << ": ink from the sheet's edges L "
                  << millimetres(drawn.left()) << " T " << millimetres(drawn.top()) << " R "
                  << millimetres(sheet.width() - drawn.right()) << " B " << millimetres(sheet.height() - drawn.bottom())
                  << " mm; printable L " << millimetres(printable.left()) << " T " << millimetres(printable.top()) << " R "
                  << millimetres(sheet.width() - printable.right()) << " B " << millimetres(sheet.height() - printable.bottom())
                  << " mm\n";
        EXPECT_TRUE(printable.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(drawn));
        const bool across = std::abs(drawn.left() - printable.left()) <= tolerance
            && std::abs(drawn.right() - printable.right()) <= tolerance;
        const bool upAndDown = std::abs(drawn.top() - printable.top()) <= tolerance
            && std::abs(drawn.bottom() - printable.bottom()) <= tolerance;
        EXPECT_TRUE(across || upAndDown) << "the clip stops short of the printable area";
        EXPECT_NEAR(drawn.center().x(), printable.center().x(), tolerance);
        EXPECT_NEAR(drawn.center().y(), printable.center().y(), tolerance);
        ASSERT_TRUE(waitFor([&] { return !printManager->isPrinting(); }, -1));
    }
    EXPECT_TRUE(alerts->shown.isEmpty());
}

TEST_F(KRToolPrintManagerCupsTest, photosDroppedOnTheToolsWindowAndAClipReachThePrinterWithTheCommandsOffMeanwhile)
{
    const QString queue = fixture().photoQueue();
    KRToolAppDelegate delegate(*printManager, *settings, *toolPrinters, nullptr, std::make_unique<FakeScreenGrabber>());
    delegate.applicationDidFinishLaunching(false);
    KRToolWindow& window = delegate.window();
    window.dropButton()->click();
    ASSERT_EQ(window.viewType(), KRToolWindow::ViewType::Drop);

    // Counted by the server's own jobs: one per file the tool sent.
    const qsizetype before = completedJobTitles(queue).size();
    const auto sentSince = [&](qsizetype count) {
        EXPECT_TRUE(waitFor([&] { return completedJobTitles(queue).size() >= before + count; }, -1));
        return completedJobTitles(queue).mid(before);
    };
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
    EXPECT_EQ(sentSince(2), QStringList({"one.jpg", "two.jpg"}));
    EXPECT_TRUE(window.dropButton()->isEnabled());
    EXPECT_TRUE(alerts->shown.isEmpty());

    // A clip with the Clip set printing it: one more job, its file in the private clip folder.
    KRToolSettingInfo clip = settings->clipSettingInfo();
    clip.setIsEditLumicraft(false);
    settings->setSettingInfo(KRToolSettingInfo::Group::Clip, clip);
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    delegate.didClipImage(KRClipViewController::encodePNG(picture), KRClipType::area);
    EXPECT_TRUE(QFile::exists(QDir(KRToolUtility::clipFolder()).filePath("ClipImage1.png")));
    ASSERT_TRUE(waitFor([&] { return !printManager->isPrinting(); }, 120000));
    EXPECT_EQ(sentSince(3), QStringList({"one.jpg", "two.jpg", "ClipImage1.png"}));
    EXPECT_TRUE(delegate.clipViewController().rangeButton()->isEnabled());
}

// A batch stopped while its pages go out, as a user stops it from the progress window or by quitting:
// the page being sent reaches the printer, nothing after it is sent, and nothing is told as failed.
// Quitting closes the tool's window once that page is through.
TEST_F(KRToolPrintManagerCupsTest, aBatchCancelledOrQuitSendsNothingAfterThePageBeingSent)
{
    const QString queue = fixture().photoQueue();
    const auto progress = [this] { return printManager->progressWindow()->window(); };
    struct Way
    {
        const char* name;
        std::function<void(KRToolAppDelegate&)> stop;
        bool quits;
    };
    const Way ways[] = {
        {"the Cancel button", [&](KRToolAppDelegate&) { progress()->cancelButton()->click(); }, false},
        {"Escape",
         [&](KRToolAppDelegate&) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(progress()->window(), &escape);
         },
         false},
        {"closing the progress window", [&](KRToolAppDelegate&) { progress()->window()->close(); }, false},
        {"Quit", [](KRToolAppDelegate& tool) { tool.window().menuBar()->quitItem()->trigger(); }, true},
        {"closing the tool's window", [](KRToolAppDelegate& tool) { tool.window().close(); }, true},
    };
    QStringList photos;
    for (int i = 0; i < 8; ++i)
        photos << writePhoto(folder.filePath(QStringLiteral("batch%1.jpg").arg(i)), {600, 400});
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        KRToolAppDelegate tool(*printManager, *settings, *toolPrinters, nullptr, std::make_unique<FakeScreenGrabber>());
        tool.applicationDidFinishLaunching(false);
        const int takenBefore = jobsTaken(queue);
        const qsizetype receivedBefore = fixture().receivedFiles(queue).size();
        tool.openFiles(photos);
        ASSERT_TRUE(printManager->isJobSetRunning());
        ASSERT_TRUE(waitFor([&] { return jobsTaken(queue) > takenBefore; }, 120000)) << "no page went out";
        way.stop(tool);
        const int takenAtStop = jobsTaken(queue);
        ASSERT_TRUE(waitFor([&] { return !printManager->isJobSetRunning(); }, 120000));
        EXPECT_FALSE(printManager->progressWindow()->isCompleted());
        EXPECT_FALSE(progress()->window()->isVisible());
        EXPECT_EQ(tool.window().isVisible(), !way.quits);
        EXPECT_TRUE(tool.window().dropButton()->isEnabled());
        // Quitting said what it waited for: the photo whose turn it was (heard before the set ended).
        QLabel* quitting = tool.window().quittingMessage();
        EXPECT_EQ(quitting->isVisibleTo(&tool.window()), way.quits);
        if (way.quits) {
            const QStringList around = KRLocalizedString("tool_quitting_after_file").split("%1");
            ASSERT_EQ(around.size(), 2);
            const QRegularExpression waitsForAPhoto(QRegularExpression::anchoredPattern(
                QRegularExpression::escape(around[0]) + "batch[0-7]\\.jpg" + QRegularExpression::escape(around[1])));
            EXPECT_TRUE(waitsForAPhoto.match(quitting->text()).hasMatch()) << quitting->text().toStdString();
        }
        const int sent = jobsTaken(queue) - takenBefore;
        std::cout << way.name << ": " << sent << " of " << photos.size() << " photos sent\n";
        EXPECT_LE(jobsTaken(queue), takenAtStop + 1);
        EXPECT_LT(sent, photos.size());
        // What was sent reaches the printer, and nothing more comes.
        EXPECT_TRUE(waitFor([&] { return fixture().receivedFiles(queue).size() >= receivedBefore + sent; }, 120000));
        EXPECT_EQ(fixture().receivedFiles(queue).size(), receivedBefore + sent);
        ASSERT_TRUE(waitFor([&] { return !printManager->isPrinting(); }, 3000));
        EXPECT_EQ(jobsTaken(queue), takenBefore + sent);
    }
    EXPECT_TRUE(alerts->shown.isEmpty());
}

}  // namespace

namespace {

// The first change in the settings window after the tool's start, on the Photo set the start made
// (L, borderless, photo paper): turning borderless off keeps the set's paper, media and quality and
// its lists, in the window, in the file and in the next print.
TEST_F(KRToolPrintManagerCupsTest, theFirstChangeInTheSettingsWindowAfterAStartKeepsTheSetsChoices)
{
    const KRToolSettingInfo before = settings->photoSettingInfo();
    ASSERT_FALSE(before.printerInfo()->isMarginExists());
    const QString paper = before.printerInfo()->selectedPaperSize()->displayName();
    const QString media = before.printerInfo()->selectedMediaType()->displayName();
    const QString quality = before.printerInfo()->selectedPrintQuality()->displayName();
    KRToolAppDelegate tool(*printManager, *settings, *toolPrinters, nullptr, std::make_unique<FakeScreenGrabber>());
    tool.applicationDidFinishLaunching(false);
    struct Shown
    {
        QString paper, media, quality;
        bool borderlessEnabled = false, mediaEnabled = false;
    } shown;
    QTimer::singleShot(0, [&] {
        KRToolSettingWindowController& window = tool.settingWindowController();
        KRToolSettingViewController& photo = *window.settingViewController(KRToolSettingInfo::Group::Photo);
        photo.checkBoxRow(Item::NoMargin)->checkBox()->click();
        shown = {photo.popupRow(Item::PaperSize)->popupButton()->currentText(),
                 photo.popupRow(Item::PaperType)->popupButton()->currentText(),
                 photo.popupRow(Item::Quality)->popupButton()->currentText(),
                 photo.checkBoxRow(Item::NoMargin)->checkBox()->isEnabled(),
                 photo.popupRow(Item::PaperType)->popupButton()->isEnabled()};
        window.reject();
    });
    tool.window().settingButton()->click();
    EXPECT_EQ(shown.paper, paper);
    EXPECT_EQ(shown.media, media);
    EXPECT_EQ(shown.quality, quality);
    EXPECT_TRUE(shown.borderlessEnabled);
    EXPECT_TRUE(shown.mediaEnabled);
    const KRToolSettingInfo after = settings->photoSettingInfo();
    EXPECT_TRUE(after.printerInfo()->isMarginExists());
    EXPECT_TRUE(after.printerInfo()->isMarginSelectable());
    EXPECT_FALSE(after.printerInfo()->mediaTypes().value_or(QList<QorSettingData>()).isEmpty());
}

}  // namespace

namespace {

// What the Photo tab of the settings window, opened from the tool's button, shows of the paper.
struct PaperShown
{
    QString paper;
    QStringList papers;
    bool borderless = false;
    QString notice;  // empty while hidden
};

PaperShown photoTabOpenedFromTheButton(KRToolAppDelegate& tool)
{
    PaperShown shown;
    QTimer::singleShot(0, [&] {
        KRToolSettingWindowController& window = tool.settingWindowController();
        const KRToolSettingViewController& photo = *window.settingViewController(KRToolSettingInfo::Group::Photo);
        const QComboBox* sizes = photo.popupRow(Item::PaperSize)->popupButton();
        shown.paper = sizes->currentText();
        shown.papers = entries(*sizes);
        shown.borderless = photo.checkBoxRow(Item::NoMargin)->checkBox()->isChecked();
        const auto* notice = photo.findChild<QLabel*>(QLatin1String(KRToolSettingViewController::kPaperNoticeName));
        shown.notice = notice && !notice->isHidden() ? notice->text() : QString();
        window.reject();
    });
    tool.window().settingButton()->click();
    return shown;
}

// The paper of the Photo set as the settings file keeps it, read as the tool's next start reads it.
QString savedPhotoPaper(KRToolPrinterManager& printers, const QString& file)
{
    const KRToolSettingManager saved(printers, file, LUMICRAFT_BINARY_DIR "/share/VARNEL/Lumicraft/Template/templates");
    return saved.photoSettingInfo().printerInfo()->selectedPaperSize()->displayName();
}

// The queue of the Photo set changes its description under the same name and no longer offers the
// set's paper (KG, 4 x 6 in). The settings window, opened before and after a print, lists the papers
// the queue offers now, shows the paper used and says why; the photo prints on that paper and the
// user is told which. The set keeps KG, in memory and in its file, for when the queue offers it again.
TEST_F(KRToolPrintManagerCupsTest, aPaperTheQueueNoLongerOffersIsListedNoMoreToldAndKeptInTheSet)
{
    const QString photoQueue = fixture().photoQueue();
    const QString queue = QStringLiteral("Varnel_ToolPaperGone");
    const QString name = QStringLiteral("Changed photo printer");
    ASSERT_EQ(QProcess::execute(
                  "lpadmin",
                  {"-p", queue, "-E", "-v", fixture().printerUri(photoQueue), "-P", fixture().ppdPath(photoQueue), "-D", name}),
              0);
    toolPrinters->updateSelectablePrinterList();
    const QString kg = QStringLiteral("KG (4 x 6 in)");
    QStringList papersWithKG;
    {
        KRToolSettingViewController photoTab(KRToolSettingInfo::Group::Photo, *settings, *toolPrinters);
        choose(photoTab, Item::Printer, name);
        choose(photoTab, Item::PaperSize, kg);
        ASSERT_EQ(settings->photoSettingInfo().printerInfo()->selectedPaperSize()->displayName(), kg);
        papersWithKG = entries(*photoTab.popupRow(Item::PaperSize)->popupButton());
    }
    // The same queue, its description without the 4 x 6 in paper, changed later than the tool last
    // read it, as a user meets it: the server tells the time by whole seconds, and this change may
    // come within the second of that reading.
    QFile full(fixture().ppdPath(photoQueue));
    ASSERT_TRUE(full.open(QIODevice::ReadOnly));
    QByteArray withoutKG;
    for (const QByteArray& line : full.readAll().split('\n'))
        withoutKG += line.contains("4x6") ? QByteArray() : line + '\n';
    const QString ppd = folder.filePath("withoutKG.ppd");
    writeFile(ppd, withoutKG);
    ASSERT_EQ(QProcess::execute("lpadmin", {"-p", queue, "-P", ppd}), 0);
    QFile served(fixture().ppdPath(queue));
    ASSERT_TRUE(served.open(QIODevice::ReadWrite));
    ASSERT_TRUE(served.setFileTime(QDateTime::currentDateTime().addSecs(2), QFileDevice::FileModificationTime));

    KRToolAppDelegate tool(*printManager, *settings, *toolPrinters, nullptr, std::make_unique<FakeScreenGrabber>());
    tool.applicationDidFinishLaunching(false);
    QString used;
    for (const char* when : {"opened", "opened after a print"}) {
        SCOPED_TRACE(when);
        const PaperShown shown = photoTabOpenedFromTheButton(tool);
        std::cout << "settings " << when << ": paper " << shown.paper.toStdString() << " of "
                  << shown.papers.join(", ").toStdString() << "; notice \"" << shown.notice.toStdString() << "\"\n";
        EXPECT_NE(shown.paper, kg);
        QStringList offered = papersWithKG;
        offered.removeAll(kg);
        EXPECT_EQ(shown.papers.join(", ").toStdString(), offered.join(", ").toStdString());
        EXPECT_EQ(shown.notice, KRLocalizedString("tool_paper_no_longer_offered").arg(kg, shown.paper));
        EXPECT_EQ(settings->photoSettingInfo().printerInfo()->selectedPaperSize()->displayName(), kg);
        EXPECT_EQ(savedPhotoPaper(*toolPrinters, settings->settingFilePath()), kg);
        if (!used.isEmpty()) {
            EXPECT_EQ(shown.paper, used);
        } else {
            const qsizetype before = fixture().receivedFiles(photoQueue).size();
            bool finished = false;
            printManager->printItemWithPaths({writePhoto(folder.filePath("photo.jpg"), {600, 400})}, [&] { finished = true; });
            ASSERT_TRUE(waitFor([&] { return finished; }, -1));
            EXPECT_EQ(fixture().waitForPrints(photoQueue, before, 1).size(), 1);
            ASSERT_TRUE(waitFor([&] { return !printManager->isPrinting(); }, -1));
            used = toolPrinters->selectedPrinterInfo()->selectedPaperSize()->displayName();
            EXPECT_EQ(used, shown.paper);
            ASSERT_EQ(alerts->shown.size(), 1);
            EXPECT_EQ(alerts->shown[0].messageText, KRLocalizedString("tool_printed_on_other_paper"));
            EXPECT_EQ(alerts->shown[0].informativeText.toStdString(),
                      KRLocalizedString("tool_set_paper_used_instead")
                          .arg(KRLocalizedString("SettingTabLabel_Photo"), name, kg, used)
                          .toStdString());
        }
    }

    // Another choice in the tab keeps the set's paper, and the notice.
    KRToolSettingViewController photoTab(KRToolSettingInfo::Group::Photo, *settings, *toolPrinters);
    const QComboBox* qualities = photoTab.popupRow(Item::Quality)->popupButton();
    const QStringList qualityChoices = entries(*qualities);
    ASSERT_GT(qualityChoices.size(), 1);
    const QString otherQuality
        = qualityChoices.first() == qualities->currentText() ? qualityChoices.last() : qualityChoices.first();
    choose(photoTab, Item::Quality, otherQuality);
    EXPECT_EQ(settings->photoSettingInfo().printerInfo()->selectedPrintQuality()->displayName(), otherQuality);
    EXPECT_EQ(savedPhotoPaper(*toolPrinters, settings->settingFilePath()), kg);
    const auto* notice = photoTab.findChild<QLabel*>(QLatin1String(KRToolSettingViewController::kPaperNoticeName));
    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(QProcess::execute("lpadmin", {"-x", queue}), 0);
}

// A Photo set of A5 borderless (from an older set) on the photo printer, which offers A5 with
// margins only: the photo prints on A5 with margins, as choosing A5 in the settings gives, and the
// user is told that the borderless A5 is not offered; the settings window shows the same. Photos
// that are not printed are told as such, and no paper as used for them.
TEST_F(KRToolPrintManagerCupsTest, aBorderlessPaperOfferedWithMarginsOnlyPrintsWithMarginsAndIsToldSo)
{
    const QString queue = fixture().photoQueue();
    const QString a5 = QStringLiteral("A5");
    {
        KRToolSettingViewController photoTab(KRToolSettingInfo::Group::Photo, *settings, *toolPrinters);
        choose(photoTab, Item::PaperSize, a5);
        // Choosing A5 in the settings unticks borderless.
        ASSERT_FALSE(photoTab.checkBoxRow(Item::NoMargin)->checkBox()->isChecked());
    }
    KRToolSettingInfo older = settings->photoSettingInfo();
    ASSERT_EQ(older.printerInfo()->selectedPaperSize()->displayName(), a5);
    older.printerInfo()->setIsMarginExists(false);
    settings->setSettingInfo(KRToolSettingInfo::Group::Photo, older);
    ASSERT_TRUE(settings->saveSetting());
    const QString printerName = older.printerInfo()->displayName().value_or(queue);

    constexpr int damagedCount = 60;
    QStringList damaged;
    for (int i = 0; i < damagedCount; ++i) {
        damaged << folder.filePath(QStringLiteral("damaged%1.jpg").arg(i));
        writeFile(damaged.last(), "no photo");
    }
    bool finished = false;
    printManager->printItemWithPaths(damaged, [&] { finished = true; });
    ASSERT_TRUE(waitFor([&] { return finished; }, -1));
    ASSERT_TRUE(waitFor([&] { return !alerts->shown.isEmpty(); }));
    ASSERT_EQ(alerts->shown.size(), 1);
    EXPECT_EQ(alerts->shown[0].messageText, KRLocalizedString("tool_files_not_printed"));
    EXPECT_EQ(alerts->shown[0].informativeText.toStdString(),
              KRLocalizedString("tool_files_not_printed_count").arg(damagedCount).toStdString());
    ASSERT_TRUE(waitFor([&] { return !printManager->isPrinting(); }, -1));
    alerts->shown.clear();

    const qsizetype before = fixture().receivedFiles(queue).size();
    finished = false;
    printManager->printItemWithPaths({writePhoto(folder.filePath("photo.jpg"), {600, 400})}, [&] { finished = true; });
    ASSERT_TRUE(waitFor([&] { return finished; }, -1));
    const QList<CupsFixture::Print> prints = fixture().waitForPrints(queue, before, 1);
    ASSERT_EQ(prints.size(), 1);
    // A5, with margins: the ink stays within the printable area the PPD gives A5.
    EXPECT_TRUE(mediaOf(prints[0].job).contains("x-dimension=14800 y-dimension=21000")) << mediaOf(prints[0].job).toStdString();
    const QImage page = PrintedSheet::renderedPage(prints[0].document, 1, 72);
    QSizeF sheet;
    const QRectF printable = PrintedSheet::imageableArea(fixture().ppdPath(queue), a5, &sheet);
    const QRectF drawn = PrintedSheet::inkedBounds(page, 72);
    EXPECT_TRUE(printable.adjusted(-1, -1, 1, 1).contains(drawn));
    EXPECT_GT(drawn.left(), 1);
    ASSERT_TRUE(waitFor([&] { return !alerts->shown.isEmpty(); }));
    ASSERT_EQ(alerts->shown.size(), 1);
    EXPECT_EQ(alerts->shown[0].messageText, KRLocalizedString("tool_printed_with_margins"));
    EXPECT_EQ(alerts->shown[0].informativeText.toStdString(),
              KRLocalizedString("tool_set_margins_used_instead")
                  .arg(KRLocalizedString("SettingTabLabel_Photo"), printerName, a5)
                  .toStdString());
    ASSERT_TRUE(waitFor([&] { return !printManager->isPrinting(); }, -1));

    KRToolAppDelegate tool(*printManager, *settings, *toolPrinters, nullptr, std::make_unique<FakeScreenGrabber>());
    tool.applicationDidFinishLaunching(false);
    const PaperShown shown = photoTabOpenedFromTheButton(tool);
    EXPECT_EQ(shown.paper, a5);
    EXPECT_FALSE(shown.borderless);
    EXPECT_EQ(shown.notice, KRLocalizedString("tool_borderless_not_offered").arg(a5));
}

}  // namespace

namespace {

// The tool without a printer it can use: its alerts recorded, its start left to the test.
class KRToolWithoutPrinterTest : public ToolPrintEnvironment
{
protected:
    void SetUp() override
    {
        ToolPrintEnvironment::SetUp();
        KRApplicationShell::install(shell);
        KRAlertPresenter::install(alerts);
    }

    std::shared_ptr<KRApplicationShellStandIn> shell = std::make_shared<KRApplicationShellStandIn>();
    std::shared_ptr<ScriptedAlertPresenter> alerts = std::make_shared<ScriptedAlertPresenter>();
};

// A full disc where the printers' descriptions are fetched leaves the tool without a printer. Started
// with a photo, it tells so once: the alert of the photo's job set names the folder and the system's
// reason, and that the photo was not printed.
TEST_F(KRToolWithoutPrinterTest, startedWithAPhotoAndAFullDiscForTheDescriptionsItShowsOneAlertWithTheCause)
{
    FullFileSystem full;
    if (!full.isMounted())
        GTEST_SKIP() << "only the superuser mounts a file system of its own";
    SimulatedPrinters noNativePrinters;
    const EnvironmentScope fullRuntimeFolder({{"XDG_RUNTIME_DIR", full.filePath(QString()).toUtf8()}});
    const QString descriptions = KRPath::privateTemporaryRoot();
    ASSERT_TRUE(descriptions.startsWith(full.filePath(QString()))) << descriptions.toStdString();
    ASSERT_TRUE(full.fill());
    startTool();
    ASSERT_TRUE(toolPrinters->selectablePrinterList().isEmpty());
    const QString photo = writePhoto(folder.filePath("photo.jpg"), {600, 400});

    KRToolAppDelegate tool(*printManager, *settings, *toolPrinters, nullptr, std::make_unique<FakeScreenGrabber>());
    tool.applicationDidFinishLaunching(false, {photo});
    // The alerts are queued before the job set's window goes.
    ASSERT_TRUE(waitFor([&] { return !printManager->isPrinting(); }, 60000)) << "the photo's job set did not end";
    QStringList shown;
    for (const auto& alert : alerts->shown)
        shown << alert.messageText + " / " + alert.informativeText;
    EXPECT_EQ(shown.join('\n').toStdString(),
              (KRLocalizedString("error_printer_descriptions_not_fetched").arg(descriptions, qt_error_string(ENOSPC)) + " / "
               + KRLocalizedString("tool_set_not_printed").arg(KRLocalizedString("SettingTabLabel_Photo"), "1"))
                  .toStdString());
}

}  // namespace
