/*
 * Drives a ViewHostWidget with synthetic Qt events and checks what reaches the nodes of its view
 * tree. Mouse, wheel and key events go straight to the host through QApplication::sendEvent, which
 * returns only after delivery, so each check can follow its event directly. Recording nodes, a
 * recording parent widget and a hover log keep what arrived in order, and the tests compare that
 * order as well as the content. Several checks build on the state earlier events left behind, such
 * as a held button or the node last under the pointer, so the events within a test can't be
 * reordered freely.
 */
#include "ViewHostWidget.h"

#include "TestViews.h"
#include "ViewEvent.h"

#include <QApplication>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QStringList>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Records the events it receives, with their location in its own coordinates.
class RecordingNode : public FilledNode
{
public:
    using FilledNode::FilledNode;

    struct Entry
    {
        ViewEvent::Type type;
        QPointF local;
        int clickCount;
    };
    // In order of arrival; tests index into it, so an extra or missing event shifts every later
    // entry.
    std::vector<Entry> entries;
    // Cleared by a test to make a node that sits in the tree yet refuses to become first
    // responder.
    bool takesKeys = true;

    void mouseDown(const ViewEvent& e) override { record(e); }
    void mouseDragged(const ViewEvent& e) override { record(e); }
    void mouseUp(const ViewEvent& e) override { record(e); }
    void scrollWheel(const ViewEvent& e) override { record(e); }
    void keyDown(const ViewEvent& e) override { record(e); }
    bool acceptsFirstResponder() const override { return takesKeys; }

private:
    void record(const ViewEvent& e)
    {
        // The location is converted on arrival, so the entry reflects the node's frame and
        // rotation at that moment, not at the time of the check. The null view stands for window
        // coordinates.
        entries.push_back({e.type, convertPointFromView(e.locationInWindow, nullptr), e.clickCount});
    }
};

// `buttons` is the state after the event, as Qt defines it: a press passes LeftButton, its release
// NoButton, and a move LeftButton only while dragging.
void sendMouse(QWidget& widget, QEvent::Type type, QPointF position, Qt::MouseButtons buttons)
{
    // In Qt a move is caused by no button; the held ones show only in `buttons`.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, position, widget.mapToGlobal(position), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

}  // namespace

TEST(ViewHostWidget, paintsItsTree)
{
    ViewHostWidget host;
    host.resize(60, 40);
    auto root = std::make_shared<FilledNode>(QRectF(0, 0, 60, 40), Qt::white);
    auto child = std::make_shared<FilledNode>(QRectF(30, 0, 20, 20), Qt::red);
    child->setFrameRotation(90);  // covers x 10..30
    root->addSubview(child);
    host.setRootView(root);
    // Renders the widget off screen, so the host needn't be shown.
    const QImage shot = host.grab().toImage();
    // Both probes depend on the turn: unturned, the child would cover x 30..50, making (20, 10)
    // white and (40, 10) red.
    EXPECT_EQ(shot.pixelColor(20, 10), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(40, 10), QColor(Qt::white));
}

