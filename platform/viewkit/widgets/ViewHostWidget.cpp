/*
 * Turns Qt's paint, mouse, wheel, key, hover and tool tip events into calls on the nodes of one
 * view tree. Input handlers fill a ViewEvent in widget coordinates, find the receiving node by hit
 * test or from remembered state, and call it. A press fixes the target for the moves and releases
 * that follow, and while that target lives, keys queue up until the release. Nodes are remembered
 * by weak reference, so one that is destroyed simply stops receiving. Painting goes through the
 * still layer when nodes are moving and the surface allows it.
 */
#include "ViewHostWidget.h"

#include "PaintContext.h"
#include "ViewEvent.h"
#include "ViewHitTest.h"
#include "ViewNode.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace {

std::weak_ptr<ViewNode> weakRef(ViewNode* node)
{
    return node ? node->weak_from_this() : std::weak_ptr<ViewNode>();
}

// Wheel movement in pixels: the pixel delta of precise devices, else an eighth of the angle.
QPointF wheelDelta(const QWheelEvent* event)
{
    if (!event->pixelDelta().isNull())
        return QPointF(event->pixelDelta());
    // Angle deltas count eighths of a degree, so a usual wheel notch of 120 gives 15 pixels.
    return QPointF(event->angleDelta()) / 8.0;
}

}  // namespace

ViewHostWidget::ViewHostWidget(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

ViewHostWidget::~ViewHostWidget()
{
    // The root is shared and may outlive the widget, while its handler holds a bare this pointer.
    if (mRoot)
        mRoot->setDisplayRectHandler(nullptr);
}

void ViewHostWidget::setRootView(std::shared_ptr<ViewNode> root)
{
    // The old root has to let go of the handler before mRoot is overwritten. Setting the same root
    // again works too, since the handler is installed anew below.
    if (mRoot)
        mRoot->setDisplayRectHandler(nullptr);
    mRoot = std::move(root);
    mFirstResponder.reset();
    mMouseTarget.reset();
    mHoveredNodes.clear();
    mStillLayer.drop();
    if (mRoot) {
        mRoot->setDisplayRectHandler([this](const ViewNode& node, const QRectF& rect) {
            // The still layer hears of the change before the repaint is requested. The rectangle
            // is then rounded outwards, so a span from 10.2 to 20.6 repaints pixels 10 up to 21
            // and no partly covered edge is left stale.
            mStillLayer.nodeMarked(node);
            update(rect.toAlignedRect());
        });
    }
    update();
}

ViewNode* ViewHostWidget::firstResponder() const
{
    // The temporary shared pointer ends here, so the result stays valid only while something else
    // owns the node.
    return mFirstResponder.lock().get();
}

bool ViewHostWidget::makeFirstResponder(ViewNode* node)
{
    // A refused node leaves the present first responder in place; null passes the test and clears
    // it.
    if (node && (!mRoot || !node->isDescendantOf(mRoot.get()) || !node->acceptsFirstResponder()))
        return false;
    mFirstResponder = weakRef(node);
    return true;
}

ViewNode* ViewHostWidget::nodeAt(const QPointF& position) const
{
    return mRoot ? ViewHitTest::deepestNodeAt(*mRoot, position) : nullptr;
}

void ViewHostWidget::setMovingNodes(const std::vector<std::shared_ptr<ViewNode>>& nodes)
{
    mStillLayer.setMovingNodes(nodes);
}

std::optional<ViewStillLayer::Surface> ViewHostWidget::stillLayerSurface(const QPainter& painter) const
{
    // The widget paints into its window's backing store, whose image the picture must match.
    QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    // Copying the picture replaces pixels, including those where it is transparent, which would
    // wipe out a background drawn beneath a widget that is not opaque. The device type is checked
    // before the cast to QImage below.
    if (!testAttribute(Qt::WA_OpaquePaintEvent) || !device || device->devType() != QInternal::Image)
        return std::nullopt;
    const qreal ratio = devicePixelRatio();
    // Sizes are rounded to whole device pixels: 101 x 50 at ratio 1.5 is 151.5 x 75 and becomes
    // 152 x 75. Font and pen are read here before any node has painted with this painter.
    return ViewStillLayer::Surface{(QSizeF(size()) * ratio).toSize(), ratio, static_cast<QImage*>(device)->format(),
                                   painter.font(), painter.pen()};
}

void ViewHostWidget::paintEvent(QPaintEvent* event)
{
    if (!mRoot)
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    PaintContext context(PaintContext::Target::Screen);
    context.setDirtyRegion(event->region());
    context.setDrawnNodeCounter(mDrawnNodeCounter);
    // The pass is limited to the split and what follows only once the picture has been copied.
    // Without a split or a matching surface, the context stays as it is and the root paints
    // everything in one pass.
    if (const ViewNode* split = mStillLayer.split(*mRoot)) {
        if (const auto surface = stillLayerSurface(painter)) {
            mStillLayer.paintUnder(painter, *mRoot, *split, *surface, context);
            context.setLayers(PaintContext::Layers::FromSplit, split);
        }
    }
    mRoot->paint(painter, context);
}

ViewEvent ViewHostWidget::mouseEvent(QMouseEvent* event, int clickCount) const
{
    ViewEvent viewEvent;
    viewEvent.locationInWindow = event->position();
    // Measured from the previous mouse event, so callers update mLastMousePosition only after this
    // call. From (10, 10) to (14, 9) the delta is (4, -1). The type is left for the caller to set.
    viewEvent.delta = event->position() - mLastMousePosition;
    viewEvent.windowHeight = height();
    viewEvent.button = event->button();
    viewEvent.buttons = event->buttons();
    viewEvent.modifiers = event->modifiers();
    viewEvent.clickCount = clickCount;
    return viewEvent;
}

void ViewHostWidget::press(QMouseEvent* event, int clickCount)
{
    ViewNode* target = nodeAt(event->position());
    mMouseTarget = weakRef(target);
    mPressClickCount = clickCount;
    ViewEvent viewEvent = mouseEvent(event, clickCount);
    viewEvent.type = ViewEvent::Type::MouseDown;
    // A press starts a new movement, so the distance from the last known position is not passed
    // on.
    viewEvent.delta = QPointF();
    mLastMousePosition = event->position();
    if (target)
        target->mouseDown(viewEvent);
}

void ViewHostWidget::mousePressEvent(QMouseEvent* event)
{
    press(event, 1);
}

void ViewHostWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event in place of the second press, so it has to pick a target just as a press
    // does.
    press(event, 2);
}

