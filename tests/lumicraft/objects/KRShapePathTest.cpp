/*
 * Checks the paths KRShapePath builds inside a rectangle: which type values give one, how much of
 * the rectangle each figure covers, and where single points of the star and heart lie. The tests
 * share one box whose unequal sides and non-zero origin expose a swapped axis or a forgotten
 * offset. Extents are converted back to fractions of that box, so the expected values don't depend
 * on its size.
 */
#include "KRShapePath.h"

#include <gtest/gtest.h>

namespace {

const QRectF box(10.0, 20.0, 200.0, 100.0);

// The path's extent as fractions of box.
QRectF fractionalExtent(const QPainterPath& path)
{
    // boundingRect follows the drawn curve, while controlPointRect would also take in the heart's
    // control point at -0.46 of the width, far left of the box.
    const QRectF r = path.boundingRect();
    return QRectF((r.x() - box.x()) / box.width(), (r.y() - box.y()) / box.height(), r.width() / box.width(),
                  r.height() / box.height());
}

}  // namespace

TEST(KRShapePath, answersAPathForTheSixTypesOnly)
{
    // The cast lets through values that name no figure; they must give an empty optional, not some
    // default figure.
    for (qint64 type : {0, 7, 100})
        EXPECT_FALSE(KRShapePath::shapePathWithType(KRShapeType(type), box, 5.0)) << type;
    for (qint64 type = 1; type <= 6; ++type) {
        const std::optional<QPainterPath> path = KRShapePath::shapePathWithType(KRShapeType(type), box, 5.0);
        ASSERT_TRUE(path) << type;
        EXPECT_FALSE(path->isEmpty()) << type;
    }
}

TEST(KRShapePath, figuresFillTheirRectangleAsTheirFractionsSay)
{
    const struct
    {
        KRShapeType type;
        QRectF extent;
        double tolerance;
    } cases[] = {
        {KRShapeType::square, {0, 0, 1, 1}, 1e-12},
        {KRShapeType::roundSquare, {0, 0, 1, 1}, 1e-12},
        {KRShapeType::circle, {0, 0, 1, 1}, 1e-12},
        {KRShapeType::line, {0, 0.5, 1, 0}, 1e-12},
        // The curves reach from about 0.012 to 0.988 across and from about 0.050 down to the tip.
        {KRShapeType::heart, {0.012, 0.050, 0.976, 0.930}, 2e-3},
        // Single-precision fractions: the top point at 0.03, the lower points at 0.97.
        {KRShapeType::star, {0, 0.03, 1, 0.94}, 1e-6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qint64(c.type));
        const QRectF extent = fractionalExtent(*KRShapePath::shapePathWithType(c.type, box, 5.0));
        EXPECT_NEAR(extent.x(), c.extent.x(), c.tolerance);
        EXPECT_NEAR(extent.y(), c.extent.y(), c.tolerance);
        EXPECT_NEAR(extent.width(), c.extent.width(), c.tolerance);
        EXPECT_NEAR(extent.height(), c.extent.height(), c.tolerance);
    }
}

TEST(KRShapePath, starAndHeartKeepTheirExactPoints)
{
    const QPainterPath star = KRShapePath::starShapePathWithRect(box);
    ASSERT_EQ(star.elementCount(), 11);  // ten points and the closing line
    // The fractions are floats widened to double. 0.2f is about 3e-9 off 0.2, which over 200 moves
    // the point by some 6e-7, more than QPointF's comparison forgives.
    EXPECT_EQ(QPointF(star.elementAt(0)), QPointF(double(0.2f) * 200.0 + 10.0, double(0.97f) * 100.0 + 20.0));
    EXPECT_EQ(QPointF(star.elementAt(6)), QPointF(double(0.5f) * 200.0 + 10.0, double(0.03f) * 100.0 + 20.0));
    EXPECT_EQ(QPointF(star.elementAt(10)), QPointF(star.elementAt(0)));

    // Element 0 is the move to the tip; each cubic then adds two control points and an end point,
    // so the notch is element 3 and the return to the tip element 6.
    const QPainterPath heart = KRShapePath::hartShapePathWithRect(box);
    EXPECT_EQ(QPointF(heart.elementAt(0)), QPointF(110.0, 118.0));  // the tip
    EXPECT_EQ(QPointF(heart.elementAt(3)), QPointF(110.0, 45.0));   // the notch
    EXPECT_EQ(QPointF(heart.elementAt(1)), QPointF(-0.46 * 200.0 + 10.0, 0.4 * 100.0 + 20.0));
    EXPECT_EQ(QPointF(heart.elementAt(6)), QPointF(110.0, 118.0));
}

TEST(KRShapePath, roundSquareUsesTheRadiusOnBothAxes)
{
    const QPainterPath path = KRShapePath::roundSquareShapePathWithRect(box, 20.0);
    // The corner arc is centred 20 in and 20 down. From there (3, 3) is about 24 away, outside the
    // radius, while the two points below lie where the straight edges begin.
    EXPECT_FALSE(path.contains(QPointF(box.x() + 3.0, box.y() + 3.0)));
    EXPECT_TRUE(path.contains(QPointF(box.x() + 20.0, box.y() + 3.0)));
    EXPECT_TRUE(path.contains(QPointF(box.x() + 3.0, box.y() + 20.0)));
}
