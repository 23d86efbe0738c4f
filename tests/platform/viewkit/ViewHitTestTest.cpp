#include "ViewHitTest.h"
#include "ViewNode.h"

#include <gtest/gtest.h>

TEST(ViewHitTest, turnedBoundsContainMinimumEdgesButNotMaximumEdges)
{
    ViewNode view(QRectF(100, 100, 40, 20));
    view.setFrameRotation(90);  // covers x 80..100, y 100..140 of the superview
    struct Case
    {
        QPointF point;
        bool inside;
    };
    const Case cases[] = {
        {{90, 120}, true},     {{99.9, 100}, true},  // own (0, 0.1): minimum edge
        {{100.5, 120}, false},                       // left of the own minimum y edge
        {{90, 140}, false},                          // own x = 40: maximum edge
        {{80, 120}, false},                          // own y = 20: maximum edge
        {{110, 110}, false},                         // where the unturned frame would be
    };
    for (const Case& c : cases)
        EXPECT_EQ(ViewHitTest::containsPoint(view, c.point), c.inside) << c.point.x() << "," << c.point.y();
}

TEST(ViewHitTest, deepestNodeIsTheTopmostVisibleOneInsideItsSuperview)
{
    auto root = std::make_shared<ViewNode>(QRectF(0, 0, 100, 100));
    auto lower = std::make_shared<ViewNode>(QRectF(10, 10, 50, 50));
    auto upper = std::make_shared<ViewNode>(QRectF(30, 30, 50, 50));
    auto inner = std::make_shared<ViewNode>(QRectF(40, 40, 30, 30));  // sticks out of upper
    root->addSubview(lower);
    root->addSubview(upper);
    upper->addSubview(inner);

    EXPECT_EQ(ViewHitTest::deepestNodeAt(*root, {20, 20}), lower.get());
    EXPECT_EQ(ViewHitTest::deepestNodeAt(*root, {40, 40}), upper.get());
    EXPECT_EQ(ViewHitTest::deepestNodeAt(*root, {75, 75}), inner.get());
    EXPECT_EQ(ViewHitTest::deepestNodeAt(*root, {95, 95}), root.get());  // inner outside upper
    EXPECT_EQ(ViewHitTest::deepestNodeAt(*root, {150, 50}), nullptr);

    upper->setHidden(true);
    EXPECT_EQ(ViewHitTest::deepestNodeAt(*root, {40, 40}), lower.get());
}
