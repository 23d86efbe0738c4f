// The program's delegate: the one start action when the main window shows, files, links and tool
// clips named before and after, the modal gate.

#include "AppDelegate.h"
#include "KRAlertController.h"
#include "KRApplicationManager.h"
#include "KRLocalization.h"
#include "KRMainViewController.h"
#include "KRMainWindow.h"
#include "KRNavigationManager.h"
#include "KRImageData.h"
#include "KRPhotoManager.h"
#include "ScriptedAlertPresenter.h"
#include "TestPages.h"
#include "WaitFor.h"
#include "network/KRNetworkEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>

namespace {

// Each test drives a delegate made by delegate() against the process-wide managers. The delegate
// gets a plain pointer to the window, so it must be destroyed first: tests keep it as a local, and
// the window goes in TearDown() or when the next one replaces it.
class AppDelegateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        registerTestPages();
        // The shared managers are installed before the window is built, so they are in place for
        // whatever its constructor asks of them.
        KRApplicationManager::installShared();
        KRNavigationManager::installShared();
        KRPhotoManager::installShared();
        KRAlertPresenter::install(presenter);
        // Reports the network as unavailable, so that start-up does not depend on the machine's
        // connection.
        KRNetworkEnvironment::setAvailabilityCheck([] { return false; });
        KRPhotoManager::sharedManager().removeAllSelectedImage();
        window = std::make_unique<KRMainWindow>();
    }
    void TearDown() override
    {
        // The modal status is shared, and a test that stops at a failed assertion may leave it
        // set, which would hold up the next test.
        KRApplicationManager::sharedManager().changeModalStatus(0);
        window.reset();
        KRPhotoManager::sharedManager().removeAllSelectedImage();
        KRNetworkEnvironment::setAvailabilityCheck({});
        KRAlertPresenter::install(nullptr);
        KRApplicationShell::install(nullptr);
    }

    std::unique_ptr<AppDelegate> delegate(const QStringList& extraArguments = {})
    {
        // The program's path comes first, as in argv, so the extra arguments begin at index 1.
        return std::make_unique<AppDelegate>(window.get(), QStringList{"/usr/bin/Lumicraft"} + extraArguments);
    }
    QString photo(const QString& name) const
    {
        const QString path = folder.filePath(name);
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        // PNG data is written whatever the extension says, so "b.jpg" and even "notes.txt" hold a
        // PNG. Calling this again with the same name rewrites the same file and gives the same
        // path, which later comparisons rely on.
        image.save(path, "PNG");
        return path;
    }
    QStringList photos(int count) const
    {
        QStringList paths;
        // One file is named over and over: the limit counts paths, so repeated paths count
        // separately.
        const QString one = photo(QStringLiteral("one.png"));
        for (int index = 0; index < count; ++index)
            paths.append(one);
        return paths;
    }
    unsigned shownPage() const
    {
        // 0 stands for no main view or no page in it, so a comparison with a page number fails
        // cleanly instead of following a null pointer.
        const auto* main = KRApplicationManager::sharedManager().mainViewController();
        return main && main->currentPageViewController() ? main->currentPageViewController()->page() : 0;
    }

    QTemporaryDir folder;
    std::shared_ptr<ScriptedAlertPresenter> presenter = std::make_shared<ScriptedAlertPresenter>();
    std::unique_ptr<KRMainWindow> window;
};

