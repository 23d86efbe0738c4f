/*
 * Checks the collection controller, its view and the colour popover that contains such a
 * controller, using mouse events sent to the viewport and keys sent to the view. Grids are shown
 * and the event loop is run before a cell's position is read, because visualRect needs a finished
 * layout. Selections, double clicks and colour picks arrive through signals or a callback, are
 * gathered in lists and compared with the expected indexes. A move by key is reported one turn of
 * the event loop later, so the loop is run again before counting.
 */
#include "ControlTestEvents.h"
#include "KRBaseCollectionViewController.h"
#include "KRBaseCollectionViewItem.h"
#include "KRColorPalette.h"
#include "KRMainWindowShell.h"
#include "KRSelectionColorViewController.h"

#include <QApplication>
#include <QMainWindow>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// A shell whose key mapping consumes Delete.
class DeleteConsumingShell : public KRMainWindowShell
{
public:
    using KRMainWindowShell::KRMainWindowShell;
    // The Qt event is tested for null before its key is read. Any other key returns false and is
    // left to the view, as Right is in the first test.
    bool keyDownEvent(const KRKeyEvent& event) override { return event.event() && event.event()->key() == Qt::Key_Delete; }
};

// Each title is the item's own index, so a test can tell from a title which item it got. A count
// of 0 gives an empty list.
KRCollectionViewItemSets itemSets(int count)
{
    KRCollectionViewItemSets sets;
    for (int i = 0; i < count; ++i) {
        auto set = std::make_shared<KRCollectionViewImageItemSet>();
        set->title = QString::number(i);
        sets.append(set);
    }
    return sets;
}

// Each signal adds one inner list, so the outer size counts the reports and the inner list holds
// the indexes reported.
struct Reports
{
    QList<QList<int>> selections;
    QList<QList<int>> doubleClicks;
};

std::shared_ptr<Reports> record(KRBaseCollectionViewController& controller)
{
    // The lambdas share ownership of the lists, so these stay valid for as long as either the
    // connections or the test need them.
    auto reports = std::make_shared<Reports>();
    QObject::connect(&controller, &KRBaseCollectionViewController::selectDidChange,
                     [reports](const QList<int>& indexes) { reports->selections.append(indexes); });
    QObject::connect(&controller, &KRBaseCollectionViewController::selectedItemDidDoubleClicked,
                     [reports](const QList<int>& indexes) { reports->doubleClicks.append(indexes); });
    return reports;
}

// The left button counts as held for every type but a release, which covers both the press and the
// double click. The target is the viewport, whose coordinates visualRect uses.
void sendMouse(QWidget* target, QEvent::Type type, const QPoint& at)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

