/*
 * Turns the window's signals, the channel's requests and the start arguments into job sets for the
 * print manager. Opened files gather in a waiting list that is emptied into the next set of files,
 * while dropped files and clips are passed on directly. Starting a set switches the commands off
 * and hands over a callback that switches them on again; printingEnded has the waiting list looked
 * at once more. A close during a set is held back by the event filter and carried out by that
 * callback.
 */
#include "KRToolAppDelegate.h"

#include "KRAlertController.h"
#include "KRClipViewController.h"
#include "KRDropViewController.h"
#include "KRLocalization.h"
#include "network/KRNetworkEnvironment.h"
#include "network/KRNetworkUtils.h"
#include "KRToolAlerts.h"
#include "KRToolChannel.h"
#include "KRToolMenuBar.h"
#include "KRToolPrintManager.h"
#include "KRToolPrinterManager.h"
#include "KRToolSettingManager.h"
#include "KRToolSettingWindowController.h"
#include "KRToolUtility.h"
#include "KRToolWindow.h"
#include "ScreenGrabber.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>

// The order of the members matters: the grabber is in its member before the clip view controller
// takes a reference to it, and the window comes after both views. The window's main area becomes
// the parent of the views and deletes them, and as the window is destroyed before the grabber, the
// reference stays valid as long as the clip view lives.
KRToolAppDelegate::KRToolAppDelegate(KRToolPrintManager& printManager, KRToolSettingManager& settings,
                                     KRToolPrinterManager& printers, KRToolChannel* channel,
                                     std::unique_ptr<ScreenGrabber> grabber, QObject* parent)
    : QObject(parent)
    , mPrintManager(printManager)
    , mSettings(settings)
    , mPrinters(printers)
    , mChannel(channel)
    , mGrabber(std::move(grabber))
    , mDropViewController(new KRDropViewController)
    , mClipViewController(new KRClipViewController(*mGrabber))
    , mWindow(std::make_unique<KRToolWindow>(mDropViewController, mClipViewController))
{
    mDropViewController->setPrintingCheck([this] { return mPrintManager.isPrinting(); });
    connect(mDropViewController, &KRDropViewController::didDropedItems, this, &KRToolAppDelegate::didDropedItems);
    connect(mClipViewController, &KRClipViewController::didClipImage, this, &KRToolAppDelegate::didClipImage);
    connect(mWindow.get(), &KRToolWindow::helpButtonDidClick, this, &KRToolAppDelegate::showHelp);
    connect(mWindow.get(), &KRToolWindow::settingsButtonDidClick, this, &KRToolAppDelegate::showSettings);
    KRToolMenuBar* menu = mWindow->menuBar();
    connect(menu->helpItem(), &QAction::triggered, this, &KRToolAppDelegate::showHelp);
    // As the settings button: no print starts behind the settings window.
    connect(menu->preferencesItem(), &QAction::triggered, this, &KRToolAppDelegate::showSettings);
    connect(menu->quitItem(), &QAction::triggered, mWindow.get(), &QWidget::close);
    // Closing the window quits the tool, also during a job set.
    mWindow->installEventFilter(this);
    // The empty list stands for the waiting files alone: those opened during the set start now.
    connect(&mPrintManager, &KRToolPrintManager::printingEnded, this, [this] { printFiles({}); });
    // The name is kept at every file, so that a close later in the set can show it at once; when
    // already quitting, the message moves on with the files.
    connect(&mPrintManager, &KRToolPrintManager::sendingFile, this, [this](const QString& path) {
        mFileInTurn = QFileInfo(path).fileName();
        if (mQuitsAfterJobSet)
            showQuittingMessage();
    });
    if (mChannel) {
        connect(mChannel, &KRToolChannel::openFilesRequested, this, &KRToolAppDelegate::openFiles);
        connect(mChannel, &KRToolChannel::showClipViewRequested, this, [this] {
            mWindow->showView(KRToolWindow::ViewType::Clip);
            mWindow->bringForward();
        });
        connect(mChannel, &KRToolChannel::showWindowRequested, mWindow.get(), &KRToolWindow::bringForward);
        connect(mChannel, &KRToolChannel::clipCommandsEnabledChanged, mClipViewController,
                &KRClipViewController::allButtonEnabled);
    }
}

KRToolAppDelegate::~KRToolAppDelegate() = default;

KRToolSettingWindowController& KRToolAppDelegate::settingWindowController()
{
    // Made at the first request and kept for the later ones.
    if (!mSettingWindowController)
        mSettingWindowController = std::make_unique<KRToolSettingWindowController>(mSettings, mPrinters, mWindow.get());
    return *mSettingWindowController;
}

void KRToolAppDelegate::applicationDidFinishLaunching(bool showClipView, const QStringList& files)
{
    // The tool stays usable without a printer: its settings can still be looked at.
    if (mPrinters.selectablePrinterList().isEmpty() && files.isEmpty())
        KRToolAlerts::noPrinter(mPrinters);
    mWindow->helpEnabled(true);
    mWindow->show();
    // Placed after show(), because the position is worked out from frameGeometry(), which cannot
    // count the window's borders before it is shown.
    mWindow->placeOnScreen();
    mWindow->raise();
    mWindow->activateWindow();
    if (showClipView)
        mWindow->showView(KRToolWindow::ViewType::Clip);
    openFiles(files);
}