void ViewHostWidget::mouseMoveEvent(QMouseEvent* event)
{
    // During a drag Qt keeps sending moves from beyond the widget's edge, hence the test against
    // rect().
    updateHoveredNodes(event->position(), rect().contains(event->position().toPoint()));
    ViewEvent viewEvent = mouseEvent(event, 0);
    mLastMousePosition = event->position();
    if (event->buttons() != Qt::NoButton) {
        viewEvent.type = ViewEvent::Type::MouseDragged;
        // If the pressed node is gone, the drag is dropped and not passed to another node. The
        // locked pointer keeps the node alive through the call.
        if (const auto target = mMouseTarget.lock())
            target->mouseDragged(viewEvent);
        return;
    }
    viewEvent.type = ViewEvent::Type::MouseMoved;
    if (ViewNode* target = nodeAt(event->position()))
        target->mouseMoved(viewEvent);
}

void ViewHostWidget::mouseReleaseEvent(QMouseEvent* event)
{
    ViewEvent viewEvent = mouseEvent(event, mPressClickCount > 0 ? mPressClickCount : 1);
    viewEvent.type = ViewEvent::Type::MouseUp;
    mLastMousePosition = event->position();
    const auto target = mMouseTarget.lock();
    // The target stays until the last button is up: with left and right held, releasing right
    // still leaves a target for the release of left. It is cleared before mouseUp runs, and the
    // local pointer keeps the node alive meanwhile.
    if (event->buttons() == Qt::NoButton)
        mMouseTarget.reset();
    if (target)
        target->mouseUp(viewEvent);
    if (!mMouseTarget.lock()) {
        // Keys pressed during the drag are handed on once it has ended.
        const QList<ViewEvent> held = std::exchange(mHeldKeyEvents, {});
        // The queue was emptied before this loop, so a key that arrives during delivery cannot
        // alter the list being walked.
        for (const ViewEvent& key : held) {
            // The first responder is looked up now, not when the key was pressed, so a change made
            // in mouseUp counts. A key without a taker goes to the parent widget, or is dropped
            // when there is none.
            if (deliverKey(key) || !parentWidget())
                continue;
            QKeyEvent passed(key.type == ViewEvent::Type::KeyDown ? QEvent::KeyPress : QEvent::KeyRelease, key.key,
                             key.modifiers, key.characters, key.isARepeat);
            QCoreApplication::sendEvent(parentWidget(), &passed);
        }
    }
}

