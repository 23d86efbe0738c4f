#include "KRBaseWindowController.h"

#include "KRApplicationShellStandIn.h"
#include "KRLoadingWindowController.h"
#include "WaitFor.h"

#include <QDialog>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <optional>

#include <gtest/gtest.h>

namespace {

// The shell is held both here and by KRApplicationShell, so its main window lasts until both have
// let go. The last test depends on that.
class KRBaseWindowControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        shell = std::make_shared<KRApplicationShellStandIn>();
        KRApplicationShell::install(shell);
        shell->mainWindow()->show();
    }
    void TearDown() override { KRApplicationShell::install(nullptr); }

    std::shared_ptr<KRApplicationShellStandIn> shell;
};

// A window whose interface gives it a title of its own.
class TitledWindowController : public KRBaseWindowController
{
protected:
    void setupWindow(QDialog* window) override { window->setWindowTitle(QStringLiteral("From the interface")); }
};

}  // namespace

// Nests a critical sheet, status 3, over a plain one, status 2. Ending the inner sheet leaves 3 in
// place and does not go back to 2; the status drops to 0 when the outer one ends too.
TEST_F(KRBaseWindowControllerTest, modalStatusStaysWhileAnySheetIsAttached)
{
    KRBaseWindowController outer;
    KRBaseWindowController inner;
    QList<KRModalResponse> endedWith;

    outer.beginModalSheet([&](KRModalResponse response) { endedWith.append(response); });
    EXPECT_EQ(shell->modalStatus(), 2u);
    EXPECT_TRUE(shell->isMenuModal());
    inner.beginCriticalSheet([&](KRModalResponse response) { endedWith.append(response); });
    EXPECT_EQ(shell->modalStatus(), 3u);

    inner.endModalSheet(KRModalResponse::ok);
    EXPECT_FALSE(inner.window()->isVisible());
    EXPECT_EQ(shell->modalStatus(), 3u) << "the outer sheet is still attached";
    EXPECT_TRUE(shell->isMenuModal());
    EXPECT_TRUE(endedWith.isEmpty()) << "the handler runs on a later turn of the main loop";
    ASSERT_TRUE(waitFor([&] { return endedWith.size() == 1; }));
    EXPECT_EQ(endedWith[0], KRModalResponse::ok);

    outer.endModalSheet(KRModalResponse::ok);
    EXPECT_EQ(shell->modalStatus(), 0u);
    EXPECT_FALSE(shell->isMenuModal());
    ASSERT_TRUE(waitFor([&] { return endedWith.size() == 2; }));
    EXPECT_EQ(endedWith[1], KRModalResponse::ok);
}

TEST_F(KRBaseWindowControllerTest, aSheetTheUserClosesEndsCancelled)
{
    KRBaseWindowController sheet;
    std::optional<KRModalResponse> endedWith;
    sheet.beginModalSheet([&](KRModalResponse response) { endedWith = response; });
    sheet.window()->reject();  // the window's close button or Escape
    ASSERT_TRUE(waitFor([&] { return endedWith.has_value(); }));
    EXPECT_EQ(endedWith, KRModalResponse::cancel);
    EXPECT_EQ(shell->modalStatus(), 0u);
}

TEST_F(KRBaseWindowControllerTest, aSheetsHandlerRunsOnlyWhileItsControllerExists)
{
    // Freed in the turn its sheet ended, a controller takes its handler (which may reach it) along;
    // let go with deleteLater() in that turn, it runs the handler first.
    auto freed = std::make_unique<KRBaseWindowController>();
    int freedHandlerRuns = 0;
    freed->beginModalSheet([&](KRModalResponse) { ++freedHandlerRuns; });
    // Has no other owner: deleteLater() below frees it, and the QPointer turns null when that
    // happens.
    QPointer<KRBaseWindowController> later = new KRBaseWindowController;
    std::optional<bool> laterExistedInItsHandler;
    later->beginModalSheet([&](KRModalResponse) { laterExistedInItsHandler = !later.isNull(); });
    // Run from a timer so that both sheets end inside a turn of the event loop, which is also what
    // carries out deleteLater() afterwards.
    QTimer::singleShot(0, [&] {
        freed->endModalSheet(KRModalResponse::ok);
        freed.reset();
        later->endModalSheet(KRModalResponse::ok);
        later->deleteLater();
    });
    // Waiting for the second controller to go also gives the first one's handler time to run, if
    // it were still queued.
    ASSERT_TRUE(waitFor([&] { return later.isNull(); }));
    EXPECT_EQ(freedHandlerRuns, 0);
    // The optional tells two failures apart: empty if the handler never ran, false if it ran after
    // its controller was gone.
    EXPECT_EQ(laterExistedInItsHandler, true);
}