void KRToolAppDelegate::openFiles(const QStringList& paths)
{
    // Queued before the attempt to print, so that the files stay in the list when a set is
    // running.
    mWaitingFiles << paths;
    printFiles({});
}

void KRToolAppDelegate::didDropedItems(const QStringList& paths)
{
    QStringList files;
    QStringList folders;
    for (const QString& path : paths)
        (QFileInfo(path).isDir() ? folders : files) << path;
    if (!folders.isEmpty())
        KRToolAlerts::droppedFolders(folders);
    printFiles(files);
}

void KRToolAppDelegate::printFiles(const QStringList& paths)
{
    // Leaving before the waiting list is taken keeps its files for a later call.
    if (mPrintManager.isPrinting())
        return;
    // The list is emptied as it is read, so a waiting file goes into one set only. With a.pdf
    // passed and b.png waiting, the set is a.pdf, b.png.
    const QStringList files = paths + std::exchange(mWaitingFiles, {});
    if (files.isEmpty())
        return;
    allButtonEnabled(false);
    mFileInTurn.clear();
    // The callback may come after this object is gone; the guarded pointer is null then and
    // nothing is called.
    const QPointer<KRToolAppDelegate> self(this);
    mPrintManager.printItemWithPaths(files, [self] {
        if (self)
            self->jobSetDidFinish();
    });
}

void KRToolAppDelegate::didClipImage(const QByteArray& pngData, KRClipType clipType)
{
    const std::optional<QString> path = KRToolUtility::writeToFileWithImageData(pngData, KRToolUtility::clipFolder());
    if (!path) {
        // No set starts without a file, so no callback would bring the clip buttons back.
        mClipViewController->allButtonEnabled(true);
        return;
    }
    // Without a channel the clip is printed even when the setting asks for editing.
    if (mSettings.clipSettingInfo().isEditLumicraft() && mChannel) {
        mChannel->handOffClip(*path, clipType);
        return;
    }
    if (mPrintManager.isPrinting()) {
        // The clip is kept; its buttons come back when the running job set ends.
        return;
    }
    allButtonEnabled(false);
    mFileInTurn.clear();
    const QPointer<KRToolAppDelegate> self(this);
    mPrintManager.printClipImageWithPath(*path, clipType, [self] {
        if (self)
            self->jobSetDidFinish();
    });
}

void KRToolAppDelegate::jobSetDidFinish()
{
    allButtonEnabled(true);
    // This close gets through the event filter only if isJobSetRunning() is already false when the
    // callback runs.
    if (mQuitsAfterJobSet)
        mWindow->close();
}

bool KRToolAppDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mWindow.get() || event->type() != QEvent::Close || !mPrintManager.isJobSetRunning())
        return QObject::eventFilter(watched, event);
    // Quitting during a job set: what is left of it is cancelled, and the window closes, which
    // quits, once the job being sent is through (its worker still needs the main thread).
    mQuitsAfterJobSet = true;
    // Cleared before the cancelling, because printingEnded calls printFiles(), which would start a
    // new set from files still waiting.
    mWaitingFiles.clear();
    mPrintManager.cancelPrinting(true);
    showQuittingMessage();
    // Both are needed: the true result keeps the event from the window's own handler, and a close
    // event left accepted would still close the window.
    event->ignore();
    return true;
}

void KRToolAppDelegate::showQuittingMessage()
{
    mWindow->showQuittingMessage(mFileInTurn.isEmpty()
                                     ? KRLocalizedString(QStringLiteral("tool_quitting"))
                                     : KRLocalizedString(QStringLiteral("tool_quitting_after_file")).arg(mFileInTurn));
}

void KRToolAppDelegate::allButtonEnabled(bool enabled)
{
    mWindow->allButtonEnabled(enabled);
    // Switching off reaches the clip view in any case; switching on leaves its buttons off while
    // the channel has the clip commands disabled.
    mClipViewController->allButtonEnabled(enabled && (!mChannel || mChannel->clipCommandsEnabled()));
}

void KRToolAppDelegate::showHelp()
{
    // The button and the item may have been enabled before the network went.
    if (!KRNetworkEnvironment::isNetworkAvailable()) {
        KRAlertController::alertHelpUnreachable();
        return;
    }
    KRNetworkUtils::helpURLInBackground(this, [](const std::optional<QUrl>& url) {
        if (url)
            KRNetworkUtils::openInBrowserWithURL(url);
        else
            KRAlertController::alertHelpUnreachable();
    });
}

void KRToolAppDelegate::showSettings()
{
    mDropViewController->setDraggingEnable(false);
    allButtonEnabled(false);
    // The lines below rely on showWindow() returning only once the settings window is closed;
    // otherwise dropping and the commands would come back behind it.
    settingWindowController().showWindow();
    mDropViewController->setDraggingEnable(true);
    allButtonEnabled(true);
}