TEST_F(AppDelegateTest, theFirstMatchingStartActionWinsAndEveryStartEndsOnAPage)
{
    struct Row
    {
        const char* what;
        bool clip, project, link, images;
        KRLaunchType launchType;
    };
    // Each row after the plain one turns on its own trigger together with all those of lower rank,
    // so its launch type shows which one wins. "project over link", for example, also has images
    // waiting.
    const Row rows[] = {
        {"plain", false, false, false, false, KRLaunchType::normal},
        {"clip over project", true, true, true, true, KRLaunchType::tool},
        {"project over link", false, true, true, true, KRLaunchType::saveFile},
        {"link over images", false, false, true, true, KRLaunchType::gallery},
        {"images", false, false, false, true, KRLaunchType::externalApp},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        KRPhotoManager::sharedManager().removeAllSelectedImage();
        // The previous row's delegate ended with its loop turn, so the window can be replaced, and
        // no page from that row can satisfy the check for page 1.
        window = std::make_unique<KRMainWindow>();
        // The clip names a file that is not there: its start fails and the purpose page shows.
        auto app = delegate(row.clip ? QStringList{"--lumicrafttool", "--clipprint", folder.filePath("gone.png"), "Block"}
                                     : QStringList());
        // Everything is handed over before showMainWindow(), which picks the action. The clip
        // arrives with the arguments, earlier than the rest, and still wins over a project named
        // last.
        if (row.images)
            app->openFiles({photo("a.png"), photo("b.jpg")});
        if (row.link)
            app->handleGetURLEvent(QStringLiteral("lumicraft://1/top"));
        // This project does not exist either: the launch type is still saveFile, and the start
        // ends on page 1.
        if (row.project)
            app->openFiles({folder.filePath("missing.lcpx")});
        app->showMainWindow();
        EXPECT_EQ(app->launchType(), row.launchType);
        EXPECT_TRUE(app->hasShowInit());
        EXPECT_EQ(app->appCondition(), AppDelegate::AppCondition::running);
        EXPECT_EQ(shownPage(), 1u);
        // Images that lose to another action are not selected: the last row ends with 2, the
        // others with 0 even where images were handed over.
        const bool imagesAdded = row.launchType == KRLaunchType::externalApp;
        EXPECT_EQ(KRPhotoManager::sharedManager().selectedImages().size(), imagesAdded ? 2 : 0);
    }
}

TEST_F(AppDelegateTest, aLinkOfAnotherProjectTypeStartsPlainAndChangesNothing)
{
    auto app = delegate();
    app->handleGetURLEvent(QStringLiteral("lumicraft://5/select?TCA=LA_PHOTO"));
    // The link is kept as a valid one of the program; only the start finds nothing to do for its
    // project type and counts as a normal launch.
    ASSERT_TRUE(app->urlScheme().has_value());
    app->showMainWindow();
    EXPECT_EQ(app->launchType(), KRLaunchType::normal);
    EXPECT_EQ(shownPage(), 1u);
}

