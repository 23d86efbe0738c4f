/*
 * Keeps a tree of rectangles that can be moved, turned, nested, painted and sent events. A change
 * that affects the picture drops the kept areas it makes stale, then passes a window rectangle to
 * requestDisplay(), which reports to the root's handlers. Painting goes down the tree, adding each
 * node's transform to the painter and skipping what misses the dirty area; events left unhandled
 * go up through the superviews. The upward walks rely on mSuperview matching the list that holds
 * the node, so both change together.
 */
#include "ViewNode.h"

#include "ViewEvent.h"

#include <QPainter>
#include <QPainterPath>
#include <QVarLengthArray>

#include <algorithm>

ViewNode::ViewNode() = default;

ViewNode::ViewNode(const QRectF& frame)
    : mOrigin(frame.topLeft())
    , mSize(frame.size())
{
}

ViewNode::~ViewNode()
{
    // Subviews kept alive elsewhere (selections, undo records) must not point back here.
    for (const auto& child : mSubviews)
        child->mSuperview = nullptr;
}

// ------------------------------------------------------------------------------------ Geometry

void ViewNode::setFrame(const QRectF& frame)
{
    // Both setters are virtual, so an override sees each part. When both parts change, the
    // handlers are told twice.
    setFrameOrigin(frame.topLeft());
    setFrameSize(frame.size());
}

void ViewNode::setFrameOrigin(const QPointF& origin)
{
    if (origin == mOrigin)
        return;
    // Measured before the move, because the old place has to be repainted too. A 10 wide root
    // moved from x = 0 to x = 50 asks for -2 to 62, overhang included.
    const QRectF before = displayRectInWindow();
    mOrigin = origin;
    // The node's own kept area is in its own coordinates and survives a move or a turn; only the
    // ancestors' areas contain its place.
    areaChangedInSuperview();
    requestDisplay(before.united(displayRectInWindow()));
}

void ViewNode::setFrameSize(const QSizeF& size)
{
    if (size == mSize)
        return;
    const QRectF before = displayRectInWindow();
    mSize = size;
    // Must come before the second displayRectInWindow(), which would otherwise answer from the
    // area kept for the old size.
    ownAreaChanged();
    requestDisplay(before.united(displayRectInWindow()));
}

void ViewNode::setFrameRotation(double degrees)
{
    if (degrees == mRotation)
        return;
    const QRectF before = displayRectInWindow();
    mRotation = degrees;
    areaChangedInSuperview();
    requestDisplay(before.united(displayRectInWindow()));
}

void ViewNode::setFrameCenterRotation(double degrees)
{
    // The centre has to be read before the angle changes. For a 20 by 10 node at (0, 0) turned
    // from 0 to 90 degrees, the centre is (10, 5), the turned half size is (-5, 10), and the
    // origin becomes (15, -5).
    const QPointF halfSize(mSize.width() / 2.0, mSize.height() / 2.0);
    const QPointF turnedCenter = transformToSuperview().map(halfSize);
    // Not through the overridable setter: turning about the centre is its own operation.
    ViewNode::setFrameRotation(degrees);
    setFrameOrigin(turnedCenter - QTransform().rotate(degrees).map(halfSize));
}

// ------------------------------------------------------------------------------------ Tree

bool ViewNode::canAdopt(const std::shared_ptr<ViewNode>& view) const
{
    // isDescendantOf() counts the node itself, so one test refuses both the node and its
    // ancestors. A cycle would make the nodes own each other and the walks up through mSuperview
    // endless.
    return view && !isDescendantOf(view.get());
}

void ViewNode::addSubview(const std::shared_ptr<ViewNode>& view)
{
    insertSubview(view, qsizetype(mSubviews.size()));
}

void ViewNode::insertSubview(const std::shared_ptr<ViewNode>& view, qsizetype index)
{
    if (!canAdopt(view))
        return;
    const std::shared_ptr<ViewNode> keep = view;
    if (view->mSuperview)
        view->mSuperview->detachSubview(view.get());
    // Clamped after the detach, so within one superview the index counts the list without the
    // view: moving A to 2 in A, B, C gives B, C, A. It also corrects the size addSubview() took
    // while the view was still listed.
    index = std::clamp<qsizetype>(index, 0, qsizetype(mSubviews.size()));
    mSubviews.insert(mSubviews.begin() + index, view);
    view->mSuperview = this;
    // Needs the new mSuperview, from which the walk up starts.
    view->areaChangedInSuperview();
    requestDisplay(view->displayRectInWindow());
}

