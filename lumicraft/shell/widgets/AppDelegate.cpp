#include "AppDelegate.h"

#include "KRAlertController.h"
#include "analytics/KRAnalytics4Manager.h"
#include "KRApplicationManager.h"
#include "KRBasePageViewController.h"
#include "KRCategoryInfo.h"
#include "KRClipHandOff.h"
#include "KRConfig.h"
#include "KRContentsManager.h"
#include "KREditDataManager.h"
#include "KRHandOffNotice.h"
#include "KRImageData.h"
#include "KRMainMenu.h"
#include "KRMainViewController.h"
#include "KRMainWindow.h"
#include "KRMenu.h"
#include "KRMenuItem.h"
#include "KRNavigationManager.h"
#include "KRPath.h"
#include "KRPhotoManager.h"
#include "KRPrinterInfo.h"
#include "KRPrinterManager.h"
#include "KRSettings.h"
#include "KRSettingsOwnerAlert.h"
#include "KRShortIdentifier.h"
#include "KRSplashWindow.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRTemplateProject.h"
#include "KRUndecodableNameLink.h"
#include "KRUsageSituationSurveyWindow.h"
#include "KRUsersFolder.h"
#include "KRUtil.h"
#include "WNOutsideFile.h"
#include "analytics/KRUsageSituationSurveySchedule.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace {

// A path the program reads as a photo: absolute, a regular file, of an image type it supports.
bool isReadableImagePath(const QString& path)
{
    const QFileInfo info(path);
    return info.isAbsolute() && info.isFile() && KRUtil::isSupportExtension(info.suffix().toUpper());
}

// A project file by its name: the extension exactly "lcpx".
bool isProjectPath(const QString& path)
{
    return QFileInfo(path).suffix() == QLatin1String("lcpx");
}

// The project files named among several files, in their order.
QStringList projectFilesAmong(const QStringList& paths)
{
    if (paths.size() < 2)
        return {};
    QStringList projects;
    for (const QString& path : paths) {
        if (isProjectPath(path))
            projects.append(path);
    }
    return projects;
}

// Whether the main window shows the purpose-selection page.
bool showsTopPage()
{
    const KRMainViewController* main = KRApplicationManager::sharedManager().mainViewController();
    const KRBasePageViewController* page = main ? main->currentPageViewController() : nullptr;
    return page && page->page() == KRNavigationManager::PagePurposeSelection;
}

// What becomes of something handed over that the running program did not take: what met another
// step's open question is handed in again (waitAgain) to wait for its answer, as it does for a modal
// window; anything else is told why, once.
void turnAway(KRLetGoAnswer answer, const KRHandOffNotice& notice, const std::function<void()>& waitAgain)
{
    if (answer == KRLetGoAnswer::otherQuestionOpen)
        waitAgain();
    else
        notice.tell(answer);
}

// Cut, copy and paste act on the focused text field.
void editFocusedText(const QString& command)
{
    if (QWidget* focus = QApplication::focusWidget())
        QMetaObject::invokeMethod(focus, command.toLatin1().constData());
}

}  // namespace

AppDelegate::AppDelegate(KRMainWindow* mainWindow, const QStringList& arguments, QObject* parent)
    : QObject(parent)
    , mMainWindow(mainWindow)
    , mArguments(arguments)
{
    mMainMenu = KRMainMenu::build(mainWindow ? mainWindow->menuBar() : nullptr, [this](KRMenuItem* item) {
        if (item->isAppInfo())
            aboutApp();
        else if (item->isPreferences())
            openPereferecesWindow();
        else if (item->isAppQuit())
            menuItemActionQuit();
        else if (item->type() == QLatin1String("cut") || item->type() == QLatin1String("copy")
                 || item->type() == QLatin1String("paste"))
            editFocusedText(item->type());
        else
            menuItemAction(item);
    });
    KRMenu::setMainMenu(mMainMenu.get());
    KRMenu::editStringEnabled(false);
    // Files and links wait while another step's save question is open: once it has its answer they
    // ask their own, never taking an answer the user gave to another step.
    const auto whileSaveQuestionOpen = [](const std::function<void()>& resume) {
        return KRApplicationManager::sharedManager().deferUntilSaveQuestionEnds(resume);
    };
    mHandOffs.setHold(whileSaveQuestionOpen);
    if (mMainWindow)
        mMainWindow->closeRequested = [this] { closeButtonDidClick(); };
}