void ViewHostWidget::wheelEvent(QWheelEvent* event)
{
    ViewNode* target = nodeAt(event->position());
    if (!target)
        return;
    ViewEvent viewEvent;
    viewEvent.type = ViewEvent::Type::ScrollWheel;
    viewEvent.locationInWindow = event->position();
    viewEvent.scrollingDelta = wheelDelta(event);
    viewEvent.windowHeight = height();
    viewEvent.buttons = event->buttons();
    viewEvent.modifiers = event->modifiers();
    target->scrollWheel(viewEvent);
}

void ViewHostWidget::sendKey(QKeyEvent* event, bool down)
{
    if (!mRoot) {
        event->ignore();
        return;
    }
    ViewEvent viewEvent;
    viewEvent.type = down ? ViewEvent::Type::KeyDown : ViewEvent::Type::KeyUp;
    viewEvent.windowHeight = height();
    viewEvent.modifiers = event->modifiers();
    viewEvent.key = event->key();
    viewEvent.characters = event->text();
    viewEvent.isARepeat = event->isAutoRepeat();
    // A held key stays accepted, since it is not yet known whether a node will take it;
    // mouseReleaseEvent passes it on if none does. A press that hit no node holds nothing back.
    if (mMouseTarget.lock())
        mHeldKeyEvents.append(viewEvent);
    else if (!deliverKey(viewEvent))
        event->ignore();  // the parent widgets and the window have it
}

bool ViewHostWidget::deliverKey(const ViewEvent& key)
{
    ViewNode* target = firstResponder();
    if (!target)
        return false;
    if (key.type == ViewEvent::Type::KeyDown)
        target->keyDown(key);
    else
        target->keyUp(key);
    // True means that a first responder was there, whatever it did with the key.
    return true;
}

void ViewHostWidget::keyPressEvent(QKeyEvent* event)
{
    sendKey(event, true);
}

void ViewHostWidget::keyReleaseEvent(QKeyEvent* event)
{
    sendKey(event, false);
}

void ViewHostWidget::updateHoveredNodes(const QPointF& position, bool inside)
{
    std::vector<std::shared_ptr<ViewNode>> now;
    // Climbs from the deepest node to the root and inserts at the front, which gives outermost
    // first.
    for (ViewNode* node = inside ? nodeAt(position) : nullptr; node; node = node->superview())
        now.insert(now.begin(), node->shared_from_this());
    std::vector<std::shared_ptr<ViewNode>> before;
    for (const auto& weak : mHoveredNodes) {
        if (auto node = weak.lock())
            before.push_back(std::move(node));
    }
    // Stored before any node is called, so a nested update compares with the new state. Nodes
    // destroyed since the last update get no exit call.
    mHoveredNodes.assign(now.begin(), now.end());
    ViewEvent viewEvent;
    viewEvent.locationInWindow = position;
    viewEvent.windowHeight = height();
    viewEvent.type = ViewEvent::Type::MouseExited;
    // Exits run from the innermost node outwards, entries from the outermost inwards. Going from
    // child B to its sibling C under A, B is left and C entered, while A hears nothing.
    for (auto node = before.rbegin(); node != before.rend(); ++node) {
        if (std::find(now.begin(), now.end(), *node) == now.end())
            (*node)->mouseExited(viewEvent);
    }
    viewEvent.type = ViewEvent::Type::MouseEntered;
    for (const auto& node : now) {
        if (std::find(before.begin(), before.end(), node) == before.end())
            node->mouseEntered(viewEvent);
    }
}

bool ViewHostWidget::event(QEvent* event)
{
    if (event->type() == QEvent::Enter) {
        const auto* enter = static_cast<QEnterEvent*>(event);
        updateHoveredNodes(enter->position(), true);
    } else if (event->type() == QEvent::Leave) {
        // Leave carries no position, so the exit events report (0, 0).
        updateHoveredNodes(QPointF(), false);
    }
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QString text;
        for (ViewNode* node = nodeAt(help->pos()); node && text.isEmpty(); node = node->superview())
            text = node->toolTip();
        if (text.isEmpty()) {
            QToolTip::hideText();
            // Ignoring the event lets Qt offer it to the parent widget, which may have a tip of
            // its own.
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return QWidget::event(event);
}
