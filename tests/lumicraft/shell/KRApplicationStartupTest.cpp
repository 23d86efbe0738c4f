// The programs' shared start-up, run offscreen (with the editor's services where a test needs
// them): what it installs reaches the real alert dialog path (through a scripted presenter instead
// of a screen) and the edit session, and a project saved after it records the build's version and
// reopens with its objects in place.

#include "KRApplicationStartup.h"

#include "KRAlertController.h"
#include "KRApplicationShell.h"
#include "KRConfig.h"
#include "KRCoordinateConverter.h"
#include "KREditDataManager.h"
#include "KREditSessionPresenter.h"
#include "KREditorStartup.h"
#include "KRErrorUtils.h"
#include "KRImageCachePath.h"
#include "KRImageEffectManager.h"
#include "KRInstalledService.h"
#include "KRLocalization.h"
#include "KRMainWindowShell.h"
#include "KRObject.h"
#include "KRTemplateInfo.h"
#include "KRTemplatePhoto.h"
#include "KRTemplateProject.h"
#include "KRVivoraInfo.h"
#include "ScriptedAlertPresenter.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUuid>

namespace {

// The fixture runs the real start-up before each test and then swaps in the scripted alert
// presenter, so a test body sees what start-up installed but no screen dialog. The temporary
// folders are members and outlive TearDown().
class KRApplicationStartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test body, but TearDown() still runs.
        ASSERT_TRUE(runtime.isValid() && work.isValid() && config.isValid());
        // Set before start(), so that whatever start-up finds through these variables lies in the
        // temporary folders and not in the user's own.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        KRApplicationStartup::start(QStringLiteral("Lumicraft"));
        // Follows start(), since a presenter installed by start-up would otherwise take the place
        // of the scripted one.
        KRAlertPresenter::install(presenter);
        // The edit session and the error list are shared by the whole process; what an earlier
        // test left would, for example, become the first error in the missing-photo test.
        KREditDataManager::sharedManager().reset();
        KRErrorUtils::utils().resetErrors();
    }
    void TearDown() override
    {
        // A shell installed by startEditorOver() points at a window local to the test body, which
        // is already destroyed here.
        KRApplicationShell::install(nullptr);
        KREditSessionPresenter::install(nullptr);
        KRAlertPresenter::install(nullptr);
        KREditDataManager::sharedManager().reset();
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // What the main program installs next for its editor: the shell over its window, the editor's
    // services.
    static void startEditorOver(QMainWindow& window)
    {
        KRApplicationShell::install(std::make_shared<KRMainWindowShell>(&window));
        KREditorStartup::installServices(nullptr);
    }

    // Waits for the alert whose message is the localised text of the key.
    bool alertShown(const char* key)
    {
        // Comparing localised text keeps the check independent of the language in use. Any alert
        // recorded so far may match, not just the latest.
        const QString message = KRLocalizedString(QString::fromLatin1(key));
        return waitFor([&] {
            for (const KRAlert& alert : presenter->shown) {
                if (alert.messageText == message)
                    return true;
            }
            return false;
        });
    }

    // A layout object of each text record of the page, built as a page builds it.
    static QList<QRectF> objectFrames(const KRTemplateInfo& page)
    {
        // Both calls set shared state from this page before an object is built, so a second page's
        // frames are not worked out with the first one's version or paper size.
        KREditDataManager::sharedManager().setIsCreateByVer3OrlaterPage(page.isCreatedByVer3Orlater());
        KRCoordinateConverter::converter().initApplicationPaperSize(page.editedPaperSize()->size());
        QList<QRectF> frames;
        for (const auto& record : *page.editedPaperSize()->messages()) {
            KRObject object;
            // The record's angle is used twice, for the printing frame around the centre and for
            // the rotation of the frame. The preview scale of 1.0 is the same for every page, so
            // two lists differ only if the pages do.
            object.setPrintingFrame(object.initPrintingFrameWithCenter(record->center(), record->size(), record->angle()));
            object.resizeWithPreviewScale(1.0);
            object.initFrameRotation(record->angle());
            frames.append(object.frame());
        }
        return frames;
    }

    QTemporaryDir runtime;
    QTemporaryDir work;
    QTemporaryDir config;
    std::shared_ptr<ScriptedAlertPresenter> presenter = std::make_shared<ScriptedAlertPresenter>();
};

}  // namespace

