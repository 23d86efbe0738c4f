#pragma once

#include "PaintContext.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
struct ViewEvent;

// A node of a view tree: the stand-in for the platform's view class.
//
// Geometry is fractional and flipped: every node's own coordinates have their origin at the
// top-left corner of its bounds and y growing downward. The frame is the node's place in its
// superview: the origin is where the node's own (0, 0) lands and the size is the unturned size.
// The node is turned about its frame origin by its frame rotation, in degrees; positive angles
// turn clockwise on screen.
//
// A node owns its subviews (painted in order, the last on top); the superview is a weak back
// reference. Nodes are held by std::shared_ptr because selections and undo records keep live
// references; a node need not be shared to be a root.
class ViewNode : public std::enable_shared_from_this<ViewNode>
{
public:
    ViewNode();
    explicit ViewNode(const QRectF& frame);
    virtual ~ViewNode();

    ViewNode(const ViewNode&) = delete;
    ViewNode& operator=(const ViewNode&) = delete;

    // ---------------------------------------------------------------- Geometry
    QRectF frame() const { return QRectF(mOrigin, mSize); }
    // Sets the origin, then the size, through the two setters below.
    void setFrame(const QRectF& frame);
    QPointF frameOrigin() const { return mOrigin; }
    virtual void setFrameOrigin(const QPointF& origin);
    QSizeF frameSize() const { return mSize; }
    virtual void setFrameSize(const QSizeF& size);
    // The node's own rectangle: origin (0, 0), the frame size.
    QRectF bounds() const { return QRectF(QPointF(0, 0), mSize); }

    // The one rotation angle of the node, in degrees (0 until set).
    double frameRotation() const { return mRotation; }
    // Turns the node about its frame origin; the origin stays.
    virtual void setFrameRotation(double degrees);
    // The same angle as frameRotation().
    double frameCenterRotation() const { return mRotation; }
    // Turns the node about its centre: the turned centre stays where it is and the origin moves.
    virtual void setFrameCenterRotation(double degrees);

    // ---------------------------------------------------------------- Tree
    // The superview, or null for a root. Not owning.
    ViewNode* superview() const { return mSuperview; }
    // The subviews, back to front.
    const std::vector<std::shared_ptr<ViewNode>>& subviews() const { return mSubviews; }
    // Appends view on top of the others, taking it from its old superview first.
    // A null view, the node itself or one of its ancestors is refused.
    void addSubview(const std::shared_ptr<ViewNode>& view);
    // Inserts view at index (0 = bottom), clamped to the list; same refusals as addSubview.
    void insertSubview(const std::shared_ptr<ViewNode>& view, qsizetype index);
    // Removes the node from its superview; nothing for a root.
    void removeFromSuperview();
    // Removes every subview, the last first.
    void removeAllSubviews();
    // Position of view among the subviews, or -1.
    qsizetype indexOfSubview(const ViewNode* view) const;
    // True when view is this node or one of its ancestors.
    bool isDescendantOf(const ViewNode* view) const;
    // The topmost ancestor (the node itself for a root).
    ViewNode* rootView();
    const ViewNode* rootView() const;

    // ---------------------------------------------------------------- Display state
    bool isHidden() const { return mHidden; }
    void setHidden(bool hidden);
    // True when the node or one of its ancestors is hidden.
    bool isHiddenOrHasHiddenAncestor() const;
    // Drawing of the node and its subviews is clipped to the bounds (on by default).
    bool clipsToBounds() const { return mClipsToBounds; }
    void setClipsToBounds(bool clips);
    // Radius of the rounded clip; 0 clips to the plain bounds.
    double cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(double radius);
    QString toolTip() const { return mToolTip; }
    void setToolTip(const QString& toolTip) { mToolTip = toolTip; }

    // Marks the node for redrawing and tells the root's display handlers the window rectangle it
    // paints in. A change of geometry marks the rectangles before and after the change.
    void setNeedsDisplay();
    // Marks only rect (own coordinates) of the node for redrawing.
    void setNeedsDisplayInRect(const QRectF& rect);
    bool needsDisplay() const { return mNeedsDisplay; }
    // Called whenever a node of this root's tree is marked for redrawing (the host widget's
    // update). Only a root's handlers are used.
    void setDisplayHandler(std::function<void()> handler);
    // The same, told the node that asked (for a vacated place, the superview it left) and the
    // window rectangle to redraw.
    void setDisplayRectHandler(std::function<void(const ViewNode& marked, const QRectF& windowRect)> handler);
    // What the node and its subviews may paint on, in window coordinates: its bounds when it
    // clips, else together with its subviews' areas.
    QRectF displayRectInWindow() const;