AppDelegate::~AppDelegate()
{
    if (KRMenu::mainMenu() == mMainMenu.get())
        KRMenu::setMainMenu(nullptr);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    mAppCondition = AppCondition::launching;
    mQuitType = 1;
    if (mMainWindow)
        mMainWindow->setFrameAutosaveName(QStringLiteral("mainWindow"));
    // Wake-up from sleep (the login manager) and screen changes.
    QDBusConnection::systemBus().connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                         QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                                         this, SLOT(prepareForSleep(bool)));
    if (auto* app = qGuiApp) {
        connect(app, &QGuiApplication::primaryScreenChanged, this, &AppDelegate::screenConfigChanged);
        if (QScreen* screen = app->primaryScreen())
            connect(screen, &QScreen::geometryChanged, this, &AppDelegate::screenConfigChanged);
        connect(app, &QGuiApplication::commitDataRequest, this, &AppDelegate::commitDataRequest);
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            applicationShouldTerminate();
            applicationWillTerminate();
        });
    }
    if (mMainWindow)
        mMainWindow->hide();

    mSplashWindow = std::make_unique<KRSplashWindow>();
    bool started = false;
    mSplashWindow->showSplashWindow([this, &started] {
        started = true;
        showConsentThenMainWindow();
    });
    if (!started)
        return false;
    QTimer::singleShot(0, this, [this] {
        KRAnalytics4Manager::sharedManager().sendUnsentData(
            [launchType = mLaunchType] { KRAnalytics4Manager::sharedManager().sendAppStart(launchType); });
    });
    KRConfig::setLaunchedVersion(KRUtil::currentKRV());
    startUpDidFinish();
    return true;
}

bool AppDelegate::wasSplashClosedByUser() const
{
    return mSplashWindow && mSplashWindow->mode() == KRSplashWindow::modeSplash && mSplashWindow->wasClosedByUser();
}

void AppDelegate::showConsentThenMainWindow()
{
    // Settings that cannot be read or kept are told first, and answered: they explain why the
    // questions of a first start come (again).
    KRSettingsOwnerAlert::tellWhenAnotherUsers();
    if (!KRUsageSituationSurveySchedule::isDueAtStartup()) {
        showMainWindow();
        return;
    }
    KRUsageSituationSurveyWindow consent;
    consent.showUsageSituationSurveyWindow([this] { showMainWindow(); });
}

void AppDelegate::startUpDidFinish()
{
    KRUsersFolder::make(KRPath::libraryPath());
}

void AppDelegate::showMainWindow()
{
    mHasShowInit = true;
    if (mMainWindow)
        mMainWindow->show();
    mAppCondition = AppCondition::running;
    mLaunchType = KRLaunchType::normal;
    KRApplicationManager& manager = KRApplicationManager::sharedManager();
    manager.appStartUp();
    manager.setUpMainWindow(mMainWindow);

    const bool clipStart = mArguments.contains(QLatin1String(KRClipHandOff::kToolFlag))
        && mArguments.contains(QLatin1String(KRClipHandOff::kClipPrintFlag));
    if (clipStart) {
        mLaunchType = KRLaunchType::tool;
        if (mArguments.size() >= 5 && toolEditSetUp(mArguments.at(3), mArguments.at(4)))
            manager.editStartUpAction();
    } else if (isSaveFileStart()) {
        mLaunchType = KRLaunchType::saveFile;
        showSaveFileEditWithFilePath(mOpenFilePath);
    } else if (mUrlScheme) {
        if (mUrlScheme->projectType() == KRScheme::ProjectType::gallery)
            mLaunchType = KRLaunchType::gallery;
        else if (mUrlScheme->projectType() == KRScheme::ProjectType::artwell)
            mLaunchType = KRLaunchType::artwell;
        manager.moveTopPage();
        startUpActionWithScheme(*mUrlScheme);
    } else if (!mAddImageList.isEmpty()) {
        mLaunchType = KRLaunchType::externalApp;
        manager.moveTopPage();
        KRPhotoManager::sharedManager().addImages(mAddImageList, false);
    }
    if (!manager.loatedPageView())
        manager.moveTopPage();
    if (!mProjectsNotOpened.isEmpty())
        KRHandOffNotice::projects(std::exchange(mProjectsNotOpened, {})).tellProjectOpensAlone();
    // A clip the tool handed over while the program was starting.
    mToolClips.setReady();
    mHandOffs.setReady();
}

// ---- From outside

