// The edit area's sums: grid snapping and grid lines, drawn rectangles and line rotation, the disc
// containment test, the upright editor box and the text limit.

#include "KRDiscContainment.h"
#include "KRGridGeometry.h"
#include "KRNewObjectGeometry.h"
#include "KROverEditAreaView.h"
#include "KRTextEditRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct SnapCase
{
    double coordinate;
    double expectedOffset;
};

}  // namespace

TEST(EditAreaGeometry, oneCoordinateSnapsOnlyWithinTwentyPerCentOfALine)
{
    constexpr double spacing = 50.0;
    const SnapCase cases[] = {
        {0.0, 0.0},     // on a line
        {9.5, -9.5},    // 0.19 × spacing past a line: back to it
        {10.0, 0.0},    // exactly 0.2 × spacing: stays
        {25.0, 0.0},    // between
        {40.0, 0.0},    // exactly 0.8 × spacing: stays
        {40.5, 9.5},    // 0.81 × spacing: on to the next line
        {159.5, -9.5},  // three spacings further
        {-9.5, 9.5},    // negative coordinates mirror
        {-40.5, -9.5}, {-10.0, 0.0},
    };
    for (const SnapCase& c : cases)
        EXPECT_DOUBLE_EQ(KRGridGeometry::gridAdsordOffset(c.coordinate, spacing), c.expectedOffset) << c.coordinate;
}

TEST(EditAreaGeometry, aRectangleSnapsByItsLeadingEdgeFirst)
{
    constexpr double spacing = 50.0;
    // Left on a line (offset 0): the right edge snaps; right edge 5 past a line at 150.
    EXPECT_EQ(KRGridGeometry::gridAdsordOffset(QRectF(100, 100, 55, 20), spacing), QPointF(-5, 0));
    // Left within 20 % (8 past 100) wins over a right edge that lies nearer a line (1 before 200).
    EXPECT_EQ(KRGridGeometry::gridAdsordOffset(QRectF(108, 0, 91, 0), spacing), QPointF(-8, 0));
    // Top on a line: the bottom edge snaps forward (at 0.9 × spacing).
    EXPECT_EQ(KRGridGeometry::gridAdsordOffset(QRectF(0, 50, 0, 45), spacing), QPointF(0, 5));
    // Nothing near a line: unchanged.
    EXPECT_EQ(KRGridGeometry::gridAdsordOffset(QRectF(120, 125, 10, 10), spacing), QPointF(0, 0));
    // No grid: never snaps.
    EXPECT_EQ(KRGridGeometry::gridAdsordOffset(QRectF(101, 101, 10, 10), 0.0), QPointF(0, 0));
}