void ViewNode::detachSubview(ViewNode* view)
{
    const auto found
        = std::find_if(mSubviews.begin(), mSubviews.end(), [view](const auto& child) { return child.get() == view; });
    if (found == mSubviews.end())
        return;
    // This and the next step need the link to the superview: the rectangle is mapped through the
    // ancestors, and the dropping of kept areas climbs from mSuperview.
    const QRectF vacated = view->displayRectInWindow();
    view->areaChangedInSuperview();
    view->mSuperview = nullptr;
    // This may release the last reference, so view is not used from here on. The request below
    // comes from the superview, whose root is the one showing the vacated place.
    mSubviews.erase(found);
    requestDisplay(vacated);
}

void ViewNode::removeFromSuperview()
{
    if (!mSuperview)
        return;
    // The superview may hold the last reference: keep the node alive until it is detached.
    const std::shared_ptr<ViewNode> keep = weak_from_this().lock();
    mSuperview->detachSubview(this);
}

void ViewNode::removeAllSubviews()
{
    // Counts on each child's mSuperview being this node: the call then erases the last entry and
    // shortens the list by one.
    while (!mSubviews.empty())
        mSubviews.back()->removeFromSuperview();
}

qsizetype ViewNode::indexOfSubview(const ViewNode* view) const
{
    for (size_t i = 0; i < mSubviews.size(); ++i) {
        if (mSubviews[i].get() == view)
            return qsizetype(i);
    }
    return -1;
}

bool ViewNode::isDescendantOf(const ViewNode* view) const
{
    for (const ViewNode* node = this; node; node = node->mSuperview) {
        if (node == view)
            return true;
    }
    return false;
}

ViewNode* ViewNode::rootView()
{
    ViewNode* node = this;
    while (node->mSuperview)
        node = node->mSuperview;
    return node;
}

const ViewNode* ViewNode::rootView() const
{
    return const_cast<ViewNode*>(this)->rootView();
}

// ------------------------------------------------------------------------------------ Display

void ViewNode::setHidden(bool hidden)
{
    if (hidden == mHidden)
        return;
    mHidden = hidden;
    // displayRect() of the ancestors leaves out hidden subviews, so their kept areas change with
    // the flag. The node's own rectangle ignores its flag, so hiding still asks to repaint the
    // place it uncovers.
    areaChangedInSuperview();
    setNeedsDisplay();
}

bool ViewNode::isHiddenOrHasHiddenAncestor() const
{
    for (const ViewNode* node = this; node; node = node->mSuperview) {
        if (node->mHidden)
            return true;
    }
    return false;
}

void ViewNode::setClipsToBounds(bool clips)
{
    if (clips == mClipsToBounds)
        return;
    mClipsToBounds = clips;
    ownAreaChanged();
    setNeedsDisplay();
}

void ViewNode::setCornerRadius(double radius)
{
    if (radius == mCornerRadius)
        return;
    // No kept area is dropped: the radius shapes the clip inside the bounds and does not move its
    // outer edges.
    mCornerRadius = radius;
    setNeedsDisplay();
}

void ViewNode::setNeedsDisplay()
{
    requestDisplay(displayRectInWindow());
}

void ViewNode::setNeedsDisplayInRect(const QRectF& rect)
{
    requestDisplay(transformToView(nullptr).mapRect(rect));
}

void ViewNode::requestDisplay(const QRectF& windowRect)
{
    mNeedsDisplay = true;
    const ViewNode* root = rootView();
    if (root->mDisplayHandler)
        root->mDisplayHandler();
    if (root->mDisplayRectHandler)
        root->mDisplayRectHandler(*this, windowRect);
}

void ViewNode::setDisplayHandler(std::function<void()> handler)
{
    mDisplayHandler = std::move(handler);
}

void ViewNode::setDisplayRectHandler(std::function<void(const ViewNode& marked, const QRectF& windowRect)> handler)
{
    mDisplayRectHandler = std::move(handler);
}

QRectF ViewNode::displayRect() const
{
    if (mClipsToBounds)
        return bounds();
    if (!mKeptDisplayRect) {
        // Starts from the bounds and grows with each visible subview: bounds 100 wide with a plain
        // subview 20 wide at x = 90 give 110. If the size is zero, united() ignores the null
        // rectangle and the subviews' area remains.
        QRectF area = bounds();
        for (const auto& child : mSubviews) {
            if (!child->mHidden)
                area = area.united(child->transformToSuperview().mapRect(child->displayRect()));
        }
        mKeptDisplayRect = area;
    }
    return *mKeptDisplayRect;
}

