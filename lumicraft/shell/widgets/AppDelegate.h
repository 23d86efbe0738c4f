#pragma once

#include "KRScheme.h"
#include "KRSettingsWindow.h"
#include "KRHandOffReceiver.h"
#include "analytics/KRAnalyticsKinds.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class KRImageData;
class KRMainWindow;
class KRMenu;
class KRPrinterManager;
class KRMenuItem;
class KRSplashWindow;
class QSessionManager;

// The main program's delegate: runs the start-up (splash) and shows the main window with exactly
// one start action, and answers what reaches the program from outside afterwards: project files
// and images named on the command line or handed over by a second start, link requests, screen
// clips of the quick-print tool, wake-up and screen changes, the menu's commands and both ways of
// quitting. Page moves, the save check and project opening are the application manager's.
// Main thread only.
class AppDelegate : public QObject, private KRSettingsWindowDelegate
{
    Q_OBJECT
public:
    // Whether the main window has been shown since the launch finished.
    enum class AppCondition : qint64 {
        launching = 0,
        running = 1,
    };
    // Opened images above this count are refused.
    static constexpr qsizetype kMaxOpenedImages = 100;

    // arguments: the program's arguments, its own path first (the tool's clip flags are read there).
    AppDelegate(KRMainWindow* mainWindow, const QStringList& arguments, QObject* parent = nullptr);
    ~AppDelegate() override;

    // Builds the menus, runs the splash (which shows the main window when the start-up ends well)
    // and stores the launched version; false when a start-up check ended the program or the user
    // closed the splash.
    bool applicationDidFinishLaunching();
    // The user closed the splash: the program quits without an error.
    bool wasSplashClosedByUser() const;
    // Shows the main window and runs the one start action.
    void showMainWindow();

    // ---- From outside
    // Files named by the user: exactly one "lcpx" is a project; else images, kept for the start
    // action before start-up (those of starts at the same instant together), afterwards the top
    // page with them chosen, after the save question. Projects named among other files are not
    // opened, and the user is told why once the main window is up. Photos of several starts that
    // wait one after another join each other, and on the top page the photos chosen there.
    // Once the main window is up, files and links wait, each in its turn, for what was handed over
    // before them, for any modal window and for another step's save question.
    void openFiles(const QStringList& paths);
    // A link request: kept for the start action before start-up (a later one replaces it), afterwards
    // acted on as files are.
    void handleGetURLEvent(const QString& url);
    // Requests of a second start (links, file paths, file URLs), taken as the user's own.
    void openRequests(const QStringList& requests);
    // A clip of the quick-print tool (already checked to come from it): taken once the main window
    // is up and no modal window is open.
    void receiveClipImage(const QString& imagePath, const QString& clipLabel);
    void receiveWakeNote();
    void screenConfigChanged();

    // ---- Menu and window actions
    void aboutApp();
    // Closes a preferences window already open and opens a new one.
    void openPereferecesWindow();
    KRSettingsWindow* settingsWindow() const { return mSettingsWindow.get(); }
    void menuItemAction(KRMenuItem* item);
    void menuItemActionQuit();
    void closeButtonDidClick();
    // A quit from outside (session log-out): cancelled when the save check stops it.
    void commitDataRequest(QSessionManager& manager);
    // The save check of a quit from outside, answered now: true when the program may end.
    bool confirmQuitFromDock();
    // Before the program ends: stores the printer and sends the end-of-use events.
    void applicationShouldTerminate();
    void applicationWillTerminate();

    // ---- Steps
    bool toolEditSetUp(const QString& imagePath, const QString& clipId);
    void showSaveFileEditWithFilePath(const QString& path);
    // Follows the link; one the program does not follow (the user kept the design being edited, no
    // main view) is told why, once.
    void startUpActionWithScheme(const KRScheme& scheme);
    static QList<std::shared_ptr<KRImageData>> imageDataListWithPaths(const QStringList& paths);
    bool isSaveFileStart() const { return !mOpenFilePath.isEmpty(); }

    // ---- State
    AppCondition appCondition() const { return mAppCondition; }
    qint64 quitType() const { return mQuitType; }
    // How this launch started (the application-start event's value).
    KRLaunchType launchType() const { return mLaunchType; }
    bool hasShowInit() const { return mHasShowInit; }
    // From the moment the Quit command or the close button let the design go, and while the program
    // ends: what is handed over now would be lost. While the quit's save question is open, what is
    // handed over waits for its answer; a quit that then begins tells the user what it did not take.
    bool isQuitting() const { return mQuitBegun || mEnded; }
    const QString& openFilePath() const { return mOpenFilePath; }
    const std::optional<KRScheme>& urlScheme() const { return mUrlScheme; }
    const QList<std::shared_ptr<KRImageData>>& addImageList() const { return mAddImageList; }
    KRMenu* mainMenu() const { return mMainMenu.get(); }

    // Stores the selected printer's display name and queue name in the settings record, for the
    // next start to select it again.
    static void saveSelectedPrinter(const KRPrinterManager& printers);

private slots:
    // The login manager's sleep notice: false when the machine wakes.
    void prepareForSleep(bool sleeping);

private:
    // The preferences window's news, passed on to the application manager.
    void settingDidChange() override;
    void usageSituationSurveyDidChange() override;
    // After the splash: the alert of settings that cannot be read or kept when there are such, the
    // consent window when it is due, then the main window.
    void showConsentThenMainWindow();
    void confirmQuit();
    void showAboutLumicraftWindow();
    void startUpDidFinish();
    // A clip of the tool, now: after the save check, on the clip design's edit page; the tool is
    // answered at once when the clip is not taken.
    void takeClipImage(const QString& imagePath, const QString& clipLabel);
    // Files named by the user, now: as openFiles() says. Those not taken are told why, once.
    void takeFiles(const QStringList& paths);
    // A link requested once the main window is up, acted on as handleGetURLEvent() says.
    void receiveLink(const KRScheme& scheme);
    // Exactly one "lcpx" file: a project, not photos.
    static bool isProjectFile(const QStringList& paths);
    // The quit goes on: what was handed over and still waits is told it was not taken.
    void refuseWaitingHandOffs();

    QPointer<KRMainWindow> mMainWindow;
    QStringList mArguments;
    AppCondition mAppCondition = AppCondition::launching;
    qint64 mQuitType = 1;
    bool mIsQuitDock = false;
    // The Quit command's save question is open, or was answered to quit. Apart from the quit type,
    // which a quit from outside sets again meanwhile.
    bool mIsQuitAsked = false;
    bool mQuitBegun = false;  // the Quit command's save check let the design go
    KRLaunchType mLaunchType = KRLaunchType::normal;
    bool mHasShowInit = false;
    bool mEnded = false;
    std::unique_ptr<KRSplashWindow> mSplashWindow;
    std::unique_ptr<KRSettingsWindow> mSettingsWindow;
    QString mOpenFilePath;
    std::optional<KRScheme> mUrlScheme;
    QList<std::shared_ptr<KRImageData>> mAddImageList;
    std::unique_ptr<KRMenu> mMainMenu;
    // The tool waits for one answer: a later clip takes the place of one still waiting.
    KRHandOffReceiver mToolClips{KRHandOffReceiver::Keeping::latestOnly};
    // Files and links of second starts once the main window is up, each in its turn.
    KRHandOffReceiver mHandOffs;
    // The photos handed over last while they wait, that later photos join; none once anything else
    // was handed over after them or they were taken.
    std::shared_ptr<QStringList> mPhotosWaitingLast;
    // Projects named among other files before the main window showed, told of once it shows.
    QStringList mProjectsNotOpened;
};
