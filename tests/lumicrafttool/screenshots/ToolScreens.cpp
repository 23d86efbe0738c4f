// Writes pictures of the quick-print tool for people to look at: its window with no view, the drop
// view and the clip view ("<folder>/tool-window-*.png"), the settings window's three tabs on a
// simulated photo printer ("<folder>/tool-settings-*.png") and the clip overlay in its area and
// window modes over a made-up desktop ("<folder>/tool-clip-*.png"), the progress window of a set
// while it runs and once it is complete ("<folder>/tool-progress-*.png"), the window while it waits
// to quit ("<folder>/tool-window-quitting.png") and the alert of a set of 60 files not printed, its
// printer removed meanwhile ("<folder>/tool-alert-not-printed.png").
#include "FakeScreenGrabber.h"
#include "KRAlertDialog.h"
#include "KRAlertPresenter.h"
#include "KRLocalization.h"
#include "KRClipSelectionView.h"
#include "KRClipViewController.h"
#include "KRDropViewController.h"
#include "KRPrintIndicatorWindow.h"
#include "KRPrintIndicatorWindowController.h"
#include "KRToolPrintReport.h"
#include "KRToolPrinterManager.h"
#include "KRToolSettingManager.h"
#include "KRToolSettingWindowController.h"
#include "KRToolWindow.h"
#include "SimulatedPrinters.h"
#include "TestUserFolders.h"
#include "ToolTestPrinters.h"
#include "WidgetPicture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

bool saveWindow(const QDir& folder, FakeScreenGrabber& grabber)
{
    KRToolWindow window(new KRDropViewController, new KRClipViewController(grabber));
    bool ok = true;
    const struct
    {
        KRToolWindow::ViewType view;
        const char* name;
    } views[] = {{KRToolWindow::ViewType::None, "tool-window-bar.png"},
                 {KRToolWindow::ViewType::Drop, "tool-window-drop.png"},
                 {KRToolWindow::ViewType::Clip, "tool-window-clip.png"}};
    for (const auto& shown : views) {
        window.showView(shown.view);
        ok &= savePicture(window, folder.filePath(shown.name));
    }
    window.showView(KRToolWindow::ViewType::Drop);
    window.allButtonEnabled(false);
    window.showQuittingMessage(KRLocalizedString(QStringLiteral("tool_quitting_after_file")).arg("IMG_0412.jpg"));
    ok &= savePicture(window, folder.filePath("tool-window-quitting.png"));
    return ok;
}

// Saves each alert's picture instead of waiting for an answer.
class AlertPictures : public KRAlertPresenter
{
public:
    explicit AlertPictures(const QString& path)
        : mPath(path)
    {
    }
    int runModal(KRAlert& alert) override
    {
        KRAlertDialog dialog(alert);
        saved = savePicture(dialog, mPath);
        return kAlertFirstButtonReturn;
    }

    bool saved = false;

private:
    QString mPath;
};

// A text file left out, then a photo printer removed after the first of 60 photos.
bool saveNotPrintedAlert(const QDir& folder, const KRToolSettingInfo& photoSet)
{
    KRToolPrintReport report;
    report.addFile(QStringLiteral("/home/user/Pictures/notes.txt"), KRToolPrintReport::Reason::unsupported);
    QStringList photos;
    for (int photo = 2; photo <= 60; ++photo)
        photos << QStringLiteral("/home/user/Pictures/IMG_%1.jpg").arg(400 + photo, 4, 10, QLatin1Char('0'));
    report.addFilesForRemovedPrinter(photoSet, photos);
    const auto pictures = std::make_shared<AlertPictures>(folder.filePath("tool-alert-not-printed.png"));
    KRAlertPresenter::install(pictures);
    report.alertIfNeeded();
    QCoreApplication::processEvents();
    KRAlertPresenter::install(nullptr);
    return pictures->saved;
}