void ViewNode::ownAreaChanged()
{
    mKeptDisplayRect.reset();
    areaChangedInSuperview();
}

void ViewNode::areaChangedInSuperview()
{
    // A node that clips paints within its bounds whatever its subviews do: the areas above it stand.
    for (ViewNode* node = mSuperview; node; node = node->mSuperview) {
        node->mKeptDisplayRect.reset();
        // Stopping here holds because setClipsToBounds() drops this node's area and those above it
        // when clipping is turned off later.
        if (node->mClipsToBounds)
            break;
    }
}

QRectF ViewNode::displayRectInWindow() const
{
    // Strokes and antialiasing reach a little beyond the edges.
    constexpr double overhang = 2.0;
    // Widened after mapping, so the margin is 2 window units on each side whatever the turn.
    return transformToView(nullptr).mapRect(displayRect()).adjusted(-overhang, -overhang, overhang, overhang);
}

// ------------------------------------------------------------------------------------ Painting

void ViewNode::paint(QPainter& painter, const PaintContext& context)
{
    if (mHidden)
        return;
    // With a split node S among the subviews A, S, B, the UnderSplit pass draws the superview's
    // content and A; the other pass enters the superview without its content and draws S and B.
    // Together they draw each node once, in the usual order. Any setting but All needs a split
    // node, which is dereferenced here.
    bool drawsContent = true;
    if (context.layers() != PaintContext::Layers::All) {
        const bool under = context.layers() == PaintContext::Layers::UnderSplit;
        switch (paintPlaceAgainst(*context.split())) {
        case PaintPlace::Before:
            if (!under)
                return;
            break;
        case PaintPlace::Encloses: drawsContent = under; break;
        case PaintPlace::Same:
        case PaintPlace::Within:
        case PaintPlace::After:
        case PaintPlace::Apart:
            if (under)
                return;
            break;
        }
    }
    painter.save();
    painter.setTransform(transformToSuperview(), true);
    // A subtree that misses the dirty area is skipped as a whole, and its nodes keep their
    // mNeedsDisplay flags.
    if (context.meetsDirtyArea(painter.transform().mapRect(displayRect())))
        paintSubtree(painter, context, drawsContent);
    painter.restore();
}

void ViewNode::paintInBounds(QPainter& painter, const PaintContext& context)
{
    // Going past paint() leaves out the hidden flag, the split test and the frame transform for
    // this node; its subviews still go through paint().
    paintSubtree(painter, context, true);
}

void ViewNode::paintSubtree(QPainter& painter, const PaintContext& context, bool drawsContent)
{
    painter.save();
    if (mClipsToBounds) {
        // Both branches intersect with the clip already set; replacing it would let a subview
        // paint outside a clipping ancestor.
        if (mCornerRadius > 0.0) {
            QPainterPath rounded;
            rounded.addRoundedRect(bounds(), mCornerRadius, mCornerRadius);
            painter.setClipPath(rounded, Qt::IntersectClip);
        } else {
            painter.setClipRect(bounds(), Qt::IntersectClip);
        }
    }
    if (drawsContent && drawingMeetsDirtyArea(painter.transform(), context)) {
        // What the content drawing sets (pen, brush, font) stays with it: the subviews paint alike
        // whether it was drawn in this pass or not.
        painter.save();
        drawRect(painter, bounds(), context);
        painter.restore();
        context.noteNodeDrawn();
    }
    // Cleared after drawRect(), so a request the drawing makes for this node reaches the handlers
    // but leaves the flag down.
    mNeedsDisplay = false;
    // A copy: drawing code may rearrange the tree while it is painted.
    const std::vector<std::shared_ptr<ViewNode>> children = mSubviews;
    for (const auto& child : children)
        child->paint(painter, context);
    painter.restore();
}

ViewNode::PaintPlace ViewNode::paintPlaceAgainst(const ViewNode& other) const
{
    if (&other == this)
        return PaintPlace::Same;
    // Both chains of ancestors, root first; below the last node they share, the subview order decides.
    const auto chainFromRoot = [](const ViewNode* node) {
        QVarLengthArray<const ViewNode*, 16> chain;
        for (; node; node = node->mSuperview)
            chain.append(node);
        std::reverse(chain.begin(), chain.end());
        return chain;
    };
    const auto mine = chainFromRoot(this);
    const auto theirs = chainFromRoot(&other);
    if (mine.front() != theirs.front())
        return PaintPlace::Apart;
    // The roots were just found equal, so counting starts at 1. For the chains R, P, A and R, P, B
    // it stops at 2, and the positions of A and B in P decide. Both chains cannot run out
    // together, since the same node was answered above.
    qsizetype shared = 1;
    while (shared < mine.size() && shared < theirs.size() && mine[shared] == theirs[shared])
        ++shared;
    if (shared == mine.size())
        return PaintPlace::Encloses;
    if (shared == theirs.size())
        return PaintPlace::Within;
    const ViewNode* parent = mine[shared - 1];
    return parent->indexOfSubview(mine[shared]) < parent->indexOfSubview(theirs[shared]) ? PaintPlace::Before
                                                                                          : PaintPlace::After;
}

