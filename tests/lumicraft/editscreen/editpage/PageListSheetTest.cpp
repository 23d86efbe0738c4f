// The page list sheet: spreads, item sizes, moving and removing pages, OK and Cancel with the
// edited flag, clicks on a spread's sides and the pinch clamp.

#include "KRApplicationShellStandIn.h"
#include "KRBaseCollectionViewController.h"
#include "KREditDataManager.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"
#include "KRPageListCollectionViewItem.h"
#include "KRPageListCollectionViewItemSet.h"
#include "KRPageListWindowController.h"
#include "KRPhotoListServicesStandIn.h"
#include "KRScaleSlider.h"
#include "KRTemplatePaperSizeObject.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QMouseEvent>

namespace {

using Spreads = QList<std::pair<quint64, quint64>>;

// The tests fill the shared page list, open the sheet on it, call the sheet's button handlers and
// compare the sheet's own list with the shared one. The sheet's answer comes through a callback
// that appends to a list, and the event loop is run after OK or Cancel before that list is read.
// The page list, the edited flag and the installed services are shared by the whole process, so
// SetUp and TearDown both put them back to a known state.
class PageListSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KRApplicationShell::install(shell);
        KRPhotoListServices::install(std::make_shared<KRPhotoListServicesStandIn>());
        pages().reset();
        KREditDataManager::sharedManager().setIsEdited(false);
    }
    void TearDown() override
    {
        // The sheet goes first, while the services and the answers list its callback writes to
        // still exist.
        sheet.reset();
        pages().reset();
        KREditDataManager::sharedManager().setIsEdited(false);
        KRPhotoListServices::install(nullptr);
        KRApplicationShell::install(nullptr);
    }

    static KRPageDataManager& pages() { return KRPageDataManager::sharedManager(); }

    // count pages named "1", "2" ... in the orientation, the page at currentIndex current.
    static void makePages(int count, qint64 currentIndex = 0, qint64 orientation = 0)
    {
        QList<std::shared_ptr<KRPageData>> list;
        for (int i = 1; i <= count; ++i) {
            auto layout = std::make_shared<KRTemplatePaperSizeObject>();
            // Orientation 0 leads to the portrait item size and 1 to the landscape one.
            layout->setOrientation(KROrientation(orientation));
            auto record = std::make_shared<KRTemplateInfo>();
            // Names count from 1 but indexes from 0, so page "2" sits at index 1.
            record->setTemplateId(QString::number(i));
            record->setEditedPaperSize(layout);
            list.append(KRPageData::initWithTemplateInfo(record));
        }
        pages().setPageDataList(list);
        // The index refers to the list just set, so it has to come second.
        pages().changeCurrentPageWithIndex(currentIndex);
    }

    static QStringList names(const QList<std::shared_ptr<KRPageData>>& list)
    {
        // A page without an id gives an empty string instead of being dropped, so the positions
        // still match the page list.
        QStringList ids;
        for (const auto& entry : list)
            ids << entry->templateInfo()->templateId().value_or(QString());
        return ids;
    }

    void open()
    {
        sheet = std::make_unique<KRPageListWindowController>();
        // Each call appends, so a callback that ran twice would show up as two answers.
        sheet->showPageList([this](bool ok) { answers << ok; });
        QCoreApplication::processEvents();
    }
    void endSheet()
    {
        // Several passes let work that is queued during one pass run in the next.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }

    std::shared_ptr<KRApplicationShellStandIn> shell = std::make_shared<KRApplicationShellStandIn>();
    std::unique_ptr<KRPageListWindowController> sheet;
    QList<bool> answers;
};

TEST_F(PageListSheetTest, SpreadsPutPageOneAloneOnTheRight)
{
    // Each pair holds the left and right page numbers, counted from 1, with 0 for an empty side.
    // Page 1 has no left neighbour, so any count n above zero needs n / 2 + 1 spreads in whole
    // numbers: 4 pages give 3 spreads, the last with an empty right side, and 5 pages also give 3,
    // all filled after the first left side.
    const QList<std::pair<qsizetype, Spreads>> cases = {
        {0, {}},
        {1, {{0, 1}}},
        {4, {{0, 1}, {2, 3}, {4, 0}}},
        {5, {{0, 1}, {2, 3}, {4, 5}}},
        {6, {{0, 1}, {2, 3}, {4, 5}, {6, 0}}},
    };
    for (const auto& [count, spreads] : cases)
        EXPECT_EQ(KRPageListWindowController::pageSetList(count), spreads) << count;
}

TEST_F(PageListSheetTest, ItemSizeFollowsTheFirstPagesOrientation)
{
    const QSizeF landscape = KRPageListWindowController::itemSizeWithScale(1.0, false);
    EXPECT_DOUBLE_EQ(landscape.width(), 390.0);
    EXPECT_DOUBLE_EQ(landscape.height(), 173.375);
    const QSizeF portrait = KRPageListWindowController::itemSizeWithScale(1.0, true);
    EXPECT_DOUBLE_EQ(portrait.width(), 260.0);
    EXPECT_DOUBLE_EQ(portrait.height(), 206.035);

    // Here the orientation comes from the pages, and the width must match the static result for
    // scale 1.0.
    makePages(2, 0, 1);
    open();
    EXPECT_FALSE(sheet->isVerticalLayout());
    EXPECT_DOUBLE_EQ(sheet->itemSize().width(), 390.0);
}