void AppDelegate::openFiles(const QStringList& paths)
{
    if (!mHasShowInit) {
        takeFiles(paths);
        return;
    }
    // Once the main window is up they wait their turn: a second start that handed them over has
    // ended, so they must not be dropped. Photos join the photos handed over last while those wait
    // (the starts of several files, or a save question on the way to the top page); anything else
    // waits after what came before it.
    if (mPhotosWaitingLast && !isProjectFile(paths)) {
        mPhotosWaitingLast->append(paths);
        return;
    }
    const auto waiting = std::make_shared<QStringList>(paths);
    mPhotosWaitingLast = isProjectFile(paths) ? nullptr : waiting;
    mHandOffs.receive(
        [this, waiting] {
            if (mPhotosWaitingLast == waiting)
                mPhotosWaitingLast = nullptr;
            takeFiles(*waiting);
        },
        [waiting] {
            if (isProjectFile(*waiting)) {
                KRHandOffNotice::project(waiting->first()).tellProgramQuitting();
                return;
            }
            if (const auto images = imageDataListWithPaths(*waiting); !images.isEmpty())
                KRHandOffNotice::photos(images).tellProgramQuitting();
            if (const QStringList projects = projectFilesAmong(*waiting); !projects.isEmpty())
                KRHandOffNotice::projects(projects).tellProjectOpensAlone();
        });
}

bool AppDelegate::isProjectFile(const QStringList& paths)
{
    return paths.size() == 1 && isProjectPath(paths.first());
}

void AppDelegate::takeFiles(const QStringList& paths)
{
    if (isProjectFile(paths)) {
        if (!mHasShowInit) {
            mOpenFilePath = paths.first();
            return;
        }
        const QString path = paths.first();
        KRApplicationManager::sharedManager().saveCheckBeforeShowing(
            KRWhenLetGo([this, path] { showSaveFileEditWithFilePath(path); },
                        [this, path](KRLetGoAnswer answer) {
                            turnAway(answer, KRHandOffNotice::project(path), [this, path] { openFiles({path}); });
                        }));
        return;
    }
    // A project is opened only on its own: named with other files, it is not opened, and the user
    // is told why (once the main window is up); the photos among them go on.
    if (const QStringList projects = projectFilesAmong(paths); !projects.isEmpty()) {
        if (mHasShowInit)
            KRHandOffNotice::projects(projects).tellProjectOpensAlone();
        else
            mProjectsNotOpened.append(projects);
    }
    if (paths.size() > kMaxOpenedImages) {
        KRAlertController::alertOverLimitPhotos(kMaxOpenedImages);
        return;
    }
    const auto images = imageDataListWithPaths(paths);
    if (images.isEmpty())
        return;
    if (!mHasShowInit) {
        // Starts at the same instant all hand their photos to the one that shows the window.
        if (mAddImageList.size() + images.size() > kMaxOpenedImages) {
            KRAlertController::alertOverLimitPhotos(kMaxOpenedImages);
            return;
        }
        mAddImageList.append(images);
        return;
    }
    // A running program takes them as it does at start: the top page with these photos chosen. There
    // they join the photos chosen already, which earlier starts opened (reaching the top page clears
    // the photos). The way there asks about the design being edited; a user who stays keeps design
    // and photos, and is told why the photos were not opened.
    if (showsTopPage()) {
        KRPhotoManager& photos = KRPhotoManager::sharedManager();
        if (photos.selectedImages().size() + images.size() > kMaxOpenedImages)
            KRAlertController::alertOverLimitPhotos(kMaxOpenedImages);
        else
            photos.addImages(images, false);
        return;
    }
    KRApplicationManager::sharedManager().moveTopPage(
        KRWhenLetGo([images] { KRPhotoManager::sharedManager().addImages(images, false); },
                    [this, images, paths](KRLetGoAnswer answer) {
                        turnAway(answer, KRHandOffNotice::photos(images), [this, paths] { openFiles(paths); });
                    }));
}

void AppDelegate::handleGetURLEvent(const QString& url)
{
    auto scheme = KRScheme::initWithSchemeString(url);
    if (!scheme)
        return;
    if (!mHasShowInit) {
        mUrlScheme = std::move(scheme);
        return;
    }
    receiveLink(*scheme);
}

void AppDelegate::receiveLink(const KRScheme& scheme)
{
    // As files: a second start that handed it over has ended, so it waits its turn.
    mPhotosWaitingLast = nullptr;
    mHandOffs.receive([this, scheme] { startUpActionWithScheme(scheme); },
                      [scheme] { KRHandOffNotice::link(scheme).tellProgramQuitting(); });
}

