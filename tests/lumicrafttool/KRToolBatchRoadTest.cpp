// The road of a large batch whose printer goes, as a user meets it: 62 files opened in the tool,
// printing to a queue of the private CUPS server that is removed (lpadmin -x) once the first photo
// has been spooled; and of batches whose print server stops answering or ends. The tool, its
// printer manager over CUPS and its alerts are the real ones, on a display of the test's own (Xvfb,
// 1280 x 1000, with a window manager).

#include "FakeScreenGrabber.h"
#include "KRAlertDialog.h"
#include "KRAlertDialogPresenter.h"
#include "KRButton.h"
#include "KRCustomIconButton.h"
#include "KRLocalization.h"
#include "KRPrintIndicatorWindow.h"
#include "KRPrintIndicatorWindowController.h"
#include "KRToolAlerts.h"
#include "KRToolAppDelegate.h"
#include "KRToolProgram.h"
#include "KRToolSettingPopupItemViewController.h"
#include "KRToolSettingViewController.h"
#include "KRToolWindow.h"
#include "ToolPrintEnvironment.h"
#include "WaitFor.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <csignal>

namespace {

// Escape pressed in the widget; written before the display's X11 headers, which name KeyPress too.
void pressEscape(QWidget* widget)
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &escape);
}

}  // namespace

#include "ToolRoadDisplay.h"

namespace {

using Item = KRToolSettingItemViewController::Item;

// How the box shows its lines (each line of the text as laid out, found by a cursor at its start):
// those it shows whole while scrolled to its top, and those cut by its top or bottom edge, scrolled
// to its top and to its end.
struct LinesInView
{
    int wholeAtTheTop = 0;
    int cut = 0;
};

LinesInView linesInView(QPlainTextEdit& list)
{
    QScrollBar* scrollBar = list.verticalScrollBar();
    const int height = list.viewport()->height();
    LinesInView seen;
    for (const int position : {scrollBar->maximum(), scrollBar->minimum()}) {
        scrollBar->setValue(position);
        for (QTextBlock block = list.document()->firstBlock(); block.isValid(); block = block.next()) {
            for (int line = 0; line < block.layout()->lineCount(); ++line) {
                QTextCursor cursor(block);
                cursor.setPosition(block.position() + block.layout()->lineAt(line).textStart());
                const QRect shown = list.cursorRect(cursor);
                if ((shown.top() < 0 && shown.bottom() >= 0) || (shown.top() < height && shown.bottom() >= height))
                    ++seen.cut;
                else if (position == scrollBar->minimum() && shown.top() >= 0 && shown.bottom() < height)
                    ++seen.wholeAtTheTop;
            }
        }
    }
    return seen;
}

// What the user met in an alert: its texts, the list of files under them, and where it stood.
struct AlertOnScreen
{
    KRAlert alert;
    QString fileList;
    // The file list: the width it hides to the side, and how it shows its lines (as laid out, a long
    // one on more than one).
    int fileListHiddenWidth = -1;
    LinesInView fileLines;
    QRect frame;
    QRect screen;
    QRect button;
    // The button is the widget at its own centre: nothing covers it and it is on the screen.
    bool buttonReachable = false;
    // Escape, pressed with the focus in the file list, closed the alert.
    bool closedByEscape = false;
};

// The application's own alert presenter; each alert is looked at once the window manager has shown
// it, then answered with its default button, as a user clicks it.
class AlertsOnScreen : public KRAlertPresenter
{
public:
    int runModal(KRAlert& alert) override
    {
        AlertOnScreen seen;
        seen.alert = alert;
        QTimer look;
        look.setInterval(10);
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<KRAlertDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed())
                return;
            look.stop();
            auto* list = dialog->findChild<QPlainTextEdit*>(QLatin1String(KRToolAlerts::kFileListName));
            if (list) {
                seen.fileList = list->toPlainText();
                seen.fileListHiddenWidth = list->horizontalScrollBar()->maximum();
                seen.fileLines = linesInView(*list);
            }
            seen.frame = dialog->frameGeometry();
            seen.screen = dialog->screen()->availableGeometry();
            QPushButton* ok = nullptr;
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                ok = button->isDefault() ? button : ok;
            if (!ok)
                return dialog->reject();
            seen.button = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            seen.buttonReachable = QApplication::widgetAt(seen.button.center()) == ok;
            if (answerWithEscape && list) {
                list->setFocus();
                pressEscape(list);
                seen.closedByEscape = !dialog->isVisible();
                if (seen.closedByEscape)
                    return;
            }
            ok->click();
        });
        look.start();
        const int answer = KRAlertDialogPresenter().runModal(alert);
        shown << seen;
        return answer;
    }

    QList<AlertOnScreen> shown;
    // An alert with a file list is answered with Escape, the focus in the list.
    bool answerWithEscape = false;
};

