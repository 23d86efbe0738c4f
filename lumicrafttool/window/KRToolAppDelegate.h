#pragma once

#include "KRToolUtility.h"

#include <QObject>
#include <QStringList>

#include <memory>

class KRClipViewController;
class KRDropViewController;
class KRToolChannel;
class KRToolPrintManager;
class KRToolSettingManager;
class KRToolPrinterManager;
class KRToolSettingWindowController;
class KRToolWindow;
class ScreenGrabber;

// What the tool's window does: files opened or dropped go to the print manager, clips to printing
// or to the main program, the settings button runs the settings window, the help button opens the
// online help, and the main program's request brings up the clip view. While a job set or the
// settings window runs, the commands are off. Closing the window (or Quit) during a job set cancels
// what is left of it and quits once the job being sent is through; meanwhile the window says which
// file it waits for. Main thread.
class KRToolAppDelegate : public QObject
{
    Q_OBJECT
public:
    // The channel may be null (no session bus): clips are then printed or kept, never handed over.
    // The clips read the display through the grabber.
    KRToolAppDelegate(KRToolPrintManager& printManager, KRToolSettingManager& settings, KRToolPrinterManager& printers,
                      KRToolChannel* channel, std::unique_ptr<ScreenGrabber> grabber, QObject* parent = nullptr);
    ~KRToolAppDelegate() override;

    // The start: places and shows the window, shows the clip view when asked to, and prints the
    // files the tool was started with. Where there is no printer it warns and goes on; with files,
    // their job set's alert alone tells why they were not printed.
    void applicationDidFinishLaunching(bool showClipView, const QStringList& files = {});

    KRToolWindow& window() const { return *mWindow; }
    KRDropViewController& dropViewController() const { return *mDropViewController; }
    KRClipViewController& clipViewController() const { return *mClipViewController; }
    KRToolSettingWindowController& settingWindowController();

    // Files opened through the desktop or a second start: printed now, or when the running job
    // set has ended.
    void openFiles(const QStringList& paths);
    // Files dropped on the drop view: printed unless a job set runs; folders among them are named
    // in an alert and left out.
    void didDropedItems(const QStringList& paths);
    // A clip's PNG data: written to a new clip file in the private temporary folder, then handed
    // to the main program when the Clip set says so, else printed unless a job set runs.
    void didClipImage(const QByteArray& pngData, KRClipType clipType);

    // The drop, clip and settings buttons, help, and the clip view's buttons.
    void allButtonEnabled(bool enabled);
    // Resolves the help page off the main thread and opens it in the browser (http and https only);
    // says that help cannot be reached when it does not resolve (offline, say).
    void showHelp();
    // Runs the settings window with dropping and the commands off.
    void showSettings();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void printFiles(const QStringList& paths);
    // The commands come back, or the tool quits when that was asked during the set.
    void jobSetDidFinish();
    // Says in the window what the tool waits for before it quits: the file in turn, if any yet.
    void showQuittingMessage();

    KRToolPrintManager& mPrintManager;
    KRToolSettingManager& mSettings;
    KRToolPrinterManager& mPrinters;
    KRToolChannel* mChannel;
    std::unique_ptr<ScreenGrabber> mGrabber;
    KRDropViewController* mDropViewController;
    KRClipViewController* mClipViewController;
    std::unique_ptr<KRToolWindow> mWindow;
    std::unique_ptr<KRToolSettingWindowController> mSettingWindowController;
    QStringList mWaitingFiles;
    // The name of the file whose turn came last in the running set; empty before the first.
    QString mFileInTurn;
    bool mQuitsAfterJobSet = false;
};