TEST(ViewHostWidget, pressDragAndReleaseGoToTheNodeThatTookThePress)
{
    ViewHostWidget host;
    host.resize(200, 200);
    auto root = std::make_shared<RecordingNode>(QRectF(0, 0, 200, 200), Qt::white);
    auto target = std::make_shared<RecordingNode>(QRectF(50, 50, 40, 40), Qt::red);
    target->setFrameRotation(90);                                       // covers x 10..50, y 50..90
    auto plain = std::make_shared<ViewNode>(QRectF(150, 150, 20, 20));  // passes events on
    root->addSubview(target);
    root->addSubview(plain);
    host.setRootView(root);

    // A quarter turn about the origin (50, 50) puts local (x, y) at (50 - y, 50 + x), so (40, 60)
    // is local (10, 10).
    sendMouse(host, QEvent::MouseButtonPress, {40, 60}, Qt::LeftButton);
    sendMouse(host, QEvent::MouseMove, {180, 10}, Qt::LeftButton);  // far outside the target
    sendMouse(host, QEvent::MouseButtonRelease, {180, 10}, Qt::NoButton);
    ASSERT_EQ(target->entries.size(), 3u);
    EXPECT_EQ(target->entries[0].type, ViewEvent::Type::MouseDown);
    EXPECT_EQ(target->entries[0].clickCount, 1);
    EXPECT_NEAR(target->entries[0].local.x(), 10, 1e-9);  // turned back into its own coordinates
    EXPECT_NEAR(target->entries[0].local.y(), 10, 1e-9);
    EXPECT_EQ(target->entries[1].type, ViewEvent::Type::MouseDragged);
    EXPECT_EQ(target->entries[2].type, ViewEvent::Type::MouseUp);
    EXPECT_EQ(target->entries[2].clickCount, 1);
    // The drag and release happened over the root, so an empty list shows that they followed the
    // press and not the pointer.
    EXPECT_TRUE(root->entries.empty());

    // The release of a double press counts two clicks, as the press did.
    sendMouse(host, QEvent::MouseButtonDblClick, {40, 60}, Qt::LeftButton);
    sendMouse(host, QEvent::MouseButtonRelease, {40, 60}, Qt::NoButton);
    ASSERT_EQ(target->entries.size(), 5u);
    EXPECT_EQ(target->entries[3].clickCount, 2);
    EXPECT_EQ(target->entries[4].type, ViewEvent::Type::MouseUp);
    EXPECT_EQ(target->entries[4].clickCount, 2);
    target->entries.clear();

    sendMouse(host, QEvent::MouseButtonPress, {160, 160}, Qt::LeftButton);
    ASSERT_EQ(root->entries.size(), 1u);  // the plain node handed it to its superview
    EXPECT_EQ(root->entries[0].local, QPointF(160, 160));

    // (45, 70) lies within the turned target. The press at (160, 160) is still unreleased, yet the
    // wheel goes to the node under the pointer. An angle delta of -120 is one notch of a common
    // mouse wheel.
    QWheelEvent wheel({45, 70}, host.mapToGlobal(QPointF(45, 70)), QPoint(0, -30), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&host, &wheel);
    EXPECT_EQ(target->entries.back().type, ViewEvent::Type::ScrollWheel);
}

TEST(ViewHostWidget, keysGoToTheFirstResponderThatAcceptsIt)
{
    ViewHostWidget host;
    auto root = std::make_shared<RecordingNode>(QRectF(0, 0, 100, 100), Qt::white);
    auto editor = std::make_shared<RecordingNode>(QRectF(0, 0, 10, 10), Qt::red);
    auto refuser = std::make_shared<RecordingNode>(QRectF(0, 0, 10, 10), Qt::red);
    refuser->takesKeys = false;
    // Accepts keys but is never added to the tree, so it is refused for a different reason than
    // `refuser`.
    auto stranger = std::make_shared<RecordingNode>(QRectF(0, 0, 10, 10), Qt::red);
    root->addSubview(editor);
    root->addSubview(refuser);
    host.setRootView(root);

    EXPECT_FALSE(host.makeFirstResponder(refuser.get()));
    EXPECT_FALSE(host.makeFirstResponder(stranger.get()));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&host, &key);
    EXPECT_TRUE(root->entries.empty());  // no first responder: not the tree's
    EXPECT_FALSE(key.isAccepted());

    ASSERT_TRUE(host.makeFirstResponder(editor.get()));
    QApplication::sendEvent(&host, &key);
    ASSERT_EQ(editor->entries.size(), 1u);
    EXPECT_EQ(editor->entries[0].type, ViewEvent::Type::KeyDown);

    // Drops the test's own reference; otherwise it would keep the node alive after its removal
    // from the tree.
    editor.reset();
    root->removeAllSubviews();  // a first responder that is gone is forgotten
    EXPECT_EQ(host.firstResponder(), nullptr);
}

// A parent widget that records the keys it is offered.
class KeyRecordingParent : public QWidget
{
public:
    // Presses are stored as the key code, releases as its negative, so one list shows both kind
    // and order.
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.append(event->key()); }
    void keyReleaseEvent(QKeyEvent* event) override { keys.append(-event->key()); }
};

