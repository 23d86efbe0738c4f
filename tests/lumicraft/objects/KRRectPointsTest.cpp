/*
 * Checks two functions that turn a rectangle's corners about its origin, by an angle in degrees:
 * KRRectPoints lists them around the perimeter, KRCorners row by row with an index tag.
 */
#include "KRCorners.h"
#include "KRRectPoints.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expectPointNear(const QPointF& actual, const QPointF& expected, double tolerance)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << "y";
}

}  // namespace

TEST(KRRectPoints, flatRectangleKeepsOriginFirstAndLastAndOneTurnedPointBetween)
{
    for (double angle : {0.0, 30.0, 90.0, 180.0, 225.0, -45.0}) {
        SCOPED_TRACE(angle);
        const QList<QPointF> points = KRRectPoints(QRectF(0, 0, 10, 0), angle);
        ASSERT_EQ(points.size(), 4);
        EXPECT_EQ(points[0], QPointF(0, 0));
        EXPECT_EQ(points[3], QPointF(0, 0));  // a corner on the pivot stays there (no NaN)
        // With no height, the top right and bottom right corners coincide.
        EXPECT_EQ(points[1], points[2]);
        EXPECT_NEAR(std::hypot(points[1].x(), points[1].y()), 10.0, 1e-5);
    }
}

TEST(KRRectPoints, matchesTheTurningFormulaUpToSinglePrecisionInPerimeterOrder)
{
    const QRectF rect(12.5, -40, 300, 120);
    for (double angle : {0.0, 17.0, 90.0, 135.5, 180.0, 271.0, -60.0}) {
        SCOPED_TRACE(angle);
        const QList<QPointF> points = KRRectPoints(rect, angle);
        const QList<KRCorner> corners = KRCorners(rect, angle);
        ASSERT_EQ(corners.size(), 4);
        // Perimeter order against the index order 1, 2, 4, 3.
        expectPointNear(points[0], corners[0].point, 1e-9);
        // The tolerance is wider than at the pivot, because single precision sine and cosine are
        // multiplied by sides of up to 300.
        expectPointNear(points[1], corners[1].point, 1e-3);
        expectPointNear(points[2], corners[3].point, 1e-3);
        expectPointNear(points[3], corners[2].point, 1e-3);
    }
}

TEST(KRCorners, turnsEachTaggedCornerClockwiseAboutTheOrigin)
{
    const QList<KRCorner> corners = KRCorners(QRectF(10, 20, 30, 40), 90);
    ASSERT_EQ(corners.size(), 4);
    // With y pointing down, a quarter turn takes an offset (x, y) to (-y, x): (30, 0) becomes (0,
    // 30), giving (10, 50), and (0, 40) becomes (-40, 0), giving (-30, 20).
    const QPointF expected[] = {{10, 20}, {10, 50}, {-30, 20}, {-30, 50}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(corners[i].index, KRDragCorner(i + 1));
        expectPointNear(corners[i].point, expected[i], 1e-5);
    }
}