void ViewNode::drawRect(QPainter&, const QRectF&, const PaintContext&) { }

QList<QRectF> ViewNode::drawnArea() const
{
    return {displayRect()};
}

bool ViewNode::drawingMeetsDirtyArea(const QTransform& toWindow, const PaintContext& context) const
{
    if (!context.hasDirtyArea())
        return true;
    // Rectangles are tested one by one, not as a bounding box: four strips around a page miss a
    // dirty spot in its middle.
    const QList<QRectF> area = drawnArea();
    return std::any_of(area.begin(), area.end(),
                       [&](const QRectF& rect) { return context.meetsDirtyArea(toWindow.mapRect(rect)); });
}

// ------------------------------------------------------------------------------------ Conversion

QTransform ViewNode::transformToSuperview() const
{
    QTransform transform;
    // QTransform applies the later call first: a point is turned, then moved. With origin (100,
    // 50) and 90 degrees, (10, 0) turns to (0, 10) and lands on (100, 60).
    transform.translate(mOrigin.x(), mOrigin.y());
    if (mRotation != 0.0)
        transform.rotate(mRotation);
    return transform;
}

namespace {

QTransform transformToWindow(const ViewNode* node)
{
    QTransform transform;
    // The left factor applies first, so the product runs from the node outward. A null node gives
    // the identity, meaning window coordinates.
    for (; node; node = node->superview())
        transform *= node->transformToSuperview();
    return transform;
}

}  // namespace

QTransform ViewNode::transformToView(const ViewNode* view) const
{
    const QTransform toWindow = transformToWindow(this);
    if (!view)
        return toWindow;
    return toWindow * transformToWindow(view).inverted();
}

QPointF ViewNode::convertPointToView(const QPointF& point, const ViewNode* view) const
{
    return transformToView(view).map(point);
}

QPointF ViewNode::convertPointFromView(const QPointF& point, const ViewNode* view) const
{
    // A null view has no transformToView() to call, so the window transform is inverted directly.
    if (!view)
        return transformToWindow(this).inverted().map(point);
    return view->transformToView(this).map(point);
}

QRectF ViewNode::convertRectToView(const QRectF& rect, const ViewNode* view) const
{
    return transformToView(view).mapRect(rect);
}

QRectF ViewNode::convertRectFromView(const QRectF& rect, const ViewNode* view) const
{
    if (!view)
        return transformToWindow(this).inverted().mapRect(rect);
    return view->transformToView(this).mapRect(rect);
}

// ------------------------------------------------------------------------------------ Events

void ViewNode::mouseDown(const ViewEvent& event)
{
    // The event goes up unchanged, as its location is in window coordinates and fits every node.
    // An override that does not call this default ends the climb.
    if (mSuperview)
        mSuperview->mouseDown(event);
}

void ViewNode::mouseDragged(const ViewEvent& event)
{
    if (mSuperview)
        mSuperview->mouseDragged(event);
}

void ViewNode::mouseUp(const ViewEvent& event)
{
    if (mSuperview)
        mSuperview->mouseUp(event);
}

void ViewNode::mouseMoved(const ViewEvent& event)
{
    if (mSuperview)
        mSuperview->mouseMoved(event);
}

// Not passed on: the ancestors under the pointer are told by themselves and would hear of it
// twice.
void ViewNode::mouseEntered(const ViewEvent& /*event*/) { }

void ViewNode::mouseExited(const ViewEvent& /*event*/) { }

void ViewNode::scrollWheel(const ViewEvent& event)
{
    if (mSuperview)
        mSuperview->scrollWheel(event);
}

void ViewNode::keyDown(const ViewEvent& event)
{
    if (mSuperview)
        mSuperview->keyDown(event);
}

void ViewNode::keyUp(const ViewEvent& event)
{
    if (mSuperview)
        mSuperview->keyUp(event);
}