void AppDelegate::openRequests(const QStringList& requests)
{
    QStringList files;
    for (const QString& request : requests) {
        if (KRScheme::initWithSchemeString(request)) {
            handleGetURLEvent(request);
        } else if (request.startsWith(QLatin1String("file:"))) {
            // A name that is not UTF-8 keeps its bytes percent-encoded: reached through its readable link.
            const QString path = KRUndecodableNameLink::readableLocalFile(QUrl(request));
            if (!path.isEmpty())
                files.append(path);
        } else if (!request.contains(QLatin1String(":/"))) {
            // A link the handing start made would go with that start's folder of links.
            files.append(KRUndecodableNameLink::adoptedPath(request));
        }
    }
    if (!files.isEmpty())
        openFiles(files);
}

void AppDelegate::receiveClipImage(const QString& imagePath, const QString& clipLabel)
{
    // A clip not taken as the program quits is answered as a declined one is.
    mToolClips.receive([this, imagePath, clipLabel] { takeClipImage(imagePath, clipLabel); },
                       [] { KRApplicationManager::sharedManager().sendLoadDidFinishToTool(); });
}

void AppDelegate::takeClipImage(const QString& imagePath, const QString& clipLabel)
{
    KRApplicationManager& manager = KRApplicationManager::sharedManager();
    // For anything but an image file, the tool is answered at once.
    if (!isReadableImagePath(imagePath)) {
        manager.sendLoadDidFinishToTool();
        return;
    }
    manager.clipSaveCheck([this, imagePath, clipLabel](bool goOn) {
        KRApplicationManager& shell = KRApplicationManager::sharedManager();
        if (goOn && toolEditSetUp(imagePath, clipLabel))
            shell.editStartUpAction();
        else
            shell.sendLoadDidFinishToTool();
    });
    if (mMainWindow) {
        mMainWindow->raise();
        mMainWindow->activateWindow();
    }
}

void AppDelegate::receiveWakeNote()
{
    if (mAppCondition != AppCondition::launching)
        return;
    KRAlertController::errorAbnormalDetection();
    KRApplicationManager::sharedManager().terminate();
}

void AppDelegate::prepareForSleep(bool sleeping)
{
    if (!sleeping)
        receiveWakeNote();
}

void AppDelegate::screenConfigChanged()
{
    if (!KRUtil::checkScreenSize())
        KRAlertController::alertChangeResolutioin();
}

// ---- Menu and window actions

void AppDelegate::aboutApp()
{
    showAboutLumicraftWindow();
}

void AppDelegate::showAboutLumicraftWindow()
{
    mSplashWindow = std::make_unique<KRSplashWindow>();
    mSplashWindow->showAboutLumicraftWindow();
}

void AppDelegate::openPereferecesWindow()
{
    if (mSettingsWindow)
        mSettingsWindow->close();
    mSettingsWindow = std::make_unique<KRSettingsWindow>();
    mSettingsWindow->setDelegate(this);
    mSettingsWindow->showWindow();
}

void AppDelegate::settingDidChange()
{
    KRApplicationManager::sharedManager().settingDidChange();
}

void AppDelegate::usageSituationSurveyDidChange()
{
    KRApplicationManager::sharedManager().usageSituationSurveyDidChange();
}

void AppDelegate::menuItemAction(KRMenuItem* item)
{
    KRKeyEvent event;
    event.setType(unsigned(item->keyType()));
    KRApplicationManager::sharedManager().menuItemEvent(event);
}

void AppDelegate::menuItemActionQuit()
{
    mQuitType = 0;
    confirmQuit();
}

void AppDelegate::closeButtonDidClick()
{
    mQuitType = 0;
    confirmQuit();
}

void AppDelegate::confirmQuit()
{
    // Asked already: that question's answer decides.
    if (std::exchange(mIsQuitAsked, true))
        return;
    KRApplicationManager::sharedManager().saveCheck([this](bool goOn) {
        if (!goOn) {
            mQuitType = 1;
            mIsQuitAsked = false;
            return;
        }
        mQuitBegun = true;
        refuseWaitingHandOffs();
        KRApplicationManager::sharedManager().wilQuitApp();
        if (mMainWindow)
            mMainWindow->closeWithoutAsking();
    });
}

void AppDelegate::refuseWaitingHandOffs()
{
    mPhotosWaitingLast = nullptr;
    mHandOffs.refuseWaiting();
    mToolClips.refuseWaiting();
}

bool AppDelegate::confirmQuitFromDock()
{
    mIsQuitDock = false;
    KRApplicationManager& manager = KRApplicationManager::sharedManager();
    manager.saveCheck([this](bool goOn) {
        if (goOn)
            mIsQuitDock = true;
        mQuitType = 1;
    });
    // The answer is wanted now: a save the check waits for or starts decides it.
    manager.waitForSaves();
    return mIsQuitDock;
}

