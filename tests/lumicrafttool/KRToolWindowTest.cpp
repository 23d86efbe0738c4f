// The tool's window on the offscreen platform: the views it switches between and the height it
// takes, the drags its drop view takes, and the colours its icon buttons paint per state.

#include "KRClipViewController.h"
#include "KRCustomIconButton.h"
#include "KRDropView.h"
#include "KRDropViewController.h"
#include "KRToolColors.h"
#include "KRToolMenuBar.h"
#include "KRToolWindow.h"
#include "FakeScreenGrabber.h"

#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using ViewType = KRToolWindow::ViewType;

// Gives each test a fresh window built from two view controllers. Members are constructed in the
// order they are declared, so the grabber must come before the clip view that is given it, and
// both views before the window that is handed their pointers.
class KRToolWindowTest : public ::testing::Test
{
protected:
    FakeScreenGrabber grabber;
    KRDropViewController* dropView = new KRDropViewController;
    KRClipViewController* clipView = new KRClipViewController(grabber);
    KRToolWindow window{dropView, clipView};
};

// Clicks the bar's buttons in several orders and checks the window after each. A second click on
// the shown view's button closes it, while a click on the other button replaces the view.
TEST_F(KRToolWindowTest, theButtonsSwitchTheViewAndTheWindowGrowsDownwardsFromAFixedTopEdge)
{
    window.move(100, 200);
    window.show();
    struct Case
    {
        const char* name;
        QList<KRCustomIconButton*> clicks;
        ViewType view;
        int height;
    };
    // Heights exclude the menu bar: 92 is the window with no view open, and an open view adds its
    // own height. So "drop twice" is back at 92, and "drop then clip" adds the clip view's height
    // alone, not both.
    const Case cases[] = {
        {"drop", {window.dropButton()}, ViewType::Drop, 92 + KRDropViewController::kViewHeight},
        {"drop twice", {window.dropButton(), window.dropButton()}, ViewType::None, 92},
        {"clip", {window.clipButton()}, ViewType::Clip, 92 + KRClipViewController::kViewHeight},
        {"drop then clip", {window.dropButton(), window.clipButton()}, ViewType::Clip, 92 + KRClipViewController::kViewHeight},
        {"clip then drop", {window.clipButton(), window.dropButton()}, ViewType::Drop, 92 + KRDropViewController::kViewHeight},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Closes whatever the previous case left open; otherwise a first click could close a view
        // instead of opening it.
        window.showView(ViewType::None);
        for (KRCustomIconButton* button : test.clicks)
            button->click();
        EXPECT_EQ(window.viewType(), test.view);
        // The menu stands above the bar.
        EXPECT_EQ(window.height() - window.menuBar()->sizeHint().height(), test.height);
        // The window was moved here before it was shown, so an unchanged position after a height
        // change means that only the bottom edge moved.
        EXPECT_EQ(window.pos(), QPoint(100, 200));
        EXPECT_EQ(dropView->isVisible(), test.view == ViewType::Drop);
        EXPECT_EQ(clipView->isVisible(), test.view == ViewType::Clip);
        // The shown view's button is flat and grey, the other framed and white.
        EXPECT_EQ(window.dropButton()->bezel().isShow, test.view != ViewType::Drop);
        EXPECT_EQ(window.clipButton()->enableBackgroundColor(),
                  test.view == ViewType::Clip ? KRToolColors::selectedBarButton() : KRToolColors::barButton());
    }
}

// The caller owns the returned object, which has no parent to delete it. The paths become file
// URLs and nothing is created on disk.
QMimeData* uriList(const QStringList& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

TEST_F(KRToolWindowTest, theDropViewTakesADragWithAPhotoDocumentOrFolderWhileDroppingIsOnAndNothingPrints)
{
    bool printing = false;
    // The check captures the local by reference, so each case changes the answer by assigning to
    // it, without installing a new check.
    dropView->setPrintingCheck([&] { return printing; });
    KRDropView& view = *dropView->dropView();
    QList<QStringList> dropped;
    // Connected without a context object, the lambda runs directly inside the emit, so the list is
    // already filled when sendEvent returns.
    QObject::connect(&view, &KRDropView::didDropedItems, [&](const QStringList& paths) { dropped << paths; });
    struct Case
    {
        const char* name;
        QStringList paths;
        bool printing;
        bool enabled;
        bool accepted;
    };
    const Case cases[] = {
        {"text alone", {"/tmp/notes.txt"}, false, true, false},
        {"text and photo", {"/tmp/notes.txt", "/tmp/photo.JPG"}, false, true, true},
        {"document", {"/tmp/paper.pdf"}, false, true, true},
        // Taken so that the user is told it does not print.
        {"folder", {QDir::tempPath()}, false, true, true},
        {"photo while printing", {"/tmp/photo.jpg"}, true, true, false},
        {"photo while dropping is off", {"/tmp/photo.jpg"}, false, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        printing = test.printing;
        view.setDraggingEnable(test.enabled);
        // Declared before both events, which only point to the data, so it outlives them and is
        // freed at the end of the case.
        std::unique_ptr<QMimeData> data(uriList(test.paths));
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &enter);
        EXPECT_EQ(enter.isAccepted(), test.accepted);
        if (test.accepted) {
            EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
        }

        // Drops what earlier cases recorded, so the count below is for this drop alone.
        dropped.clear();
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &drop);
        EXPECT_EQ(drop.isAccepted(), test.accepted);
        // Every dragged path goes on, the unsupported ones too: the print manager reports them.
        ASSERT_EQ(dropped.size(), test.accepted ? 1 : 0);
        if (test.accepted) {
            EXPECT_EQ(dropped.first(), test.paths);
        }
    }
}

// The steps run on one button and each starts from the state the last one left, so their order
// matters.
TEST(KRCustomIconButton, paintsTheBackgroundOfItsStateAndForgetsTheMouseWhenEnabledOrDisabled)
{
    KRCustomIconButton button;
    button.resize(72, 72);
    button.setEnableBackgroundColor(QColor(254, 254, 254));
    button.setMouseEnterdBackgroundColor(QColor(40, 90, 200));
    button.setDisableBackgroundColor(QColor(120, 120, 120));
    button.show();
    // grab() renders the button at once, so no paint event has to be awaited. The three state
    // colours differ, so one pixel tells which was used.
    const auto background = [&] { return button.grab().toImage().pixelColor(5, 5); };
    const auto enter = [&] {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&button, &event);
    };
    const auto leave = [&] {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(&button, &event);
    };
    struct Step
    {
        const char* name;
        std::function<void()> act;
        QColor expected;
    };
    // After "enabled again under the mouse" the colour is 254, 254, 254 although no leave event
    // was sent: the change of state cleared the hover. Only a new enter event brings back 40, 90,
    // 200.
    const Step steps[] = {
        {"enabled", [] {}, QColor(254, 254, 254)},
        {"mouse over", enter, QColor(40, 90, 200)},
        {"disabled under the mouse", [&] { button.setEnabled(false); }, QColor(120, 120, 120)},
        {"a disabled button ignores the mouse", enter, QColor(120, 120, 120)},
        {"enabled again under the mouse", [&] { button.setEnabled(true); }, QColor(254, 254, 254)},
        {"the mouse leaves and comes back", [&] { leave(), enter(); }, QColor(40, 90, 200)},
        {"the mouse leaves", leave, QColor(254, 254, 254)},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(background(), step.expected) << step.name;
    }
}

}  // namespace