TEST_F(AppDelegateTest, filesNamedBeforeStartUpAreSortedIntoProjectAndPhotos)
{
    struct Row
    {
        const char* what;
        QStringList paths;
        bool project;
        qsizetype images;
        int alerts;
    };
    const QString pipe = folder.filePath("pipe.jpg");
    // Opening a pipe for reading blocks until a writer comes, so code that opened it to look at
    // the content would hang the test here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A project start needs exactly one path ending in lower-case ".lcpx". Anything else is
    // filtered as photos by extension, where case does not matter: "y.JPG" is taken, while two
    // projects leave 0 photos. At 100 paths all are kept; at 101 none are, not even the first 100,
    // and one alert is shown.
    const Row rows[] = {
        {"one project", {folder.filePath("p.lcpx")}, true, 0, 0},
        {"a pipe named like a photo is never opened", {pipe, photo("z.png")}, false, 1, 0},
        {"capital extension is no project and no photo", {folder.filePath("p.LCPX")}, false, 0, 0},
        {"two projects are photos, and none is one", {folder.filePath("a.lcpx"), folder.filePath("b.lcpx")}, false, 0, 0},
        {"photos only, in order", {photo("x.png"), folder.filePath("notes.txt"), photo("y.JPG")}, false, 2, 0},
        {"exactly the limit", photos(100), false, 100, 0},
        {"one over the limit", photos(101), false, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        presenter->shown.clear();
        auto app = delegate();
        app->openFiles(row.paths);
        EXPECT_EQ(app->isSaveFileStart(), row.project);
        EXPECT_EQ(app->addImageList().size(), row.images);
        // The alert is queued on the main loop.
        waitFor([&] { return presenter->shown.size() >= row.alerts; }, 1000);
        // With no alert expected the wait above ends at once, so this turn of the loop is what
        // would bring out an unwanted one.
        QCoreApplication::processEvents();
        EXPECT_EQ(presenter->shown.size(), row.alerts);
    }
}

TEST_F(AppDelegateTest, aFileUrlOfANameThatIsNotUtf8NamedAtTheStartIsKeptAsAPhoto)
{
    // "Café.png" in Latin-1, as a file manager names it: a file URL with the byte percent-encoded.
    const QByteArray latin1 = QFile::encodeName(folder.path()) + "/Caf\xE9.png";
    // The byte E9 on its own is not valid UTF-8, so the file is renamed through raw bytes and not
    // through a QString.
    ASSERT_EQ(::rename(QFile::encodeName(photo("made.png")).constData(), latin1.constData()), 0);
    auto app = delegate();
    // Slashes stay as they are and E9 becomes "%E9". The result is plain ASCII, so fromLatin1()
    // loses nothing.
    app->openRequests({QStringLiteral("file://") + QString::fromLatin1(latin1.toPercentEncoding("/"))});
    ASSERT_EQ(app->addImageList().size(), 1);
    // Reading the red pixel back proves that the stored path still opens the real file, which a
    // count of 1 alone would not.
    EXPECT_EQ(QImage(app->addImageList().first()->imagePath()).pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(AppDelegateTest, requestsNamedDuringTheStartUpsModalWindowsAreKeptAndForeignLinksIgnored)
{
    auto app = delegate();
    app->handleGetURLEvent(QStringLiteral("https://example.com/"));
    EXPECT_FALSE(app->urlScheme().has_value());
    // The splash and the consent window are modal: what a second start hands over meanwhile stays.
    KRApplicationManager::sharedManager().changeModalStatus(KRApplicationShell::ModalStatusSheet);
    // Before the main window shows, requests are only stored. The link and the project are kept
    // side by side, since the choice between them falls in showMainWindow().
    app->handleGetURLEvent(QStringLiteral("lumicraft://1/top"));
    app->openFiles({folder.filePath("p.lcpx")});
    ASSERT_TRUE(app->urlScheme().has_value());
    EXPECT_EQ(app->urlScheme()->projectType(), KRScheme::ProjectType::gallery);
    EXPECT_TRUE(app->isSaveFileStart());
    KRApplicationManager::sharedManager().changeModalStatus(KRApplicationShell::ModalStatusNone);
    app->handleGetURLEvent(QStringLiteral("lumicraft://2/edit"));
    ASSERT_TRUE(app->urlScheme().has_value());
    EXPECT_EQ(app->urlScheme()->projectType(), KRScheme::ProjectType::artwell);  // a later request replaces an earlier one
}

TEST_F(AppDelegateTest, afterStartUpPhotosOpenOnTheTopPageOnceNoDialogIsOpenAndLinksActAtOnce)
{
    auto app = delegate();
    app->showMainWindow();
    // Leaving the top page first makes the later return to page 1 visible.
    KRApplicationManager::sharedManager().mainViewController()->goDesignSelectionPage();
    // Handed over under a dialog, they wait for it; the photos of a later hand-off join those
    // waiting. Then the top page with the photos chosen.
    QDialog dialog(window.get());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    // The rest means something only if the dialog really blocks the program on this platform, so
    // that is asserted first.
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    app->openFiles({photo("early.png")});
    app->openFiles({photo("late.png"), photo("notes.txt")});
    // Gives a hand-off that failed to wait the chance to show itself; page 2 and an empty
    // selection prove that it did wait.
    QCoreApplication::processEvents();
    EXPECT_EQ(shownPage(), 2u);
    EXPECT_TRUE(KRPhotoManager::sharedManager().selectedImages().isEmpty());
    dialog.accept();
    ASSERT_TRUE(waitFor([&] { return shownPage() == 1u; }));
    // The waiting list is emptied as its photos are selected, so a later hand-off cannot add them
    // twice.
    EXPECT_TRUE(app->addImageList().isEmpty());
    const auto chosen = KRPhotoManager::sharedManager().selectedImages();
    // Three paths were handed over but "notes.txt" is dropped by its name, leaving two in the
    // order they came.
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen.first()->imagePath(), photo("early.png"));
    EXPECT_EQ(chosen.last()->imagePath(), photo("late.png"));
    // On the top page, a later hand-off's photos join them.
    app->openFiles({photo("later.png")});
    // With no dialog open and the top page showing, the photo joins within the call: 2 + 1 = 3,
    // with nothing to wait for.
    EXPECT_EQ(KRPhotoManager::sharedManager().selectedImages().size(), 3);
    KRApplicationManager::sharedManager().mainViewController()->goDesignSelectionPage();
    EXPECT_EQ(shownPage(), 2u);
    app->handleGetURLEvent(QStringLiteral("lumicraft://1/top"));
    EXPECT_EQ(shownPage(), 1u);
    // A link that has been carried out is cleared, so it is not followed again.
    EXPECT_FALSE(app->urlScheme().has_value());
}

TEST_F(AppDelegateTest, whatIsHandedOverWithoutAMainViewIsToldSoOnceEach)
{
    AppDelegate app(nullptr, {"/usr/bin/Lumicraft"});
    // Start-up has to be over: before this call the requests would only be stored, and nobody
    // would be told.
    app.showMainWindow();
    ASSERT_EQ(KRApplicationManager::sharedManager().mainViewController(), nullptr);
    const auto told = [](const char* key, const QString& what) { return KRLocalizedString(QLatin1String(key)).arg(what); };
    const QString edit = QStringLiteral("lumicraft://1/edit?TID=LA_PHOTO_101");
    // A single photo is named by its file name, several by their number, and a link by its full
    // text, which goes into the %1 of the localised title.
    const struct
    {
        QStringList requests;  // of one hand-off
        QString title;
    } rows[] = {
        {{photo("a.png")}, told("handoff_photo_not_opened", "a.png")},
        {{photo("b.png"), photo("c.png")}, told("handoff_photos_not_opened", "2")},
        {{folder.filePath("p.lcpx")}, told("handoff_project_not_opened", "p.lcpx")},
        {{"lumicraft://1/top"}, told("handoff_link_not_followed", "lumicraft://1/top")},
        {{edit}, told("handoff_link_not_followed", edit)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.requests.join(' ').toStdString());
        presenter->shown.clear();
        app.openRequests(row.requests);
        QCoreApplication::processEvents();
        // The second row hands over two photos and still gets one alert: the count is per
        // hand-off, not per file.
        ASSERT_EQ(presenter->shown.size(), 1);
        EXPECT_EQ(presenter->shown[0].messageText, row.title);
        EXPECT_EQ(presenter->shown[0].informativeText, KRLocalizedString(QStringLiteral("handoff_no_main_window")));
        EXPECT_EQ(presenter->shown[0].style, KRAlert::StyleInformational);
    }
}

TEST_F(AppDelegateTest, aClipOfTheToolWaitsForTheMainWindowAndForAnOpenModalDialog)
{
    const auto selectedPaths = [] {
        QStringList paths;
        for (const auto& image : KRPhotoManager::sharedManager().selectedImages())
            paths << image->imagePath();
        return paths;
    };
    auto app = delegate();
    const QString starting = photo(QStringLiteral("ClipImage1.png"));
    app->receiveClipImage(starting, QStringLiteral("Block"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(selectedPaths().isEmpty());
    // The clip is set up once the main window is up.
    app->showMainWindow();
    // Checked without waiting, because showMainWindow() sets the clip up before it returns.
    EXPECT_EQ(selectedPaths(), QStringList{starting});

    // A dialog like the Open panel is up: the page under it does not change until it goes.
    QDialog openPanel(window.get());
    // Window-modal here, where the photo test uses an application-modal dialog: either kind holds
    // a hand-off back.
    openPanel.setWindowModality(Qt::WindowModal);
    openPanel.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &openPanel);
    const QString underDialog = photo(QStringLiteral("ClipImage2.png"));
    app->receiveClipImage(underDialog, QStringLiteral("Full"));
    QCoreApplication::processEvents();
    EXPECT_EQ(selectedPaths(), QStringList{starting});
    openPanel.reject();
    // Cancelling releases the clip just as accepting releases photos. The selection then holds
    // only the new clip: unlike photos handed over later, a clip replaces what was chosen.
    EXPECT_TRUE(waitFor([&] { return selectedPaths() == QStringList{underDialog}; }));
}

}  // namespace

namespace {

TEST_F(AppDelegateTest, wakingDuringStartUpShowsTheAbnormalDetectionErrorAndLaterWakesDoNothing)
{
    auto app = delegate();
    // The main window has not been shown yet, so this wake falls within start-up.
    app->receiveWakeNote();
    ASSERT_TRUE(waitFor([&] { return !presenter->shown.isEmpty(); }, 1000));
    EXPECT_EQ(presenter->shown.first().messageText, KRLocalizedString(QStringLiteral("error_abnormal_detection")));
    app->showMainWindow();
    // Drops the alert of the first wake, so the final check sees only what the second one causes.
    presenter->shown.clear();
    app->receiveWakeNote();
    QCoreApplication::processEvents();
    EXPECT_TRUE(presenter->shown.isEmpty());
}

}  // namespace
