#include "KRBasePageViewController.h"
#include "KRBasePageViewControllerDelegate.h"
#include "KRObjectEditViewBaseController.h"

#include "KRApplicationShellStandIn.h"
#include "KRLoadingWindowController.h"
#include "KRObjectEditServicesStandIn.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Writes the callbacks into one list, so a test can check their order across different methods as
// well as their number.
class RecordingDelegate : public KRBasePageViewControllerDelegate
{
public:
    // arg() writes a double in its shortest general form, so a scale of 1.0 is logged as "scale
    // 1".
    void didChangeViewScale(double scale) override { calls.append(QStringLiteral("scale %1").arg(scale)); }
    void didChangeStatus() override { calls.append(QStringLiteral("status")); }
    void needUpdateBottomBar() override { calls.append(QStringLiteral("bottom bar")); }
    void needToolbarItemUpdate() override { calls.append(QStringLiteral("toolbar")); }
    QStringList calls;
};

class KRPageControllerBasesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        shell = std::make_shared<KRApplicationShellStandIn>();
        KRApplicationShell::install(shell);
        shell->mainWindow()->show();
        services = std::make_shared<KRObjectEditServicesStandIn>();
        KRObjectEditServices::install(services);
    }
    void TearDown() override
    {
        KRApplicationShell::install(nullptr);
        KRObjectEditServices::install(nullptr);
    }

    std::shared_ptr<KRApplicationShellStandIn> shell;
    std::shared_ptr<KRObjectEditServicesStandIn> services;
};

}  // namespace

// The page is const and its view is never loaded, so these answers must come without setup.
// Features default to disabled and their controls to hidden, which means a derived page has to
// override both to offer one.
TEST_F(KRPageControllerBasesTest, pageThatOverridesNothingShowsAndAllowsNothing)
{
    const KRBasePageViewController page;
    EXPECT_EQ(page.page(), 0u);
    EXPECT_TRUE(page.toolbarItemIdentifiers().isEmpty());
    const bool enabled[] = {
        page.undoButtonEnable(),     page.redoButtonEnable(),    page.addTemplateButtonEnable(), page.nextButtonEnable(),
        page.previousButtonEnable(), page.scaleSliderEnable(),   page.overallButtonEnable(),     page.gridLineButtonEnable(),
        page.addPageEnable(),        page.duplicatePageEnable(), page.deletePageEnable(),        page.testPrintButtonEnable(),
        page.printButtonEnable(),    page.canPageEdit(),         page.canAddNewPage(),           page.canDuplicatePage()};
    for (bool value : enabled)
        EXPECT_FALSE(value);
    const bool hidden[] = {page.previousButtonViewHidden(), page.addTemplateButtonHidden(), page.nextButtonViewHidden(),
                           page.scaleSliderHidden(),        page.overallButtonHidden(),     page.gridLineButtonHidden(),
                           page.pageControlHidden(),        page.testPrintButtonHidden(),   page.printButtonViewHidden(),
                           page.copiesStepperHidden()};
    for (bool value : hidden)
        EXPECT_TRUE(value);
    EXPECT_FALSE(page.gridLineButtonStatus());
}

TEST_F(KRPageControllerBasesTest, pageMayBeLeftForwardAndBackAtOnce)
{
    KRBasePageViewController page;
    QList<bool> answers;
    // The answers are compared with no event processing in between, so both callbacks must run
    // before the calls return. An override that answers later would need a different check.
    page.goNextPagePreviousProcess([&](bool go) { answers.append(go); });
    page.returnPagePreviousProcess([&](bool go) { answers.append(go); });
    EXPECT_EQ(answers, QList<bool>({true, true}));
    // False from the base lets a key event count as not handled.
    EXPECT_FALSE(page.keyDown(KRKeyEvent()));
    EXPECT_FALSE(page.keyUp(KRKeyEvent()));
}

