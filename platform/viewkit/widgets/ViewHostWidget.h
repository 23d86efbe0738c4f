#pragma once

#include "ViewEvent.h"
#include "ViewStillLayer.h"

#include <QList>
#include <QPointF>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class ViewNode;

// A widget that shows one view tree and hands it the user's input.
//
// The root node's frame is given in the widget's coordinates. The widget repaints the window
// rectangles that nodes of the tree mark for display, and the repaint skips nodes that lie outside
// them. A press goes to the topmost node under the pointer, which then receives the drags and the
// release of that press; wheel events go to the node under the pointer, key events to the first
// responder, and with none they are not the tree's: they go on to the parent widgets and the
// window. Keys pressed while a button is held are handed on after the release. The nodes under the pointer are told when it enters and leaves them (moves without a
// button held arrive only with mouse tracking on). Tool tips are those
// of the node under the pointer or of its nearest ancestor that has one.
class ViewHostWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ViewHostWidget(QWidget* parent = nullptr);
    ~ViewHostWidget() override;

    std::shared_ptr<ViewNode> rootView() const { return mRoot; }
    void setRootView(std::shared_ptr<ViewNode> root);

    // The node that receives key events, or null.
    ViewNode* firstResponder() const;
    // Makes node (a node of this tree that accepts it, or null) the first responder.
    bool makeFirstResponder(ViewNode* node);

    // The topmost node under a point of the widget, or null.
    ViewNode* nodeAt(const QPointF& position) const;
    // Counts the nodes drawn by each repaint into counter (none: not counted), for measurements.
    void setDrawnNodeCounter(qint64* counter) { mDrawnNodeCounter = counter; }
    // Nodes of the tree that move while the rest stands still (a drag); none when the motion ends.
    // Meanwhile a widget that paints opaquely (Qt::WA_OpaquePaintEvent) into a raster image keeps
    // a picture of what paints under the first of them and repaints from it (ViewStillLayer); what
    // is shown stays the same to the pixel.
    void setMovingNodes(const std::vector<std::shared_ptr<ViewNode>>& nodes);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    ViewEvent mouseEvent(QMouseEvent* event, int clickCount) const;
    void press(QMouseEvent* event, int clickCount);
    void sendKey(QKeyEvent* event, bool down);
    // False when there is no first responder to take the key.
    bool deliverKey(const ViewEvent& key);
    // Tells the nodes the pointer left and those it came over; outside the widget it is over none.
    void updateHoveredNodes(const QPointF& position, bool inside);
    // The surface the painter paints into when the still layer can match it: the widget's raster image.
    std::optional<ViewStillLayer::Surface> stillLayerSurface(const QPainter& painter) const;

    std::shared_ptr<ViewNode> mRoot;
    std::weak_ptr<ViewNode> mFirstResponder;
    std::weak_ptr<ViewNode> mMouseTarget;
    int mPressClickCount = 0;  // the release of a double press is a double release
    QPointF mLastMousePosition;
    qint64* mDrawnNodeCounter = nullptr;
    QList<ViewEvent> mHeldKeyEvents;                     // keys pressed during a drag
    std::vector<std::weak_ptr<ViewNode>> mHoveredNodes;  // under the pointer, outermost first
    ViewStillLayer mStillLayer;
};