QString writePhoto(const QString& path)
{
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    photo.save(path, "PNG");
    return path;
}

// Photos photo01.png, photo02.png, ... in the folder.
QStringList writePhotos(const QTemporaryDir& folder, int count)
{
    QStringList photos;
    for (int photo = 1; photo <= count; ++photo)
        photos << writePhoto(folder.filePath(QStringLiteral("photo%1.png").arg(photo, 2, 10, QLatin1Char('0'))));
    return photos;
}

// The print server a test stops runs on at the end, whatever the test found.
struct ServerRunsOnAtTheEnd
{
    pid_t server;
    ~ServerRunsOnAtTheEnd() { kill(server, SIGCONT); }
};

QString writeDocument(const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter(&writer).fillRect(QRect(0, 0, 100, 100), Qt::yellow);
    return path;
}

class KRToolBatchRoad : public ToolPrintEnvironment
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(toolRoadDisplay.isRunning());
        ASSERT_TRUE(toolRoadDisplay.hasWindowManager());
        ToolPrintEnvironment::SetUp();
        KRToolProgram::nameProgram();
        KRAlertPresenter::install(alerts);
        startTool();
    }

    // A queue of its own on the photo printer, chosen in the settings for photos and documents.
    void choosePrinterOfItsOwn(const QString& queue, const QString& name)
    {
        const QString photoQueue = fixture().photoQueue();
        ASSERT_EQ(QProcess::execute("lpadmin",
                                    {"-p", queue, "-E", "-v", fixture().printerUri(photoQueue), "-P",
                                     fixture().ppdPath(photoQueue), "-D", name}),
                  0);
        toolPrinters->updateSelectablePrinterList();
        choosePrinter(queue, name);
    }
    // The printer of that queue and name, chosen in the settings for photos and documents.
    void choosePrinter(const QString& queue, const QString& name)
    {
        for (const KRToolSettingInfo::Group group : {KRToolSettingInfo::Group::Photo, KRToolSettingInfo::Group::Document}) {
            KRToolSettingViewController tab(group, *settings, *toolPrinters);
            QComboBox* printers = tab.popupRow(Item::Printer)->popupButton();
            const int index = printers->findText(name);
            ASSERT_GE(index, 0);
            printers->setCurrentIndex(index);
            emit printers->activated(index);
            ASSERT_EQ(settings->settingInfo(group).printerInfo()->queueName(), queue);
        }
    }

    // The fixture's photo printer, chosen in the settings for photos and documents.
    void choosePhotoPrinter()
    {
        const QString queue = fixture().photoQueue();
        toolPrinters->updateSelectablePrinterList();
        QString name;
        for (const auto& printer : toolPrinters->selectablePrinterList())
            name = printer->queueName() == queue ? printer->displayName().value_or(queue) : name;
        choosePrinter(queue, name);
    }

    std::shared_ptr<AlertsOnScreen> alerts = std::make_shared<AlertsOnScreen>();
};