TEST_F(PageListSheetTest, OnePageOffersNoMoveAndNoRemove)
{
    // The only page is both first and last, so it can move neither way, and removing it would
    // leave no page at all.
    makePages(1);
    open();
    ASSERT_EQ(sheet->spreads().size(), 1);
    EXPECT_TRUE(sheet->spreads().first()->rightPageSelect);
    EXPECT_FALSE(sheet->pageForwordButton()->isEnabled());
    EXPECT_FALSE(sheet->pageBackButton()->isEnabled());
    EXPECT_FALSE(sheet->pageRemoveButton()->isEnabled());
}

TEST_F(PageListSheetTest, MovingBackAndOkWriteOrderCurrentPageAndEditedFlag)
{
    makePages(3, 1);
    open();
    // Back means towards the end of the list: page "2" at index 1 changes places with page "3",
    // and the selection travels with it to index 2. There it is last, so the back button goes off.
    sheet->pageBackButtonDidClick();
    EXPECT_EQ(names(sheet->pageDataList()), (QStringList{"1", "3", "2"}));
    EXPECT_EQ(sheet->selectedPageIndex(), 2);
    EXPECT_FALSE(sheet->pageBackButton()->isEnabled());
    // Three pages make the spreads {0, 1} and {2, 3}, so index 2, the third page, is the right
    // side of the second spread.
    EXPECT_TRUE(sheet->spreads().at(1)->rightPageSelect);
    // Nothing reaches the page list before OK.
    EXPECT_EQ(names(pages().pageDataList()), (QStringList{"1", "2", "3"}));

    sheet->okButtonDidClick();
    endSheet();
    EXPECT_EQ(answers, QList<bool>{true});
    EXPECT_EQ(names(pages().pageDataList()), (QStringList{"1", "3", "2"}));
    EXPECT_EQ(pages().currentPageIndex(), 2);
    EXPECT_TRUE(KREditDataManager::sharedManager().isEdited());
}

TEST_F(PageListSheetTest, CancelKeepsListAndFlag)
{
    makePages(4, 3);
    open();
    sheet->pageRemoveButtonDidClick();
    EXPECT_EQ(names(sheet->pageDataList()), (QStringList{"1", "2", "3"}));
    // The selection follows to the new last page.
    EXPECT_EQ(sheet->selectedPageIndex(), 2);
    // Moving a page as well leaves Cancel both a removal and a new order to discard.
    sheet->pageForwordButtonDidClick();
    sheet->cancelButtonDidClick();
    endSheet();
    EXPECT_EQ(answers, QList<bool>{false});
    EXPECT_EQ(names(pages().pageDataList()), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(pages().currentPageIndex(), 3);
    EXPECT_FALSE(KREditDataManager::sharedManager().isEdited());
}

TEST_F(PageListSheetTest, OkWithoutChangesWritesTheFlagAsItWas)
{
    makePages(2);
    KREditDataManager::sharedManager().setIsEdited(true);
    open();
    // The flag is true when the sheet opens and cleared while it is up. OK must bring back true,
    // which shows that the sheet writes the value it found on opening and not the current one.
    KREditDataManager::sharedManager().setIsEdited(false);
    sheet->okButtonDidClick();
    endSheet();
    EXPECT_TRUE(KREditDataManager::sharedManager().isEdited());
}

TEST_F(PageListSheetTest, ClicksSelectTheClickedSideOnly)
{
    makePages(4, 3);
    open();
    // The view needs a real size and a layout pass before visualRect can give positions to click
    // on.
    sheet->window()->resize(900, 600);
    sheet->window()->show();
    QCoreApplication::processEvents();
    QAbstractItemView* view = sheet->pageListCollectionViewController()->collectionView();
    const auto clickAt = [&](int row, double xFraction) {
        // Rows are spreads, not pages. The fraction only picks the side; the click lands in the
        // centre of that side's page rectangle.
        const QRect item = view->visualRect(view->model()->index(row, 0));
        const QRectF page = xFraction < 0.5 ? KRPageListCollectionViewItem::leftPageRect(item)
                                            : KRPageListCollectionViewItem::rightPageRect(item);
        const QPointF point = page.center();
        const QPointF global = view->viewport()->mapToGlobal(point);
        QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &press);
        // On release the left button is what changed, but it no longer counts as held, hence
        // NoButton for the buttons state.
        QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &release);
        QCoreApplication::processEvents();
    };
    // The empty left half of the first spread: the selection stays on page 4.
    clickAt(0, 0.25);
    EXPECT_EQ(sheet->selectedPageIndex(), 3);
    // Row r has index 2r - 1 on its left and 2r on its right, so row 1 left is index 1 and row 0
    // right is index 0.
    clickAt(1, 0.25);
    EXPECT_EQ(sheet->selectedPageIndex(), 1);
    clickAt(0, 0.75);
    EXPECT_EQ(sheet->selectedPageIndex(), 0);
    EXPECT_FALSE(sheet->pageForwordButton()->isEnabled());
}

TEST_F(PageListSheetTest, PinchStopsAtTheSlidersRange)
{
    makePages(2);
    open();
    sheet->magnifyWithMagnification(10.0);
    EXPECT_DOUBLE_EQ(sheet->scaleSlider()->scale(), sheet->scaleSlider()->maxScale());
    // The second pinch starts from the maximum, so it has to cross the whole range to reach the
    // lower stop.
    sheet->magnifyWithMagnification(-10.0);
    EXPECT_DOUBLE_EQ(sheet->scaleSlider()->scale(), sheet->scaleSlider()->minScale());
    // The lower stop is scale 0.5, and the items must follow the slider there; the pages are
    // portrait by default.
    EXPECT_DOUBLE_EQ(sheet->itemSize().width(), KRPageListWindowController::itemSizeWithScale(0.5, true).width());
}

}  // namespace