TEST(ViewHostWidget, withoutAFirstResponderKeysGoOnToTheParentWidgets)
{
    KeyRecordingParent parent;
    // Owned by the parent, which deletes it when the test ends.
    auto* host = new ViewHostWidget(&parent);
    host->resize(100, 100);
    host->setRootView(std::make_shared<FilledNode>(QRectF(0, 0, 100, 100), Qt::white));
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(host, &key);
    }
    // Pressed during a drag: offered once the drag has ended.
    sendMouse(*host, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(host, &held);
    // The arrow key is still missing here: the drag holds it back even though no node would take
    // it.
    EXPECT_EQ(parent.keys, (QList<int>{Qt::Key_Delete, -Qt::Key_Delete}));
    sendMouse(*host, QEvent::MouseButtonRelease, {10, 10}, Qt::NoButton);
    EXPECT_EQ(parent.keys, (QList<int>{Qt::Key_Delete, -Qt::Key_Delete, Qt::Key_Left}));
}

TEST(ViewHostWidget, keysPressedDuringADragArriveAfterTheRelease)
{
    ViewHostWidget host;
    host.resize(200, 200);
    auto root = std::make_shared<RecordingNode>(QRectF(0, 0, 200, 200), Qt::white);
    host.setRootView(root);
    ASSERT_TRUE(host.makeFirstResponder(root.get()));
    sendMouse(host, QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&host, &key);
    // The single entry is the mouse press.
    ASSERT_EQ(root->entries.size(), 1u) << "the key waits";
    sendMouse(host, QEvent::MouseButtonRelease, QPointF(10, 10), Qt::NoButton);
    ASSERT_EQ(root->entries.size(), 3u);
    EXPECT_EQ(root->entries[1].type, ViewEvent::Type::MouseUp);
    EXPECT_EQ(root->entries[2].type, ViewEvent::Type::KeyDown);
}

TEST(ViewHostWidget, nodesAreToldWhenThePointerEntersAndLeavesThem)
{
    // Each node logs "<name> in" and "<name> out".
    class HoverNode : public FilledNode
    {
    public:
        HoverNode(const QRectF& frame, QString name, QStringList& log)
            : FilledNode(frame, Qt::white)
            , mName(std::move(name))
            , mLog(log)
        {
        }
        void mouseEntered(const ViewEvent&) override { mLog << mName + " in"; }
        void mouseExited(const ViewEvent&) override { mLog << mName + " out"; }

    private:
        QString mName;
        QStringList& mLog;
    };
    // Declared before the host and the nodes, so it outlives the references they hold to it.
    QStringList log;
    ViewHostWidget host;
    // Without tracking, Qt discards moves made with no button held, and the hover steps below
    // would log nothing.
    host.setMouseTracking(true);
    host.resize(100, 100);
    auto root = std::make_shared<HoverNode>(QRectF(0, 0, 100, 100), "root", log);
    auto left = std::make_shared<HoverNode>(QRectF(0, 0, 40, 40), "left", log);
    auto right = std::make_shared<HoverNode>(QRectF(60, 0, 40, 40), "right", log);
    root->addSubview(left);
    root->addSubview(right);
    host.setRootView(root);

    sendMouse(host, QEvent::MouseMove, {10, 10}, Qt::NoButton);
    // Entering runs from the outer node to the inner one.
    EXPECT_EQ(log, QStringList({"root in", "left in"}));
    log.clear();
    sendMouse(host, QEvent::MouseMove, {70, 10}, Qt::NoButton);
    // The root contains both children, so the pointer never left it and it logs nothing.
    EXPECT_EQ(log, QStringList({"left out", "right in"}));
    log.clear();
    // A drag out of the widget leaves every node, before the button is released.
    sendMouse(host, QEvent::MouseButtonPress, {70, 10}, Qt::LeftButton);
    sendMouse(host, QEvent::MouseMove, {150, 10}, Qt::LeftButton);
    // Leaving runs from the inner node to the outer one, the reverse of entering.
    EXPECT_EQ(log, QStringList({"right out", "root out"}));
    log.clear();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&host, &leave);
    // Every node has already been told, so the widget's own leave event must not report the exits
    // twice.
    EXPECT_TRUE(log.isEmpty());
}