TEST_F(KRApplicationStartupTest, namesTheProgramWithTheBuildVersionAndLeavesTheShellToTheProgram)
{
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Lumicraft"));
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("4.0.0"));
    // SetUp() installs no shell, so a null here shows that start() did not install one either.
    EXPECT_EQ(KRInstalledService<KRApplicationShell>::installed(), nullptr);
}

TEST_F(KRApplicationStartupTest, photosAreCorrectedByTheEngineBesideTheProgram)
{
    EXPECT_EQ(KRInstalledService<KRCorrectionServices>::installed(), KRImageEffectManager::sharedManager());
    // cleanPath() folds the "..": a program in /opt/app/bin looks for
    // /opt/app/lib/libVivoraCore.so.
    EXPECT_EQ(KRImageEffectManager::defaultLibraryPath(),
              QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../lib/libVivoraCore.so"));
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(QColor(60, 40, 30));
    const QString photo = work.filePath("dark.jpg");
    ASSERT_TRUE(image.save(photo));
    // A fresh identifier keeps this result apart from others in the shared service, and it is
    // removed at the end because the service outlives the test. Only the size is compared, as JPEG
    // and the correction may both change pixels.
    const QString id = KRImageCachePath::newManagementID();
    EXPECT_TRUE(KRCorrectionServices::shared().generateVivoraImage(photo, KRVivoraInfo(), id));
    EXPECT_EQ(KRCorrectionServices::shared().getGeneratedImageWithManagementID(id).size(), image.size());
    KRCorrectionServices::shared().removeGeneratedVivoraImageWithManagementID(id);
}

TEST_F(KRApplicationStartupTest, aFailedSaveReachesTheAlertDialog)
{
    // The parent folders were never created, so the save fails whatever rights the user running
    // the test has.
    KRTemplateProject nowhere(work.filePath("missing/folder/Lost.lcpx"));
    nowhere.addTemplateInfo(std::make_shared<KRTemplateInfo>());
    EXPECT_FALSE(nowhere.save());
    EXPECT_TRUE(alertShown("alert_save_failed"));
    EXPECT_EQ(presenter->shown.last().informativeText, KRLocalizedString("save_failed_folder_missing"))
        << "the alert names the cause";
}

TEST_F(KRApplicationStartupTest, startUpSweepsWhatKilledSavesLeftBesideTheLastSavedProject)
{
    auto leftover = [&](int hoursAgo) {
        const QString path = work.filePath(".Trip.lcpx." + QUuid::createUuid().toString(QUuid::WithoutBraces));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half a project");
        // The bytes must reach the file before its time is set; a buffered write at closing would
        // move the modification time back to now.
        EXPECT_TRUE(file.flush());
        EXPECT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600LL * hoursAgo),
                                     QFileDevice::FileModificationTime));
        return path;
    };
    // The two ages lie on either side of the sweep's limit: 30 hours (108000 seconds back) is
    // swept, 1 hour is kept. The test does not fix the limit more closely than that.
    const QString stale = leftover(30);
    const QString recent = leftover(1);
    // Start-up has already run once in SetUp(), before these files existed. The folder is stored
    // first because the second start() takes it from the configuration.
    KRConfig::setSavingLatestFolder(work.path());
    KRApplicationStartup::start(QStringLiteral("Lumicraft"));
    // The sweep runs on the global thread pool, so the files are checked only after the pool is
    // idle.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(recent));
}