TEST(EditAreaGeometry, gridSpacingFromTheSettingsAndUnusableWidthsGiveNoGrid)
{
    // 10 mm at one view point per print unit.
    EXPECT_NEAR(KRGridGeometry::gridLineDrawInterval(1.0, 10.0), 141.73228346456693, 1e-9);
    EXPECT_NEAR(KRGridGeometry::gridLineDrawInterval(0.5, 10.0), 70.866141732283465, 1e-9);
    for (double width : {0.0, -5.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_EQ(KRGridGeometry::gridLineDrawInterval(1.0, width), 0.0) << width;
    // Under a view point apart the lines would fill the canvas: no grid.
    EXPECT_EQ(KRGridGeometry::gridLineDrawInterval(0.001, 1.0), 0.0);
    EXPECT_EQ(KRGridGeometry::gridLineDrawInterval(0.0, 10.0), 0.0);
}

TEST(EditAreaGeometry, gridLinesStartAtTheGridOrigin)
{
    EXPECT_EQ(KRGridGeometry::gridLinePositions(25.0, 100.0, 30.0), QList<double>({25, 55, 85}));
    // An origin at the left edge draws a line at 0; one before the edge draws none there.
    EXPECT_EQ(KRGridGeometry::gridLinePositions(0.0, 70.0, 30.0), QList<double>({0, 30, 60}));
    EXPECT_EQ(KRGridGeometry::gridLinePositions(-50.0, 70.0, 30.0), QList<double>({10, 40}));
    // An origin past the end: only the lines that come back inside.
    EXPECT_EQ(KRGridGeometry::gridLinePositions(130.0, 70.0, 30.0), QList<double>({40, 10}));
    EXPECT_TRUE(KRGridGeometry::gridLinePositions(25.0, 100.0, 0.0).isEmpty());
    EXPECT_TRUE(KRGridGeometry::gridLinePositions(25.0, 100.0, -10.0).isEmpty());
}

TEST(EditAreaGeometry, drawnRectanglesAndLines)
{
    // The rubber band and the drawn rectangle take the smaller corner and the absolute size.
    EXPECT_EQ(KRNewObjectGeometry::normalizedRect(QPointF(50, 80), QPointF(10, 20)), QRectF(10, 20, 40, 60));
    EXPECT_EQ(KRNewObjectGeometry::normalizedRect(QPointF(10, 80), QPointF(50, 20)), QRectF(10, 20, 40, 60));
    EXPECT_EQ(KRNewObjectGeometry::normalizedRect(QPointF(7, 7), QPointF(7, 7)), QRectF(7, 7, 0, 0));
    // A line: from its start, as long as drawn, 1 high.
    EXPECT_EQ(KRNewObjectGeometry::lineRect(QPointF(10, 10), QPointF(13, 14)), QRectF(10, 10, 5, 1));
    EXPECT_EQ(KRNewObjectGeometry::lineRect(QPointF(10, 10), QPointF(10, 10)), QRectF(10, 10, 0, 1));

    struct LineCase
    {
        QPointF to;
        double rotation;
    };
    const LineCase lines[] = {
        {{110, 100}, 0},   // right
        {{100, 140}, 90},  // down (y grows)
        {{60, 100}, 180},  // left
        {{100, 60}, 270},  // up
        {{100, 100}, 0},   // no movement
        {{140, 140}, 45},  // down and right
        {{60, 60}, 225},   // up and left
    };
    for (const LineCase& line : lines)
        EXPECT_NEAR(KRNewObjectGeometry::lineRotation(QPointF(100, 100), line.to), line.rotation, 1e-4)
            << line.to.x() << "," << line.to.y();
}

TEST(EditAreaGeometry, discContainmentByTheRectanglesNearestPoint)
{
    const QPointF center(100, 100);
    // Nearest point exactly at the radius (50 left of the centre): outside.
    EXPECT_FALSE(KRDiscContainment::rectReachesCircle(QRectF(0, 90, 50, 20), 0, center, 50));
    EXPECT_TRUE(KRDiscContainment::rectReachesCircle(QRectF(0, 90, 50.5, 20), 0, center, 50));
    // A rectangle holding the centre (distance 0).
    EXPECT_TRUE(KRDiscContainment::rectReachesCircle(QRectF(90, 90, 20, 20), 0, center, 1));
    // Turned by 90 degrees about its origin (150, 100), a 40 × 10 bar to the right of the centre
    // lies below the origin: x from 140 to 150; it reaches a circle of radius 45 but not of 40.
    EXPECT_TRUE(KRDiscContainment::rectReachesCircle(QRectF(150, 100, 40, 10), 90, center, 45));
    EXPECT_FALSE(KRDiscContainment::rectReachesCircle(QRectF(150, 100, 40, 10), 90, center, 40));
    // Unturned, the same bar lies 50 away.
    EXPECT_FALSE(KRDiscContainment::rectReachesCircle(QRectF(150, 100, 40, 10), 0, center, 45));

    // 116 mm at scale 0.5: 116 × 360 / 25.4 × 0.5 / 2.
    EXPECT_NEAR(KRDiscContainment::discRadius(116, 0.5), 411.02362204724409, 1e-9);
    EXPECT_EQ(KRDiscContainment::discCenter(QRectF(0, 0, 200, 100), 0), QPointF(100, 50));
    const QPointF turned = KRDiscContainment::discCenter(QRectF(0, 0, 200, 100), 90);
    EXPECT_NEAR(turned.x(), -50, 1e-4);
    EXPECT_NEAR(turned.y(), 100, 1e-4);
}

TEST(EditAreaGeometry, theEditorBoxIsUprightAndCentredOnTheTurnedText)
{
    EXPECT_EQ(KRTextEditRules::textViewFrame(QPointF(10, 20), QSizeF(100, 40), 0), QRectF(10, 20, 100, 40));
    // Turned a quarter clockwise about its origin (200, 100): the centre lies at (180, 150).
    const QRectF turned = KRTextEditRules::textViewFrame(QPointF(200, 100), QSizeF(100, 40), 90);
    EXPECT_NEAR(turned.x(), 130, 1e-4);
    EXPECT_NEAR(turned.y(), 130, 1e-4);
    EXPECT_EQ(turned.size(), QSizeF(100, 40));
}

TEST(EditAreaGeometry, theTextLimitNeverSplitsASurrogatePair)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
    const QString a399 = QString(399, u'a');
    EXPECT_EQ(KRTextEditRules::limitedText(QString(401, u'a')), QString(400, u'a'));
    EXPECT_EQ(KRTextEditRules::limitedText(QString(400, u'a')), QString(400, u'a'));
    // The pair straddles units 400 and 401: dropped whole.
    EXPECT_EQ(KRTextEditRules::limitedText(a399 + emoji + "b"), a399);
    // A pair that ends at unit 400 stays.
    EXPECT_EQ(KRTextEditRules::limitedText(QString(398, u'a') + emoji + "b"), QString(398, u'a') + emoji);
}

TEST(EditAreaGeometry, theDraggedPhotoIsShownAHundredPointsLong)
{
    EXPECT_EQ(KROverEditAreaView::dragImageSize(QSizeF(400, 200)), QSizeF(100, 50));
    EXPECT_EQ(KROverEditAreaView::dragImageSize(QSizeF(30, 60)), QSizeF(50, 100));
    EXPECT_EQ(KROverEditAreaView::dragImageSize(QSizeF(0, 0)), QSizeF(0, 0));
}
