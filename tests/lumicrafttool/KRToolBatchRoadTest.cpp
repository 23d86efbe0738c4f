// The road of a large batch whose printer goes, as a user meets it: 60 files opened in the tool,
// printing to a queue of the private CUPS server that is removed (lpadmin -x) once the first photo
// has been spooled. The tool, its printer manager over CUPS and its alerts are the real ones, on a
// display of the test's own (Xvfb, 1280 x 1000, with a window manager).

#include "FakeScreenGrabber.h"
#include "KRAlertDialog.h"
#include "KRAlertDialogPresenter.h"
#include "KRCustomIconButton.h"
#include "KRLocalization.h"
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
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <atomic>

#include "ToolRoadDisplay.h"

namespace {

using Item = KRToolSettingItemViewController::Item;

// What the user met in an alert: its texts, the list of files under them, and where it stood.
struct AlertOnScreen
{
    KRAlert alert;
    QString fileList;
    // Lines of the file list out of sight: those past its visible lines, and one more for a line
    // it shows cut.
    int fileLinesHidden = -1;
    QRect frame;
    QRect screen;
    QRect button;
    // The button is the widget at its own centre: nothing covers it and it is on the screen.
    bool buttonReachable = false;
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
            if (const auto* list = dialog->findChild<QPlainTextEdit*>(QLatin1String(KRToolAlerts::kFileListName))) {
                seen.fileList = list->toPlainText();
                seen.fileLinesHidden = list->verticalScrollBar()->maximum();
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
            ok->click();
        });
        look.start();
        const int answer = KRAlertDialogPresenter().runModal(alert);
        shown << seen;
        return answer;
    }

    QList<AlertOnScreen> shown;
};

QString writePhoto(const QString& path)
{
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    photo.save(path, "PNG");
    return path;
}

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

    std::shared_ptr<AlertsOnScreen> alerts = std::make_shared<AlertsOnScreen>();
};

}  // namespace

TEST_F(KRToolBatchRoad, aQueueRemovedDuringABatchIsNamedOnceTakesNothingMoreAndTheLongAlertFitsTheScreen)
{
    const QString queue = QStringLiteral("Varnel_ToolRemoved");
    const QString name = QStringLiteral("Removed photo printer");
    choosePrinterOfItsOwn(queue, name);
    // 58 photos, one cut short (it would be told as damaged if it were read) and a document.
    QStringList files;
    for (int photo = 1; photo <= 58; ++photo)
        files << writePhoto(folder.filePath(QStringLiteral("photo%1.png").arg(photo, 2, 10, QLatin1Char('0'))));
    const QString cut = writePhoto(folder.filePath("cut.png"));
    QFile cutFile(cut);
    ASSERT_TRUE(cutFile.resize(cutFile.size() / 2));
    files << cut << writeDocument(folder.filePath("document.pdf"));
    ASSERT_EQ(files.size(), 60);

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
    tool.openFiles(files);
    ASSERT_TRUE(waitFor([&] { return !alerts->shown.isEmpty(); }, -1));
    EXPECT_EQ(spooledBeforeRemoval, 1);
    EXPECT_EQ(removal, 0);
    ASSERT_TRUE(waitFor([&] { return !printManager->isPrinting(); }, -1));
    EXPECT_TRUE(tool.window().dropButton()->isEnabled());

    // One alert: the printer named once for the 59 files left; those files listed, the cut photo
    // and the document among them as not tried, none with the server's refusal.
    ASSERT_EQ(alerts->shown.size(), 1);
    const AlertOnScreen& seen = alerts->shown.first();
    EXPECT_EQ(seen.alert.messageText.toStdString(), KRLocalizedString("tool_files_not_printed").toStdString());
    EXPECT_EQ(seen.alert.informativeText.toStdString(),
              KRLocalizedString("tool_printer_removed").arg(name, "59").toStdString());
    QStringList expectedList;
    for (const QString& file : files.mid(1))
        expectedList << KRLocalizedString("tool_file_reason_line")
                            .arg(QFileInfo(file).fileName(), KRLocalizedString("tool_file_printer_removed"));
    EXPECT_EQ(seen.fileList.toStdString(), expectedList.join('\n').toStdString());
    EXPECT_EQ(seen.fileLinesHidden, 59 - 12) << "the file list shows its twelve lines whole";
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
}
