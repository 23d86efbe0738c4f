#include "KRBaseWindowController.h"

#include "KRApplicationShellStandIn.h"
#include "KRLoadingWindowController.h"
#include "WaitFor.h"

#include <QDialog>
#include <QLocale>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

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

TEST_F(KRBaseWindowControllerTest, modalStatusStaysWhileAnySheetIsAttached)
{
    KRBaseWindowController outer;
    KRBaseWindowController inner;
    QList<int> endedWith;

    outer.beginModalSheet([&](int code) { endedWith.append(code); });
    EXPECT_EQ(shell->modalStatus(), 2u);
    EXPECT_TRUE(shell->isMenuModal());
    inner.beginCriticalSheet([&](int code) { endedWith.append(code); });
    EXPECT_EQ(shell->modalStatus(), 3u);

    inner.endModalSheet(7);
    EXPECT_FALSE(inner.window()->isVisible());
    EXPECT_EQ(shell->modalStatus(), 3u) << "the outer sheet is still attached";
    EXPECT_TRUE(shell->isMenuModal());
    EXPECT_TRUE(endedWith.isEmpty()) << "the handler runs on a later turn of the main loop";
    ASSERT_TRUE(waitFor([&] { return endedWith.size() == 1; }));
    EXPECT_EQ(endedWith[0], 7);

    outer.endModalSheet(1);
    EXPECT_EQ(shell->modalStatus(), 0u);
    EXPECT_FALSE(shell->isMenuModal());
    ASSERT_TRUE(waitFor([&] { return endedWith.size() == 2; }));
    EXPECT_EQ(endedWith[1], 1);
}

TEST_F(KRBaseWindowControllerTest, sheetIsWindowModalOnTheMainWindow)
{
    KRBaseWindowController sheet;
    sheet.beginModalSheet([](int) {});
    EXPECT_EQ(sheet.window()->parentWidget(), shell->mainWindow());
    EXPECT_EQ(sheet.window()->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(shell->hasAttachedSheet());
    sheet.endModalSheet(0);
    EXPECT_FALSE(shell->hasAttachedSheet());
}

TEST_F(KRBaseWindowControllerTest, modalWindowReportsStatusOneUntilItsRunEnds)
{
    KRBaseWindowController controller;
    unsigned statusDuringRun = 99;
    QTimer::singleShot(0, [&] {
        statusDuringRun = shell->modalStatus();
        controller.stopModal(5);
    });
    EXPECT_EQ(controller.showModalWindow(), 5);
    EXPECT_EQ(statusDuringRun, 1u);
    EXPECT_EQ(shell->modalStatus(), 0u);
    EXPECT_FALSE(controller.window()->isVisible());
}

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
    EXPECT_EQ(loading.indicator()->maximum(), 0) << "the indicator runs once loaded";
}