bool saveSettings(const QDir& folder)
{
    SimulatedPrinters printers;
    if (!printers.isLoaded())
        return false;
    printers.describe("a.json", kLPhotoPrinter);
    const std::unique_ptr<QorManager> facade = SimulatedPrinters::facade();
    KRToolPrinterManager manager(*facade);
    QTemporaryDir files;
    KRToolSettingManager settings(manager, files.filePath("toolsetting.plist"),
                                  LUMICRAFT_BINARY_DIR "/share/VARNEL/Lumicraft/Template/templates");
    KRToolSettingWindowController window(settings, manager);
    const char* names[] = {"tool-settings-photo.png", "tool-settings-document.png", "tool-settings-clip.png"};
    bool ok = saveNotPrintedAlert(folder, settings.photoSettingInfo());
    for (int tab = 0; tab < 3; ++tab) {
        window.tabView()->setCurrentIndex(tab);
        ok &= savePicture(window, folder.filePath(names[tab]));
    }
    return ok;
}

// A desktop of two overlapping windows on a grey background.
QImage madeUpDesktop(const QSize& size, const QList<ScreenGrabber::WindowInfo>& windows)
{
    QImage desktop(size, QImage::Format_RGB32);
    desktop.fill(QColor(90, 110, 130));
    QPainter painter(&desktop);
    const QColor colours[] = {QColor(250, 250, 240), QColor(220, 60, 60)};
    for (qsizetype index = windows.size() - 1; index >= 0; --index) {
        painter.fillRect(windows[index].bounds, colours[index % 2]);
        painter.setPen(Qt::black);
        painter.drawText(windows[index].bounds.adjusted(10, 10, 0, 0), windows[index].name);
    }
    return desktop;
}

void send(QWidget& view, QEvent::Type type, QPoint point, Qt::MouseButton button)
{
    QMouseEvent event(type, point, view.mapToGlobal(point), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

bool saveOverlay(const QDir& folder, FakeScreenGrabber& grabber)
{
    const QSize size(800, 500);
    const QList<ScreenGrabber::WindowInfo> windows
        = {{2, "Notes", QRect(380, 180, 300, 220)}, {1, "Photos", QRect(80, 60, 420, 300)}};
    grabber.desktop = madeUpDesktop(size, windows);
    KRClipSelectionView area(KRClipSelectionView::Type::Area, grabber.desktop, grabber.desktop.rect(), grabber, windows);
    area.resize(size);
    send(area, QEvent::MouseButtonPress, {600, 420}, Qt::LeftButton);
    send(area, QEvent::MouseMove, {200, 120}, Qt::LeftButton);
    KRClipSelectionView window(KRClipSelectionView::Type::Window, grabber.desktop, grabber.desktop.rect(), grabber, windows);
    window.resize(size);
    send(window, QEvent::MouseMove, {150, 150}, Qt::NoButton);
    bool ok = savePicture(area, folder.filePath("tool-clip-area.png"));
    ok &= savePicture(window, folder.filePath("tool-clip-window.png"));
    return ok;
}

// A set of 20 photos with 8 sent, then complete.
bool saveProgress(const QDir& folder)
{
    KRPrintIndicatorWindowController progress;
    progress.showIndicatorWindow();
    progress.startProgressWithMaxValue(20);
    progress.incrementIndicatorWithValue(8);
    if (!progress.window())
        return false;
    QWidget& window = *progress.window()->window();
    bool ok = savePicture(window, folder.filePath("tool-progress-running.png"));
    progress.completeProgress();
    ok &= savePicture(window, folder.filePath("tool-progress-complete.png"));
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Fresh settings: the simulated printer starts from its defaults on every run.
    const TestUserFolders userFolders;
    const std::optional<QDir> folder = screenshotFolder(argc, argv);
    if (!folder)
        return 2;
    FakeScreenGrabber grabber;
    // Every picture is tried, also after one failed.
    bool ok = saveWindow(*folder, grabber);
    ok &= saveSettings(*folder);
    ok &= saveOverlay(*folder, grabber);
    ok &= saveProgress(*folder);
    return ok ? 0 : 1;
}