// Whether the process has ended and waits for its parent to collect it.
bool isZombie(pid_t process)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray fields = stat.readAll();
    return fields.mid(fields.lastIndexOf(')') + 2, 1) == "Z";
}

}  // namespace

TEST_F(KRToolBatchRoad, aQueueRemovedDuringABatchIsNamedOnceTakesNothingMoreAndTheLongAlertFitsTheScreen)
{
    const QString queue = QStringLiteral("Varnel_ToolRemoved");
    const QString name = QStringLiteral("Removed photo printer");
    choosePrinterOfItsOwn(queue, name);
    // 58 photos, one cut short (it would be told as damaged if it were read) and a document.
    QStringList files = writePhotos(folder, 58);
    const QString cut = writePhoto(folder.filePath("cut.png"));
    QFile cutFile(cut);
    ASSERT_TRUE(cutFile.resize(cutFile.size() / 2));
    files << cut << writeDocument(folder.filePath("document.pdf"));
    // Two files of long names that are no photos: their lines are wider than the list.
    const QStringList notPhotos = {folder.filePath("scan of the letter from the insurance about the claim of March.txt"),
                                   folder.filePath("notes for the photo album of the summer holidays by the sea.txt")};
    for (const QString& notPhoto : notPhotos) {
        QFile text(notPhoto);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    }
    files << notPhotos;
    ASSERT_EQ(files.size(), 62);

    KRToolAppDelegate tool(*printManager, *settings, *toolPrinters, nullptr, std::make_unique<FakeScreenGrabber>());
    KRToolProgram::installWindowServices(&tool.window());
    tool.applicationDidFinishLaunching(false);
    // The queue goes when the second photo's turn comes: the first one has been spooled by then.
    std::atomic<int> spooledBeforeRemoval = -1;
    std::atomic<int> removal = -1;
    QObject::connect(
        printManager.get(), &KRToolPrintManager::sendingFile, printManager.get(),
        [&](const QString& path) {
            if (path != files[1])
                return;
            spooledBeforeRemoval = jobsTaken(queue);
            removal = QProcess::execute("lpadmin", {"-x", queue});
        },
        Qt::DirectConnection);
    alerts->answerWithEscape = true;
    tool.openFiles(files);
    ASSERT_TRUE(waitFor([&] { return !alerts->shown.isEmpty(); }, -1));
    EXPECT_EQ(spooledBeforeRemoval, 1);
    EXPECT_EQ(removal, 0);
    ASSERT_TRUE(waitFor([&] { return !printManager->isPrinting(); }, -1));
    EXPECT_TRUE(tool.window().dropButton()->isEnabled());

    // One alert: the printer named once for the 59 files left; those files listed, the cut photo
    // and the document among them as not tried, none with the server's refusal; the files that are
    // no photos first.
    ASSERT_EQ(alerts->shown.size(), 1);
    const AlertOnScreen& seen = alerts->shown.first();
    EXPECT_EQ(seen.alert.messageText.toStdString(), KRLocalizedString("tool_files_not_printed").toStdString());
    // The text counts the files in the list.
    EXPECT_EQ(seen.alert.informativeText.toStdString(),
              (KRLocalizedString("tool_files_not_printed_count").arg(61) + '\n'
               + KRLocalizedString("tool_printer_removed").arg(name, "59"))
                  .toStdString());
    QStringList expectedList;
    for (const QString& notPhoto : notPhotos)
        expectedList << KRLocalizedString("tool_file_reason_line")
                            .arg(QFileInfo(notPhoto).fileName(), KRLocalizedString("tool_file_unsupported"));
    for (const QString& file : files.mid(1, 59))
        expectedList << KRLocalizedString("tool_file_reason_line")
                            .arg(QFileInfo(file).fileName(), KRLocalizedString("tool_file_printer_removed"));
    EXPECT_EQ(seen.fileList.toStdString(), expectedList.join('\n').toStdString());
    // Each line reads whole, the long ones wrapped; the list shows twelve lines, none cut.
    EXPECT_EQ(seen.fileListHiddenWidth, 0) << "a line runs past the list's side";
    EXPECT_EQ(seen.fileLines.wholeAtTheTop, 12);
    EXPECT_EQ(seen.fileLines.cut, 0) << "a line shows cut at the list's edge";
    const QString everything = seen.alert.messageText + seen.alert.informativeText + seen.fileList;
    EXPECT_EQ(everything.count(name), 1) << everything.toStdString();
    EXPECT_EQ(analytics->prints.size(), 1);

    // The alert stands within the screen, its button where the user can click it.
    std::cout << "alert " << seen.frame.width() << " x " << seen.frame.height() << " px at " << seen.frame.x() << ","
              << seen.frame.y() << " on a screen of " << seen.screen.width() << " x " << seen.screen.height() << " px\n";
    EXPECT_EQ(seen.screen.height(), 1000);
    EXPECT_TRUE(seen.screen.contains(seen.frame));
    EXPECT_TRUE(seen.screen.contains(seen.button));
    EXPECT_TRUE(seen.buttonReachable);
    EXPECT_TRUE(seen.closedByEscape) << "Escape in the file list left the alert open";
}