TEST_F(KRApplicationStartupTest, aMissingPhotoReachesTheAlertDialogAsError10001)
{
    KRTemplateInfo page;
    auto layout = std::make_shared<KRTemplatePaperSizeObject>();
    auto photo = std::make_shared<KRTemplatePhoto>();
    photo->setImagePath(work.filePath("gone.jpg"));
    layout->setPhotos(KRRecordList<KRTemplatePhoto>{photo});
    page.setEditedPaperSize(layout);
    page.checkPhotosExist();
    // The check reports its error later, not within the call. The assertion also keeps first()
    // from being called on an empty list.
    ASSERT_TRUE(waitFor([] { return !KRErrorUtils::utils().errors().isEmpty(); }));
    EXPECT_EQ(KRErrorUtils::utils().errors().first()->code(), 10001);
    // Errors are only collected until this call turns them into alerts.
    KRErrorUtils::utils().showErrorMessagesIfNeeded();
    EXPECT_TRUE(alertShown("alert_non_template_photo"));
}

TEST_F(KRApplicationStartupTest, aSavedProjectRecordsTheVersionAndReopensWithItsObjectsInPlace)
{
    const auto page = KRTemplateInfo::initWithDirectoryPath(QStringLiteral(LUMICRAFT_FIXTURES_DIR "/pages/Garden"));
    ASSERT_TRUE(page && page->changeEditSize(QStringLiteral("A4")));
    // Measured before saving, as the reference for the reread page. An empty list would let the
    // comparison below pass without comparing anything.
    const QList<QRectF> placed = objectFrames(*page);
    ASSERT_FALSE(placed.isEmpty());

    const QString path = work.filePath("Garden.lcpx");
    KRTemplateProject project(path);
    project.addTemplateInfo(page);
    ASSERT_TRUE(project.save());

    // A second project object over the same path has to take its content from the file, not from
    // the first object's memory.
    KRTemplateProject reopened(path);
    ASSERT_TRUE(reopened.open());
    // The project's information is read from the shared edit session, which open() fills, and not
    // from the project object.
    const auto info = KREditDataManager::sharedManager().projectInfo();
    ASSERT_TRUE(info && info->appVersion());
    EXPECT_EQ(*info->appVersion(), QStringLiteral("4.0.0"));
    EXPECT_EQ(reopened.openFileType(), KRTemplateProject::version3Project);
    const auto again = reopened.templateInfoWithIndex(0);
    ASSERT_TRUE(again && again->isCreatedByVer3Orlater());
    const QList<QRectF> reread = objectFrames(*again);
    ASSERT_EQ(reread.size(), placed.size());
    for (qsizetype i = 0; i < placed.size(); ++i) {
        // Positions are recomputed from the stored centre and angle, so a tiny rounding difference
        // is allowed. Sizes use QSizeF's own ==, which already tolerates rounding.
        EXPECT_NEAR(reread[i].x(), placed[i].x(), 1e-6) << i;
        EXPECT_NEAR(reread[i].y(), placed[i].y(), 1e-6) << i;
        EXPECT_EQ(reread[i].size(), placed[i].size()) << i;
    }
}

TEST_F(KRApplicationStartupTest, theEditSessionShowsItsLoadingSheetOverTheMainWindow)
{
    QMainWindow window;
    startEditorOver(window);
    window.show();
    KREditDataManager& session = KREditDataManager::sharedManager();
    session.startLoading();
    // The sheet comes and goes through the event loop, so both changes are waited for instead of
    // being checked straight after the call.
    EXPECT_TRUE(waitFor([] { return KRApplicationShell::sharedManager().hasAttachedSheet(); }));
    session.endLoading();
    EXPECT_TRUE(waitFor([] { return !KRApplicationShell::sharedManager().hasAttachedSheet(); }));
    EXPECT_FALSE(session.isLoading());
}

TEST_F(KRApplicationStartupTest, theEditSessionsAlertsReachTheAlertDialog)
{
    QMainWindow window;
    startEditorOver(window);
    // The window is never shown here: the alert goes to the scripted presenter. The caller learns
    // of the failure by the return value, the user by the alert.
    EXPECT_FALSE(KREditDataManager::sharedManager().loadProjectWithPath(work.filePath("absent.lcpx")));
    EXPECT_TRUE(alertShown("alert_invalidate_file"));
}
