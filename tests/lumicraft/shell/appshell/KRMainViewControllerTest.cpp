// The main window's content: page moves through the pages' hooks, the bars, printing.

#include "ShellFixture.h"

#include "KRCategoryInfo.h"
#include "KRMultiLineTextButton.h"
#include "KRNumberStepper.h"
#include "KRScaleSlider.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Drives the main view controller through page moves, the scale slider and the print button, and
// reads the outcome from the shown page's records and the shared navigation manager. Tests of page
// moves start on page 1 with a category stored in that manager, which is where goNextPage finds
// the choice; the print tests go straight to the edit page. The window test at the end stands
// apart and uses no fixture.
class KRMainViewControllerTest : public ShellFixture
{
protected:
    // The purpose page with a purpose chosen that goes on to the design page.
    void showPurposePageWithChoice()
    {
        main().goHomePage();
        KRNavigationManager::sharedManager().setSelectedCategoryInfo(
            std::make_shared<KRCategoryInfo>(QStringLiteral("LA_PHOTO")));
    }
};

TEST_F(KRMainViewControllerTest, pagesMoveForwardAndBackThroughTheirHooks)
{
    auto& navigation = KRNavigationManager::sharedManager();
    showPurposePageWithChoice();
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->page(), 1u);
    EXPECT_TRUE(main().footerView()->isHidden());
    EXPECT_EQ(main().footerView()->height(), 0);

    main().goNextPage();
    EXPECT_EQ(page()->page(), 2u);
    EXPECT_FALSE(main().footerView()->isHidden());
    EXPECT_EQ(main().footerView()->maximumHeight(), 48);

    // A page that refuses keeps itself shown and the history as it was.
    const auto history = navigation.previousPages();
    // One flag governs both directions, so a single refusal is tried against a move forward and a
    // move back.
    page()->allowsLeaving = false;
    main().goNextPage();
    main().previusPageDidClick();
    EXPECT_EQ(page()->page(), 2u);
    EXPECT_EQ(navigation.previousPages(), history);
    EXPECT_EQ(navigation.currentPage(), 2u);

    page()->allowsLeaving = true;
    main().previusPageDidClick();
    EXPECT_EQ(page()->page(), 1u);
    EXPECT_EQ(navigation.currentPage(), 1u);
}

TEST_F(KRMainViewControllerTest, aNewPageStartsAtScaleOne)
{
    showPurposePageWithChoice();
    main().goNextPage();
    // Moved away from 1.0 first, so that the 1.0 read on page 3 must come from the page change.
    main().scaleSlider()->setScale(2.0);
    EXPECT_DOUBLE_EQ(page()->viewScale(), 2.0);
    main().goEditPage();
    EXPECT_EQ(page()->page(), 3u);
    EXPECT_DOUBLE_EQ(main().scaleSlider()->scale(), 1.0);
    EXPECT_DOUBLE_EQ(page()->viewScale(), 1.0);
}

TEST_F(KRMainViewControllerTest, copiesAreWholeAndBetweenOneAndNinetyNine)
{
    main().goEditPage();
    // Fractions are cut, not rounded: 2.7 prints 2 copies. 0 is raised to 1 and 150 lowered to 99,
    // while both limits pass unchanged.
    const std::pair<double, quint64> cases[] = {{0, 1}, {150, 99}, {2.7, 2}, {1, 1}, {99, 99}};
    for (const auto& [value, copies] : cases) {
        main().copiesStepper()->setValue(value);
        main().doPrint();
        // Neighbouring cases expect different counts, so a print that was dropped would leave the
        // previous number here and fail.
        EXPECT_EQ(page()->printed.last(), copies) << value;
    }
}

TEST_F(KRMainViewControllerTest, twoPrintPressesWithinATenthOfASecondPrintOnce)
{
    main().goEditPage();
    main().multiLineButtonDidClick(main().printButton());
    main().multiLineButtonDidClick(main().printButton());
    EXPECT_EQ(page()->printed.size(), 1);
    // A running event loop lets timers fire during the wait, and 150 ms lies past the tenth of a
    // second.
    QEventLoop wait;
    QTimer::singleShot(150, &wait, &QEventLoop::quit);
    wait.exec();
    main().multiLineButtonDidClick(main().printButton());
    EXPECT_EQ(page()->printed.size(), 2);
}

}  // namespace

namespace {

TEST(KRMainWindowTest, aWindowWithAFrameNameTakesItsLastFrameBack)
{
    QTemporaryDir config;
    // Remembered apart from the value, so that a variable that was not set is removed again at the
    // end instead of being left empty.
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    {
        // The inner scope destroys this window before the next one is made, so the size has to
        // come from what was stored.
        KRMainWindow window;
        window.setFrameAutosaveName(QStringLiteral("mainWindow"));
        window.resize(1010, 707);
        window.show();
        window.closeWithoutAsking();
    }
    KRMainWindow again;
    again.setFrameAutosaveName(QStringLiteral("mainWindow"));
    EXPECT_EQ(again.size(), QSize(1010, 707));
    // Shows that 1010 by 707 is not simply the size a new window gets.
    KRMainWindow unnamed;
    EXPECT_NE(unnamed.size(), QSize(1010, 707));
    if (hadConfig)
        qputenv("XDG_CONFIG_HOME", savedConfig);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace
