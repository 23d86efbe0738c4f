/*
 * Checks the view tree: adding, moving and removing subviews, converting points between turned
 * nodes, and asking for and limiting repaints. Nodes are shared pointers; a superview holds its
 * subviews, and the way back up must be cleared when either side goes. Conversions are compared
 * with numbers worked out by hand, or sent there and back. Repaint tests hook a handler on the
 * root, or paint into an image with a PaintContext that counts the drawn nodes, so a wrongly
 * skipped or needlessly drawn node changes the count.
 */
#include "ViewNode.h"

#include "PaintContext.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Subviews are passed as shared pointers, so nodes are made that way; the default is 10 x 10 at
// the origin.
std::shared_ptr<ViewNode> node(double x = 0, double y = 0, double w = 10, double h = 10)
{
    return std::make_shared<ViewNode>(QRectF(x, y, w, h));
}

// Turning goes through sines and cosines, so converted points match up to rounding, not exactly.
// The two coordinates are checked apart so that a failure names the wrong one.
void expectNear(const QPointF& actual, const QPointF& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << "y";
}

}  // namespace

TEST(ViewNode, newNodeHasAnEmptyFrame)
{
    ViewNode view;
    EXPECT_EQ(view.frameSize(), QSizeF(0, 0));  // QSizeF() would be (-1, -1)
    EXPECT_EQ(view.frameOrigin(), QPointF(0, 0));
}

TEST(ViewNode, insertsSubviewsAtPositionsAndMovesThemBetweenSuperviews)
{
    auto parent = node();
    auto a = node(), b = node(), c = node(), d = node();
    parent->addSubview(a);
    parent->addSubview(b);
    parent->insertSubview(c, 0);   // bottom
    parent->insertSubview(d, 99);  // clamped to the top
    ASSERT_EQ(parent->subviews().size(), 4u);
    EXPECT_EQ(parent->subviews()[0], c);
    EXPECT_EQ(parent->subviews()[1], a);
    EXPECT_EQ(parent->subviews()[3], d);
    EXPECT_EQ(parent->indexOfSubview(b.get()), 2);

    auto other = node();
    // Adding a node to another superview takes it out of the old one first; c, b and d stay
    // behind.
    other->addSubview(a);
    EXPECT_EQ(a->superview(), other.get());
    EXPECT_EQ(parent->indexOfSubview(a.get()), -1);
    EXPECT_EQ(parent->subviews().size(), 3u);

    parent->insertSubview(d, 0);  // reordering within the same superview
    EXPECT_EQ(parent->subviews().front(), d);
    EXPECT_EQ(parent->subviews().size(), 3u);

    parent->removeAllSubviews();
    EXPECT_TRUE(parent->subviews().empty());
    // The test still holds b, so it survives the removal, and its way back to the parent has to be
    // cleared.
    EXPECT_EQ(b->superview(), nullptr);
}

TEST(ViewNode, refusesCyclesAndNull)
{
    auto root = node();
    auto child = node();
    auto grandChild = node();
    root->addSubview(child);
    child->addSubview(grandChild);

    // This would put the root below its own grandchild, and walks up the tree would never end. The
    // call is ignored, as are adding a node to itself and adding null, and the tree stays as it
    // was.
    grandChild->addSubview(root);
    child->addSubview(child);
    child->addSubview(nullptr);
    EXPECT_EQ(root->superview(), nullptr);
    EXPECT_EQ(child->superview(), root.get());
    EXPECT_EQ(child->subviews().size(), 1u);
    EXPECT_TRUE(grandChild->isDescendantOf(root.get()));
    EXPECT_EQ(grandChild->rootView(), root.get());
}

TEST(ViewNode, subviewKeptElsewhereOutlivesItsSuperviewWithoutDanglingBackReference)
{
    auto child = node();
    {
        auto parent = node();
        parent->addSubview(child);
        auto onlyOwnedByParent = node();
        parent->addSubview(onlyOwnedByParent);
        std::weak_ptr<ViewNode> weak = onlyOwnedByParent;
        onlyOwnedByParent.reset();
        // The temporary from lock() owns the node until the end of this statement. Once the parent
        // has given up its share, that temporary is the last owner, and the node is gone by the
        // next line.
        weak.lock()->removeFromSuperview();  // the last owner lets go while detaching
        EXPECT_TRUE(weak.expired());
    }
    // The parent was destroyed at the end of the block, while child lives on through the test's
    // own pointer. A back reference left in place would point to freed memory here.
    EXPECT_EQ(child->superview(), nullptr);
    EXPECT_EQ(child->rootView(), child.get());
}

TEST(ViewNode, frameRotationKeepsOriginAndCenterRotationKeepsTurnedCenter)
{
    auto view = node(100, 50, 40, 20);
    view->setFrameRotation(90);
    EXPECT_EQ(view->frameOrigin(), QPointF(100, 50));
    // Both rotation getters report the same angle; the setters differ in the point that stays in
    // place.
    EXPECT_EQ(view->frameCenterRotation(), 90);

    // Turned 90 degrees about its origin, the centre (20, 10) lands at (100 - 10, 50 + 20).
    const QPointF centre = view->convertPointToView(QPointF(20, 10), nullptr);
    expectNear(centre, QPointF(90, 70));

    // Turning about the centre has to move the origin to hold the centre at (90, 70).
    view->setFrameCenterRotation(30);
    EXPECT_EQ(view->frameRotation(), 30);
    EXPECT_EQ(view->frameSize(), QSizeF(40, 20));
    expectNear(view->convertPointToView(QPointF(20, 10), nullptr), centre);
    const double a = 30 * M_PI / 180;
    // The origin is the centre minus the turned half size. At 30 degrees (20, 10) turns into about
    // (12.32, 18.66), so the origin lands near (77.68, 51.34).
    expectNear(view->frameOrigin(), centre - QPointF(20 * std::cos(a) - 10 * std::sin(a), 20 * std::sin(a) + 10 * std::cos(a)));
}

TEST(ViewNode, convertsBetweenBranchesWithKnownNumbers)
{
    auto root = node(0, 0, 500, 500);
    auto left = node(10, 20, 100, 100);
    left->setFrameRotation(90);
    auto right = node(200, 0, 100, 100);
    root->addSubview(left);
    root->addSubview(right);

    // (5, 0) in the turned node lies 5 below its origin in the root.
    expectNear(left->convertPointToView(QPointF(5, 0), root.get()), QPointF(10, 25));
    // The same point seen from the right node, whose origin is at x = 200: 10 - 200 = -190. The
    // next line asks for it from the other side and must agree.
    expectNear(left->convertPointToView(QPointF(5, 0), right.get()), QPointF(-190, 25));
    expectNear(right->convertPointFromView(QPointF(5, 0), left.get()), QPointF(-190, 25));
    expectNear(root->convertPointFromView(QPointF(10, 25), nullptr), QPointF(10, 25));

    // A point (x, y) of the turned node lies at (10 - y, 20 + x) in the root. The 10 x 4 rectangle
    // therefore becomes one 4 wide and 10 high, from (6, 20) to (10, 30).
    const QRectF box = left->convertRectToView(QRectF(0, 0, 10, 4), root.get());
    expectNear(box.topLeft(), QPointF(6, 20));
    expectNear(box.bottomRight(), QPointF(10, 30));
}

TEST(ViewNode, pointFromDeeplyNestedTurnedNodeComesBackToItself)
{
    auto root = node(3, 7, 1000, 1000);
    std::shared_ptr<ViewNode> parent = root;
    // Includes no turn, a right angle, negative angles and more than half a turn, nested seven
    // deep so that errors would add up.
    const double angles[] = {17.5, -40, 90, 133.3, 0, -271.25, 12};
    for (double angle : angles) {
        auto child = node(11.25, 23.5, 300, 200);
        child->setFrameRotation(angle);
        parent->addSubview(child);
        parent = child;
    }
    auto sibling = node(400, 30, 50, 50);
    sibling->setFrameCenterRotation(-65);
    root->addSubview(sibling);

    // The points need not lie inside the node: conversion doesn't clip. The large coordinate
    // magnifies rounding, hence the wider tolerance below.
    const QPointF points[] = {{0, 0}, {12.345, 67.89}, {-250.5, 1e4}};
    for (const QPointF& p : points) {
        const QPointF inRoot = parent->convertPointToView(p, root.get());
        expectNear(parent->convertPointFromView(inRoot, root.get()), p, 1e-7);
        // Null stands for the window. It differs from the root's own coordinates here, because the
        // root's frame starts at (3, 7).
        const QPointF inWindow = parent->convertPointToView(p, nullptr);
        expectNear(parent->convertPointFromView(inWindow, nullptr), p, 1e-7);
        const QPointF inSibling = parent->convertPointToView(p, sibling.get());
        expectNear(sibling->convertPointToView(inSibling, parent.get()), p, 1e-7);
    }
}

TEST(ViewNode, displayRequestsReachOnlyTheRootsHandler)
{
    auto root = node();
    auto child = node();
    auto grandChild = node();
    root->addSubview(child);
    child->addSubview(grandChild);
    int requests = 0;
    root->setDisplayHandler([&requests] { ++requests; });

    grandChild->setNeedsDisplay();
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(grandChild->needsDisplay());
    // The first call moves the node and raises the count to 2; the second sets the same origin and
    // adds nothing.
    grandChild->setFrameOrigin(QPointF(1, 1));
    grandChild->setFrameOrigin(QPointF(1, 1));  // unchanged: no request
    EXPECT_EQ(requests, 2);

    child->removeFromSuperview();  // the root is redrawn without it
    EXPECT_EQ(requests, 3);
    // The request climbs to child, now the top of its own tree, where no handler is set.
    grandChild->setHidden(true);  // a detached tree has no handler
    EXPECT_EQ(requests, 3);
}

TEST(ViewNode, marksTheWindowRectanglesBeforeAndAfterAChangeAndPaintsOnlyWhatMeetsThem)
{
    auto root = node(0, 0, 400, 400);
    auto moved = node(10, 10, 20, 20);
    auto far = node(300, 300, 20, 20);
    root->addSubview(moved);
    root->addSubview(far);
    QList<QRectF> marked;
    root->setDisplayRectHandler([&marked](const ViewNode&, const QRectF& rect) { marked << rect; });

    moved->setFrameOrigin(QPointF(50, 10));  // old and new place, with the stroke overhang
    ASSERT_EQ(marked.size(), 1);
    // Both places grow by 2 on each side, to 8..32 and 48..72 across and 8..32 down, and are
    // joined into one rectangle 64 wide and 24 high.
    EXPECT_EQ(marked.last(), QRectF(8, 8, 64, 24));
    moved->setNeedsDisplayInRect(QRectF(0, 0, 5, 5));
    // An explicit rectangle is just moved into window coordinates, without the overhang.
    EXPECT_EQ(marked.last(), QRectF(50, 10, 5, 5));
    far->removeFromSuperview();
    EXPECT_EQ(marked.last(), QRectF(298, 298, 24, 24)) << "only the vacated rectangle";
    root->addSubview(far);

    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    qint64 drawn = 0;
    PaintContext context;
    context.setDrawnNodeCounter(&drawn);
    // Covers x 40..80 and y 0..40, which meets the moved node at x 50..70 but not the far one at
    // 300.
    context.setDirtyRect(QRectF(40, 0, 40, 40));
    root->paint(painter, context);
    EXPECT_EQ(drawn, 2) << "the root and the moved node, not the far one";
    drawn = 0;
    // Without a dirty rectangle nothing is skipped, so the re-added far node counts as well.
    PaintContext everything;
    everything.setDrawnNodeCounter(&drawn);
    root->paint(painter, everything);
    EXPECT_EQ(drawn, 3);
}