// The print server stops answering (SIGSTOP) after the third of ten photos has been sent, the queue
// left as it is: once the tool's wait for it runs out, the tool tells that the server stopped
// answering, for the seven photos left, and does not call the printer removed.
TEST_F(KRToolBatchRoad, aPrintServerThatStopsAnsweringMidBatchIsToldAsSuchAndNotAsARemovedPrinter)
{
    const QString queue = fixture().photoQueue();
    const pid_t server = pid_t(fixture().serverPid());
    ASSERT_GT(server, 0);
    const ServerRunsOnAtTheEnd runsOn{server};
    choosePhotoPrinter();
    const QStringList photos = writePhotos(folder, 10);

    KRToolAppDelegate tool(*printManager, *settings, *toolPrinters, nullptr, std::make_unique<FakeScreenGrabber>());
    KRToolProgram::installWindowServices(&tool.window());
    tool.applicationDidFinishLaunching(false);
    const int takenBefore = jobsTaken(queue);
    std::atomic<int> sentBeforeTheStop = -1;
    QObject::connect(
        printManager.get(), &KRToolPrintManager::sendingFile, printManager.get(),
        [&](const QString& path) {
            if (path != photos[3])
                return;
            sentBeforeTheStop = jobsTaken(queue) - takenBefore;
            kill(server, SIGSTOP);
        },
        Qt::DirectConnection);
    tool.openFiles(photos);
    ASSERT_TRUE(waitFor([&] { return !alerts->shown.isEmpty(); }, -1));
    EXPECT_EQ(sentBeforeTheStop, 3);

    ASSERT_EQ(alerts->shown.size(), 1);
    const KRAlert& alert = alerts->shown.first().alert;
    EXPECT_EQ(alert.messageText.toStdString(), KRLocalizedString("tool_files_not_printed").toStdString());
    QStringList expected{KRLocalizedString("tool_server_silent").arg(7)};
    for (const QString& photo : photos.mid(3))
        expected << KRLocalizedString("tool_file_reason_line")
                        .arg(QFileInfo(photo).fileName(), KRLocalizedString("tool_file_server_silent"));
    EXPECT_EQ(alert.informativeText.toStdString(), expected.join('\n').toStdString());
    ASSERT_TRUE(waitFor([&] { return !printManager->isPrinting(); }, -1));
    EXPECT_TRUE(tool.window().dropButton()->isEnabled());
}