TEST(CollectionViewController, ReportsClicksDoubleClicksAndUnconsumedKeys)
{
    QMainWindow window;
    // The installed shell is global and was given a window local to this test, so the test
    // uninstalls it at its end.
    KRApplicationShell::install(std::make_shared<DeleteConsumingShell>(&window));
    KRBaseCollectionViewController controller(new KRCollectionViewImageItem);
    auto reports = record(controller);

    controller.selectItemAtIndex(0);  // empty
    EXPECT_TRUE(reports->selections.isEmpty());

    controller.resize(300, 200);
    controller.changeItemSizeWithSize(QSize(60, 60));
    controller.updateContent(itemSets(6));
    controller.show();
    QApplication::processEvents();

    KRCollectionView* view = controller.collectionView();
    const QPoint second = view->visualRect(view->model()->index(1, 0)).center();
    // This is the sequence Qt sends for a real double click. Item 1 is already selected when the
    // second press comes, so there is one selection report and one double click report.
    sendMouse(view->viewport(), QEvent::MouseButtonPress, second);
    sendMouse(view->viewport(), QEvent::MouseButtonRelease, second);
    sendMouse(view->viewport(), QEvent::MouseButtonDblClick, second);
    sendMouse(view->viewport(), QEvent::MouseButtonRelease, second);
    ASSERT_EQ(reports->selections.size(), 1);
    EXPECT_EQ(reports->selections.first(), QList<int>{1});
    ASSERT_EQ(reports->doubleClicks.size(), 1);
    EXPECT_EQ(reports->doubleClicks.first(), QList<int>{1});
    EXPECT_EQ(controller.selectedItems().first()->title, QStringLiteral("1"));

    // The shell takes Delete, so even after the loop has run nothing is reported and item 1 stays
    // selected.
    pressKey(*view, Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(reports->selections.size(), 1);
    EXPECT_EQ(controller.selectionIndexes(), QList<int>{1});

    // Right is not taken by the shell, so the view moves the selection from 1 to 2.
    pressKey(*view, Qt::Key_Right);
    EXPECT_EQ(reports->selections.size(), 1);  // reported one turn later, after the move
    QApplication::processEvents();
    ASSERT_EQ(reports->selections.size(), 2);
    EXPECT_EQ(reports->selections.last(), QList<int>{2});
    KRApplicationShell::install(nullptr);
}

TEST(CollectionView, ScrollToItemIndexAlignsFarEdges)
{
    KRBaseCollectionViewController controller(new KRCollectionViewTextItem);
    controller.resize(200, 100);
    // One unwrapped column of 20 rows, 30 pixels each, is about 600 pixels long in a controller
    // 100 high, so item 10 starts out of sight.
    controller.collectionView()->setFlow(QListView::TopToBottom);
    controller.collectionView()->setWrapping(false);
    controller.changeItemSizeWithSize(QSize(150, 30));
    controller.updateContent(itemSets(20));
    controller.show();
    QApplication::processEvents();

    KRCollectionView* view = controller.collectionView();
    view->scrollToItemIndex(0);
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);  // visible: nothing moves
    view->scrollToItemIndex(10);
    const QRect item = view->visualRect(view->model()->index(10, 0));
    // Scrolling down stops as soon as the item fits, with its lower edge on that of the viewport.
    // QRect::bottom is the last row inside the rectangle, hence the + 1.
    EXPECT_EQ(item.bottom() + 1, view->viewport()->height());
    view->scrollToItemIndex(99);  // no such item
    EXPECT_EQ(view->visualRect(view->model()->index(10, 0)), item);
}

TEST(SelectionColorPopover, PreselectsSilentlyAndReportsAPick)
{
    QWidget anchor;
    anchor.resize(20, 20);
    anchor.show();
    KRSelectionColorViewController popover;
    QList<QColor> picks;
    const QColor c5 = KRColorPalette::colorWithName(QStringLiteral("C5")).toQColor();
    popover.showPopoverFromView(&anchor, c5, [&picks](const QColor& color) { picks.append(color); });
    QApplication::processEvents();
    KRBaseCollectionViewController* grid = popover.collectonViewController();
    ASSERT_EQ(grid->content().size(), 84);
    // The index is the letter's place plus 7 for each number after the first: C is 2 and 5 is four
    // further, giving 30. The 84 colours are 12 such groups of 7, and A2 is 0 + 7 = 7.
    EXPECT_EQ(grid->selectionIndexes(), QList<int>{2 + 4 * 7});
    // Preselecting a colour must not look like a pick by the user.
    EXPECT_TRUE(picks.isEmpty());
    EXPECT_TRUE(popover.isPopoverShown());

    KRCollectionView* view = grid->collectionView();
    const QPoint cell = view->visualRect(view->model()->index(7, 0)).center();  // A2
    sendMouse(view->viewport(), QEvent::MouseButtonPress, cell);
    sendMouse(view->viewport(), QEvent::MouseButtonRelease, cell);
    ASSERT_EQ(picks.size(), 1);
    EXPECT_EQ(picks.first(), KRColorPalette::colorWithName(QStringLiteral("A2")).toQColor());
    // A pick also closes the popover, which is then opened again below with the same grid.
    EXPECT_FALSE(popover.isPopoverShown());

    popover.showPopoverFromView(&anchor, QColor(1, 2, 3), [&picks](const QColor& color) { picks.append(color); });
    QApplication::processEvents();
    // For this colour the first cell is selected, again silently: picks still holds just A2.
    EXPECT_EQ(grid->selectionIndexes(), QList<int>{0});
    EXPECT_EQ(picks.size(), 1);
    popover.closePopover();
}

}  // namespace