TEST_F(KRPageControllerBasesTest, loadedPageTitlesTheMainWindowAndSetsItsMenus)
{
    KRBasePageViewController page;
    // The page number and title key are set before loadView(), which passes the number to the
    // shell and shows the text found for the key.
    page.setPage(2);
    page.setWindowTitleKey(QStringLiteral("app_full_name"));
    page.loadView();
    EXPECT_EQ(shell->mainWindow()->windowTitle(), QStringLiteral("Lumicraft"));
    EXPECT_EQ(shell->menuPage(), 2u);
}

TEST_F(KRPageControllerBasesTest, statusChangesReachTheDelegate)
{
    KRBasePageViewController page;
    page.executeDidChangeStatus();  // no delegate: nothing happens
    RecordingDelegate delegate;
    page.setDelegate(&delegate);
    // Returning to the default scale is itself reported, which is why "scale 1" comes first in the
    // list.
    page.displayToDefaultScale();
    page.executeDidChangeStatus();
    page.executeNeedUpdateBottomBar();
    page.executeNeedToolbarItemUpdate();
    EXPECT_EQ(delegate.calls, QStringList({"scale 1", "status", "bottom bar", "toolbar"}));
}

TEST_F(KRPageControllerBasesTest, loadingSheetHoldsTheModalStatusUntilItEnds)
{
    KRBasePageViewController page;
    page.endLoading();  // without startLoading: nothing
    EXPECT_EQ(shell->modalStatus(), 0u);

    page.startLoading();
    // An assertion that stops the test, because the next line dereferences the controller.
    ASSERT_NE(page.loadingWindowController(), nullptr);
    EXPECT_TRUE(page.loadingWindowController()->window()->isVisible());
    EXPECT_EQ(shell->modalStatus(), 2u);
    page.endLoading();
    // Ending drops the controller as well as closing the sheet, so a pointer taken from
    // loadingWindowController() must not be kept past endLoading().
    EXPECT_EQ(page.loadingWindowController(), nullptr);
    EXPECT_EQ(shell->modalStatus(), 0u);
    EXPECT_FALSE(shell->hasAttachedSheet());
}

// The edit's return value decides whether its undo record is kept. With false, neither a history
// entry nor a reservation may remain, but the edit notice is still sent.
TEST_F(KRPageControllerBasesTest, editThatAnswersNoLeavesNoUndoRecordButIsReported)
{
    KRObjectEditViewBaseController inspector;
    inspector.recordEditing(KRUndoRecordType::orderDown, [] { return false; });
    EXPECT_TRUE(services->undoHistory().isEmpty());
    EXPECT_FALSE(services->hasReservedRecord());
    EXPECT_EQ(services->editNotices(), 1);

    inspector.recordEditing(KRUndoRecordType::add, [] { return true; });
    ASSERT_EQ(services->undoHistory().size(), 1);
    EXPECT_EQ(services->undoHistory()[0].type, KRUndoRecordType::add);
    // The count is cumulative: one notice from the refused edit and one from this one.
    EXPECT_EQ(services->editNotices(), 2);
}

// A reservation that is already open belongs to the drag. The inner edit runs and is notified, but
// adds no orderDown record of its own; decideUndoRecord() later commits one record with the type
// reserved first.
TEST_F(KRPageControllerBasesTest, editDuringADragLeavesTheDragsRecordAlone)
{
    KRObjectEditViewBaseController inspector;
    inspector.reserveUndoWithType(KRUndoRecordType::textProperty, {});
    inspector.recordEditing(KRUndoRecordType::orderDown, [] { return true; });
    EXPECT_TRUE(services->undoHistory().isEmpty()) << "the drag's record is not committed by another edit";
    EXPECT_TRUE(services->hasReservedRecord());
    EXPECT_EQ(services->editNotices(), 1);

    inspector.decideUndoRecord();
    ASSERT_EQ(services->undoHistory().size(), 1);
    EXPECT_EQ(services->undoHistory()[0].type, KRUndoRecordType::textProperty);
}

TEST_F(KRPageControllerBasesTest, inspectorBaseShowsNoTabs)
{
    const KRObjectEditViewBaseController inspector;
    EXPECT_FALSE(inspector.tabScrollSupport());
    EXPECT_TRUE(inspector.categoryList().isEmpty());
}