    // ---------------------------------------------------------------- Painting
    // Paints the node and its subviews in its superview's coordinates: moves to the frame
    // origin, turns by the frame rotation, clips when asked, draws the content, paints the
    // subviews in order. A hidden node paints nothing.
    void paint(QPainter& painter, const PaintContext& context);
    // The same in the node's own coordinates (for rendering one node by itself); the node's own
    // hidden flag is not consulted.
    void paintInBounds(QPainter& painter, const PaintContext& context);

    // Where the node paints against other, a node of the same tree.
    enum class PaintPlace {
        Before,    // the node and its subviews paint before other and its subviews
        Encloses,  // other lies below the node: the node's own content paints before other
        Same,
        Within,    // the node lies below other
        After,     // the node and its subviews paint after other and its subviews
        Apart      // the two are not of one tree
    };
    PaintPlace paintPlaceAgainst(const ViewNode& other) const;

    // ---------------------------------------------------------------- Conversion
    // Own coordinates to the superview's (to window coordinates for a root).
    QTransform transformToSuperview() const;
    // Own coordinates to view's; a null view means window coordinates (those of the root's frame).
    QTransform transformToView(const ViewNode* view) const;
    QPointF convertPointToView(const QPointF& point, const ViewNode* view) const;
    QPointF convertPointFromView(const QPointF& point, const ViewNode* view) const;
    // Rectangles answer the bounding box of the converted corners.
    QRectF convertRectToView(const QRectF& rect, const ViewNode* view) const;
    QRectF convertRectFromView(const QRectF& rect, const ViewNode* view) const;

    // ---------------------------------------------------------------- Events
    // The host widget sends mouse events to the node under the pointer (drags and the release
    // to the node that took the press), wheel events likewise and key events to its first
    // responder. Each default passes the event on to the superview.
    virtual void mouseDown(const ViewEvent& event);
    virtual void mouseDragged(const ViewEvent& event);
    virtual void mouseUp(const ViewEvent& event);
    virtual void mouseMoved(const ViewEvent& event);
    // The pointer came over the node's bounds, or left them. Each node under the pointer is told
    // by itself, outermost first when entering and innermost first when leaving; the default does
    // nothing.
    virtual void mouseEntered(const ViewEvent& event);
    virtual void mouseExited(const ViewEvent& event);
    virtual void scrollWheel(const ViewEvent& event);
    virtual void keyDown(const ViewEvent& event);
    virtual void keyUp(const ViewEvent& event);
    // Whether the node takes key events when the host makes it first responder (no by default).
    virtual bool acceptsFirstResponder() const { return false; }

protected:
    // Draws the node's own content in its own coordinates; rect is the area to draw (the bounds).
    // The default draws nothing.
    virtual void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context);
    // The rectangles of its own coordinates that drawRect() paints on now: what the node may paint
    // on (its bounds when it clips) by default. A node that spans a large area but draws little of
    // it (an overlay, a frame around a page) answers what it draws, so a repaint elsewhere skips its
    // drawing; no rectangle skips it in every repaint of part of the window.
    virtual QList<QRectF> drawnArea() const;

private:
    bool canAdopt(const std::shared_ptr<ViewNode>& view) const;
    // paintInBounds(), leaving out the node's own content when drawsContent is false.
    void paintSubtree(QPainter& painter, const PaintContext& context, bool drawsContent);
    // Whether a rectangle of drawnArea(), mapped to the window by toWindow, meets the part being
    // repainted (always when everything is).
    bool drawingMeetsDirtyArea(const QTransform& toWindow, const PaintContext& context) const;
    // What the node and its subviews may paint on, in own coordinates; kept between changes for a
    // node that does not clip.
    QRectF displayRect() const;
    // The node's own area changed (size, clipping): its kept area and those above it are dropped.
    void ownAreaChanged();
    // The node's area changed in its superview (place, turn, hidden, adopted, removed, own area):
    // the kept areas of the ancestors up to the first that clips are dropped.
    void areaChangedInSuperview();
    // Sets the flag and tells the root's handlers.
    void requestDisplay(const QRectF& windowRect);
    void detachSubview(ViewNode* view);

    QPointF mOrigin;
    QSizeF mSize{0.0, 0.0};  // not QSizeF(), which is (-1, -1)
    double mRotation = 0.0;
    ViewNode* mSuperview = nullptr;
    std::vector<std::shared_ptr<ViewNode>> mSubviews;
    bool mHidden = false;
    bool mClipsToBounds = true;
    mutable std::optional<QRectF> mKeptDisplayRect;  // displayRect() of a node that does not clip
    double mCornerRadius = 0.0;
    bool mNeedsDisplay = true;
    QString mToolTip;
    std::function<void()> mDisplayHandler;
    std::function<void(const ViewNode&, const QRectF&)> mDisplayRectHandler;
};