TEST_F(KRBaseWindowControllerTest, sheetIsWindowModalOnTheMainWindow)
{
    KRBaseWindowController sheet;
    sheet.beginModalSheet([](KRModalResponse) {});
    EXPECT_EQ(sheet.window()->parentWidget(), shell->mainWindow());
    EXPECT_EQ(sheet.window()->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(shell->hasAttachedSheet());
    sheet.endModalSheet(KRModalResponse::cancel);
    EXPECT_FALSE(shell->hasAttachedSheet());
}

TEST_F(KRBaseWindowControllerTest, modalWindowReportsStatusOneUntilItsRunEnds)
{
    KRBaseWindowController controller;
    unsigned statusDuringRun = 99;
    // Queued beforehand because showModalWindow() does not return until stopModal() is called from
    // within its run. The starting value 99 would remain if the timer had not fired.
    QTimer::singleShot(0, [&] {
        statusDuringRun = shell->modalStatus();
        controller.stopModal(KRModalResponse::ok);
    });
    EXPECT_EQ(controller.showModalWindow(), KRModalResponse::ok);
    EXPECT_EQ(statusDuringRun, 1u);
    EXPECT_EQ(shell->modalStatus(), 0u);
    EXPECT_FALSE(controller.window()->isVisible());
}

// A title key wins over the title set in setupWindow(). A key that no table holds is shown as it
// stands, and without a key the interface's own title stays.
TEST_F(KRBaseWindowControllerTest, titleComesFromTheKeyOrTheInterface)
{
    TitledWindowController missing;
    missing.setWindowTitle(QStringLiteral("title_key_not_in_any_table"));
    EXPECT_EQ(missing.window()->windowTitle(), QStringLiteral("title_key_not_in_any_table"));

    TitledWindowController known;
    known.setWindowTitle(QStringLiteral("app_full_name"));
    EXPECT_EQ(known.window()->windowTitle(), QStringLiteral("Lumicraft"));

    TitledWindowController none;
    EXPECT_EQ(none.window()->windowTitle(), QStringLiteral("From the interface"));
}

TEST_F(KRBaseWindowControllerTest, windowIsLoadedOnceOnFirstUseFromTheClassInterface)
{
    KRLoadingWindowController loading;
    EXPECT_FALSE(loading.isWindowLoaded());
    EXPECT_EQ(loading.windowNibName(), QStringLiteral("KRLoadingWindowController"));
    QDialog* window = loading.window();
    EXPECT_EQ(loading.window(), window);
    EXPECT_EQ(window->objectName(), QStringLiteral("KRLoadingWindowController"));
    ASSERT_NE(loading.indicator(), nullptr);
    // A progress bar whose minimum and maximum are both 0 shows a busy animation instead of a
    // percentage.
    EXPECT_EQ(loading.indicator()->maximum(), 0) << "the indicator runs once loaded";
}

TEST_F(KRBaseWindowControllerTest, theWindowGoesWithItsControllerOrWithTheMainWindowFirst)
{
    auto controller = std::make_unique<KRBaseWindowController>();
    QPointer<QDialog> window = controller->window();
    controller.reset();
    EXPECT_TRUE(window.isNull());

    KRBaseWindowController outlived;
    window = outlived.window();
    ASSERT_TRUE(outlived.isWindowLoaded());
    // Drops the fixture's share first, so that the uninstall releases the last one and destroys
    // the main window.
    shell.reset();
    KRApplicationShell::install(nullptr);  // the stand-in's main window goes, and the window with it
    EXPECT_TRUE(window.isNull());
    // The controller must notice that its dialog was destroyed from outside, or it would keep a
    // dangling pointer.
    EXPECT_FALSE(outlived.isWindowLoaded());
}
