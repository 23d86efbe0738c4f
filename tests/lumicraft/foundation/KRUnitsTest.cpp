/*
 * Pins the conversions between millimetres, points and print units in both directions, negative
 * and zero lengths included, and checks the named limits against the millimetres they stand for.
 * The expected values are written out as numbers, so a changed factor or constant shows up here.
 */
#include "KRUnits.h"

#include <gtest/gtest.h>

TEST(KRUnits, convertsMillimetresAndPointsToPrintUnitsAndBack)
{
    struct Case
    {
        double millimetres;
        double printUnits;
    };
    // An inch is 25.4 mm, 72 points and 360 print units.
    const Case cases[] = {{25.4, 360}, {0, 0}, {-25.4, -360}, {999.9, 14171.811023622047}, {50, 708.6614173228347}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(KRUnits::printUnitsFromMillimetres(c.millimetres), c.printUnits) << c.millimetres << " mm";
        EXPECT_DOUBLE_EQ(KRUnits::millimetresFromPrintUnits(c.printUnits), c.millimetres) << c.printUnits << " units";
    }
    // Five print units make a point (360 / 72), so 12 points give 60.
    EXPECT_EQ(KRUnits::printUnitsFromPoints(72), 360);
    EXPECT_EQ(KRUnits::pointsFromPrintUnits(360), 72);
    EXPECT_EQ(KRUnits::printUnitsFromPoints(12), 60);
}

TEST(KRUnits, namedLimitsAreTheirMillimetres)
{
    EXPECT_EQ(KRUnits::maxObjectLength, 14171.811023622047);
    EXPECT_DOUBLE_EQ(KRUnits::millimetresFromPrintUnits(KRUnits::maxObjectLength), 999.9);
    EXPECT_DOUBLE_EQ(KRUnits::millimetresFromPrintUnits(KRUnits::defaultObjectLength), 50);
    EXPECT_DOUBLE_EQ(KRUnits::millimetresFromPrintUnits(KRUnits::keyMoveStep), 0.1);
    EXPECT_DOUBLE_EQ(KRUnits::millimetresFromPrintUnits(KRUnits::minimumShapeSide), 3);
}