// The user cancels a batch of ten photos while the print server does not answer (SIGSTOP when the
// fourth photo's turn comes): the progress window closes at once, and once the job under way has
// given up waiting for the server, and the server answers again, nothing is told: the user asked
// for nothing more.
TEST_F(KRToolBatchRoad, aBatchCancelledWhileThePrintServerDoesNotAnswerEndsWithoutAnAlert)
{
    const QString queue = fixture().photoQueue();
    const pid_t server = pid_t(fixture().serverPid());
    ASSERT_GT(server, 0);
    const ServerRunsOnAtTheEnd runsOn{server};
    choosePhotoPrinter();
    const QStringList photos = writePhotos(folder, 10);

    KRToolAppDelegate tool(*printManager, *settings, *toolPrinters, nullptr, std::make_unique<FakeScreenGrabber>());
    KRToolProgram::installWindowServices(&tool.window());
    tool.applicationDidFinishLaunching(false);
    const int takenBefore = jobsTaken(queue);
    std::atomic<bool> stopped = false;
    QObject::connect(
        printManager.get(), &KRToolPrintManager::sendingFile, printManager.get(),
        [&](const QString& path) {
            if (path != photos[3])
                return;
            kill(server, SIGSTOP);
            stopped = true;
        },
        Qt::DirectConnection);
    tool.openFiles(photos);
    ASSERT_TRUE(waitFor([&] { return stopped.load(); }, -1));
    KRPrintIndicatorWindow* progress = printManager->progressWindow()->window();
    progress->cancelButton()->click();
    EXPECT_FALSE(progress->window()->isVisible());
    ASSERT_TRUE(waitFor([&] { return !printManager->isJobSetRunning(); }, -1));
    kill(server, SIGCONT);
    ASSERT_TRUE(waitFor([&] { return !printManager->isPrinting(); }, -1));
    const int sent = jobsTaken(queue) - takenBefore;
    std::cout << "cancelled with the server stopped: " << alerts->shown.size() << " alert(s), " << sent
              << " of 10 photos taken by the server\n";
    for (const AlertOnScreen& seen : alerts->shown)
        std::cout << "  " << seen.alert.messageText.toStdString() << " " << seen.alert.informativeText.toStdString() << "\n";
    EXPECT_TRUE(alerts->shown.isEmpty());
    EXPECT_TRUE(tool.window().dropButton()->isEnabled());
}

// The print server ends (SIGKILL) when the second of four photos is to be sent: each photo left says
// that the print server could not be reached, and why, not that the printer refused it.
TEST_F(KRToolBatchRoad, aPrintServerThatEndsMidBatchIsNamedInTheReasonOfEachFileLeft)
{
    const QString queue = fixture().photoQueue();
    const pid_t server = pid_t(fixture().serverPid());
    ASSERT_GT(server, 0);
    choosePhotoPrinter();
    QStringList photos;
    for (int photo = 1; photo <= 4; ++photo)
        photos << writePhoto(folder.filePath(QStringLiteral("photo%1.png").arg(photo)));

    KRToolAppDelegate tool(*printManager, *settings, *toolPrinters, nullptr, std::make_unique<FakeScreenGrabber>());
    KRToolProgram::installWindowServices(&tool.window());
    tool.applicationDidFinishLaunching(false);
    QObject::connect(
        printManager.get(), &KRToolPrintManager::sendingFile, printManager.get(),
        [&](const QString& path) {
            if (path != photos[1])
                return;
            kill(server, SIGKILL);
            // Until its sockets are closed: it is gone, or left for its parent to collect.
            while (QFile::exists(QStringLiteral("/proc/%1").arg(server)) && !isZombie(server))
                QThread::msleep(2);
        },
        Qt::DirectConnection);
    tool.openFiles(photos);
    ASSERT_TRUE(waitFor([&] { return !alerts->shown.isEmpty(); }, -1));

    ASSERT_EQ(alerts->shown.size(), 1);
    QStringList expected;
    for (const QString& photo : photos.mid(1))
        expected << KRLocalizedString("tool_file_reason_line")
                        .arg(QFileInfo(photo).fileName(),
                             KRLocalizedString("tool_file_server_unreachable")
                                 .arg("Cannot connect to the print server: it is not running."));
    EXPECT_EQ(alerts->shown.first().alert.informativeText.toStdString(), expected.join('\n').toStdString());
}