// The area a node that does not clip keeps for its subviews follows every change below it: a
// repaint of a far rectangle draws the nodes down to the leaf exactly when the leaf reaches it.
TEST(ViewNode, keptAreasFollowPlaceTurnSizeHiddenClippingAndSubviews)
{
    auto root = node(0, 0, 400, 400);
    auto group = node(0, 0, 10, 10);
    auto inner = node(0, 0, 10, 10);
    auto leaf = node(0, 0, 10, 10);
    // group and inner are 10 x 10, so a leaf outside them can be seen just as long as neither
    // clips.
    group->setClipsToBounds(false);
    inner->setClipsToBounds(false);
    root->addSubview(group);
    group->addSubview(inner);
    inner->addSubview(leaf);

    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    // Paints with a fresh context and a repaint of x and y 300..320. Changes are made between
    // calls, so an area kept from an earlier paint and not renewed would give the old count.
    const auto drawnFor = [&] {
        QPainter painter(&image);
        qint64 drawn = 0;
        PaintContext context;
        context.setDrawnNodeCounter(&drawn);
        context.setDirtyRect(QRectF(300, 300, 20, 20));
        root->paint(painter, context);
        return drawn;
    };
    // Not in the tree until its own step adds it.
    const auto spare = node(300, 300, 10, 10);
    // The steps build on each other: each starts from the tree the one before left, so their order
    // can't be changed freely. When turned, inner carries the leaf from (305, 305) to negative x.
    // When group moves up by 300, the spare node ends at y 0..10. Either way the far rectangle is
    // missed and just the root is drawn.
    const struct
    {
        const char* change;
        std::function<void()> apply;
        qint64 drawn;  // root, group, inner and the leaf (or the spare node) when it reaches the far rectangle
    } steps[] = {
        {"nothing moved yet", [] {}, 1},
        {"leaf moved there", [&] { leaf->setFrameOrigin(QPointF(305, 305)); }, 4},
        {"leaf hidden", [&] { leaf->setHidden(true); }, 1},
        {"leaf shown", [&] { leaf->setHidden(false); }, 4},
        {"inner turned away", [&] { inner->setFrameRotation(90); }, 1},
        {"inner turned back", [&] { inner->setFrameRotation(0); }, 4},
        {"leaf removed", [&] { leaf->removeFromSuperview(); }, 1},
        {"leaf added again", [&] { inner->addSubview(leaf); }, 4},
        {"inner clips", [&] { inner->setClipsToBounds(true); }, 1},
        {"inner clips no more", [&] { inner->setClipsToBounds(false); }, 4},
        {"leaf moved home", [&] { leaf->setFrameOrigin(QPointF(0, 0)); }, 1},
        {"leaf grown", [&] { leaf->setFrameSize(QSizeF(400, 400)); }, 4},
        {"leaf shrunk", [&] { leaf->setFrameSize(QSizeF(10, 10)); }, 1},
        {"a node added there", [&] { inner->addSubview(spare); }, 4},
        {"group moved up and away", [&] { group->setFrameOrigin(QPointF(0, -300)); }, 1},
    };
    for (const auto& step : steps) {
        step.apply();
        EXPECT_EQ(drawnFor(), step.drawn) << step.change;
    }
}

TEST(ViewNode, paintsOnlyNodesMeetingARectangleOfTheDirtyRegion)
{
    auto root = node(0, 0, 400, 400);
    auto left = node(10, 10, 20, 20);
    auto middle = node(190, 190, 20, 20);  // inside the region's bounding rectangle, outside its rectangles
    auto right = node(370, 370, 20, 20);
    for (const auto& child : {left, middle, right})
        root->addSubview(child);
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    qint64 drawn = 0;
    PaintContext context;
    context.setDrawnNodeCounter(&drawn);
    // Two corners whose bounding rectangle is the whole window. A test against that bounding
    // rectangle alone would also draw the middle node.
    context.setDirtyRegion(QRegion(0, 0, 40, 40) + QRegion(360, 360, 40, 40));
    root->paint(painter, context);
    EXPECT_EQ(drawn, 3) << "the root, the left and the right node";
}

// A node spanning the window that draws one small mark: a repaint elsewhere skips its drawing but
// still paints its subviews; a repaint of the mark draws it.
TEST(ViewNode, aNodeThatDrawsLittleIsDrawnOnlyWhereItDraws)
{
    class MarkNode : public ViewNode
    {
    public:
        using ViewNode::ViewNode;
        // Counts this node's own drawing; the context's counter covers the whole tree.
        int drawn = 0;

    protected:
        void drawRect(QPainter&, const QRectF&, const PaintContext&) override { ++drawn; }
        // The mark covers 5..15 both ways, in a node of 400 x 400.
        QList<QRectF> drawnArea() const override { return {QRectF(5, 5, 10, 10)}; }
    };
    auto root = node(0, 0, 400, 400);
    auto overlay = std::make_shared<MarkNode>(QRectF(0, 0, 400, 400));
    auto inside = node(300, 300, 20, 20);
    root->addSubview(overlay);
    overlay->addSubview(inside);

    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const struct
    {
        QRectF dirty;
        int overlayDrawn;
        qint64 drawn;  // root, overlay, inside
    } cases[] = {{QRectF(300, 300, 10, 10), 0, 2}, {QRectF(0, 0, 8, 8), 1, 2}, {QRectF(0, 0, 400, 400), 1, 3}};
    // The first rectangle misses the mark but meets inside, so the root and inside are drawn. The
    // second reaches 8 and so overlaps the mark from 5 on: the root and the overlay. The third
    // covers everything.
    for (const auto& c : cases) {
        // The same overlay serves all cases, so its count starts anew.
        overlay->drawn = 0;
        qint64 drawn = 0;
        PaintContext context;
        context.setDrawnNodeCounter(&drawn);
        context.setDirtyRect(c.dirty);
        root->paint(painter, context);
        EXPECT_EQ(overlay->drawn, c.overlayDrawn) << c.dirty.x();
        EXPECT_EQ(drawn, c.drawn) << c.dirty.x();
    }
}