void AppDelegate::commitDataRequest(QSessionManager& manager)
{
    if (!manager.allowsInteraction())
        return;
    const bool quit = confirmQuitFromDock();
    manager.release();
    if (!quit)
        manager.cancel();
}

void AppDelegate::saveSelectedPrinter(const KRPrinterManager& printers)
{
    auto settings = KRConfig::settings();
    const auto& printer = printers.selectedPrinterInfo();
    if (!settings || !printer)
        return;
    settings->setPrinterDisplayName(printer->displayName());
    // The next start selects the printer by its queue.
    settings->setQueueName(printer->queueName());
    KRConfig::setSettings(settings);
}

void AppDelegate::applicationShouldTerminate()
{
    if (mEnded)
        return;
    mEnded = true;
    saveSelectedPrinter(KRPrinterManager::sharedManager());
    KRApplicationManager::sharedManager().appEnd();
}

void AppDelegate::applicationWillTerminate()
{
    // A project file being written is finished first; the pages it reads may lie in the folder below.
    KRTemplateProject::waitForSaves();
    const QString unpacked = KRPath::lcpUnzipDirectoryPath();
    if (QFileInfo(unpacked).isDir())
        QDir(unpacked).removeRecursively();
    QDBusConnection::systemBus().disconnect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                                            this, SLOT(prepareForSleep(bool)));
}

// ---- Steps

bool AppDelegate::toolEditSetUp(const QString& imagePath, const QString& clipId)
{
    if (!isReadableImagePath(imagePath))
        return false;
    KRPhotoManager& photos = KRPhotoManager::sharedManager();
    photos.removeAllSelectedImage();
    photos.addImages(KRPhotoManager::ImageList{std::make_shared<KRImageData>(imagePath)}, false);

    KRNavigationManager& navigation = KRNavigationManager::sharedManager();
    KRContentsManager& contents = KRContentsManager::sharedManager();
    navigation.setSelectedCategoryInfo(std::make_shared<KRCategoryInfo>(QStringLiteral("LA_SP")));
    navigation.setSelectedContentsInfo(contents.simpleEditTemplateInfo());
    navigation.setSelectedPaperSizeID(KRContentsManager::clipEditPaperSizeSN());

    KREditDataManager& session = KREditDataManager::sharedManager();
    if (!session.loadSelectedTemplate())
        return false;
    session.setAnalyticsEventTrigger(QStringLiteral("Tool Clip"));
    session.setAnalyticsEventType(KRShortIdentifier::acceptedOrAbsent(clipId));
    const auto& project = session.loadedProject();
    const auto firstPage = project ? project->templateInfoWithIndex(0) : nullptr;
    if (!firstPage)
        return false;
    firstPage->setBorderType(KRBorderType::bordered);
    KRPrinterManager::sharedManager().selectMargin(true);
    if (const auto& layout = firstPage->editedPaperSize(); layout && layout->imageFrames()) {
        for (const auto& frame : *layout->imageFrames()) {
            if (frame)
                frame->setFitting(KRPhotoFitting::fit);
        }
    }
    session.setEditMode(KREditMode::quickEdit);
    return true;
}

void AppDelegate::showSaveFileEditWithFilePath(const QString& path)
{
    if (KREditDataManager::sharedManager().loadProjectWithPath(path))
        KRApplicationManager::sharedManager().editStartUpAction();
}

void AppDelegate::startUpActionWithScheme(const KRScheme& scheme)
{
    const auto declined = [this, scheme](KRLetGoAnswer answer) {
        turnAway(answer, KRHandOffNotice::link(scheme), [this, scheme] { receiveLink(scheme); });
    };
    // Any other link leads to the top page, whose way there asks about an edited design itself.
    KRApplicationManager& manager = KRApplicationManager::sharedManager();
    if (!manager.followLink(scheme, declined))
        manager.moveTopPage(KRWhenLetGo([] {}, declined));
}

QList<std::shared_ptr<KRImageData>> AppDelegate::imageDataListWithPaths(const QStringList& paths)
{
    QList<std::shared_ptr<KRImageData>> images;
    for (const QString& path : paths) {
        // A pipe or device named like a photo is never opened.
        if (KRUtil::isSupportExtension(QFileInfo(path).suffix().toUpper()) && WNOutsideFile::isRegularFile(path))
            images.append(std::make_shared<KRImageData>(path));
    }
    return images;
}
