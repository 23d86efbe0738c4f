// Stored centres to rectangles and back, for version 3 pages and the older corner form.

#include "KRCoordinateConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const QSizeF paper(2098, 2976);

KRCoordinateConverter& converterFor(const QSizeF& size)
{
    KRCoordinateConverter& converter = KRCoordinateConverter::converter();
    converter.initApplicationPaperSize(size);
    return converter;
}

}  // namespace

TEST(KRCoordinateConverter, version3CentresRoundTrip)
{
    KRCoordinateConverter& converter = converterFor(paper);
    EXPECT_EQ(converter.rectWithCenter({0, 0}, {200, 100}), QRectF(949, 1438, 200, 100));
    EXPECT_EQ(converter.rectWithCenter({-300, 25}, {200, 100}), QRectF(649, 1463, 200, 100));
    EXPECT_EQ(converter.centerFromRect({949, 1438, 200, 100}, 1), QPointF(0, 0));
    EXPECT_EQ(converter.centerFromRect({474.5, 719, 100, 50}, 2), QPointF(0, 0)) << "preview scale 0.5";
    EXPECT_EQ(converter.centerFromRect({324.5, 731.5, 100, 50}, 2), QPointF(-300, 25));
}

TEST(KRCoordinateConverter, olderPagesTurnAboutTheBottomLeftCorner)
{
    // x1 = P.w/2 + c.x - s.w/2, y1 = P.h - (P.h/2 + c.y) - s.h/2; the corner step then moves along the
    // frame's height at the angle, in single precision.
    struct Case
    {
        double angle;
        QPointF center;
        QPointF origin;
    } cases[] = {
        {0, {0, 0}, {949, 1438}},     // the version 3 origin, up to cos(float(pi/2)) = -4.37e-8
        {90, {0, 0}, {849, 1538}},    // x = x1 - s.h, y = P.h/2 + c.y + s.h/2
        {-90, {0, 0}, {1049, 1538}},  // theta exactly 0: x = x1 + s.h, y = P.h - y1
        {90, {100, -40}, {949, 1498}}, {-90, {100, -40}, {1149, 1498}},
    };
    KRCoordinateConverter& converter = converterFor(paper);
    for (const Case& c : cases) {
        const QRectF rect = converter.oldObjectRectWithCenter(c.center, {200, 100}, c.angle);
        EXPECT_NEAR(rect.x(), c.origin.x(), 1e-4) << c.angle;
        EXPECT_NEAR(rect.y(), c.origin.y(), 1e-4) << c.angle;
        EXPECT_EQ(rect.size(), QSizeF(200, 100));
    }
    // The single-precision angle shows: neither result is the exact double-precision answer.
    const QRectF upright = converter.oldObjectRectWithCenter({0, 0}, {200, 100}, 0);
    EXPECT_NE(upright.x(), 949.0);
    EXPECT_NEAR(upright.x() - 949.0, -4.37e-6, 1e-7);
    const QRectF quarter = converter.oldObjectRectWithCenter({0, 0}, {200, 100}, 90);
    EXPECT_NEAR(quarter.y() - 1538.0, 8.74e-6, 1e-7);
    EXPECT_EQ(converter.oldObjectRectWithCenter({0, 0}, {200, 100}, -90).topLeft(), QPointF(1049, 1538));
}

TEST(KRCoordinateConverter, olderPhotosTakeTheCornerAgainstTheirFrame)
{
    KRCoordinateConverter& converter = converterFor(paper);
    const QRectF frame(100, 200, 600, 400);
    // x1 = 949 and y1 = 1438 still come from the paper; only H differs (F.h = 400).
    const QRectF turned = converter.oldPhotoFrameObjectRectWithCenter({0, 0}, {200, 100}, -90, frame);
    EXPECT_EQ(turned.topLeft(), QPointF(1049, 400 - 1438));
    const QRectF upright = converter.oldPhotoFrameObjectRectWithCenter({0, 0}, {200, 100}, 0, frame);
    EXPECT_NEAR(upright.y(), 400 - (100 + 1438), 1e-4);
}

TEST(KRCoordinateConverter, keepsTheLastFinitePaperSize)
{
    // Before any page has set its size the paper is zero, not an invalid (-1, -1) size.
    const KRCoordinateConverter fresh;
    EXPECT_EQ(fresh.applicationPaperSize(), QSizeF(0, 0));
    EXPECT_EQ(fresh.rectWithCenter({0, 0}, {100, 50}), QRectF(-50, -25, 100, 50));

    KRCoordinateConverter& converter = converterFor({1000, 1000});
    converter.initApplicationPaperSize({std::numeric_limits<double>::quiet_NaN(), 500});
    converter.initApplicationPaperSize({std::numeric_limits<double>::infinity(), 500});
    EXPECT_EQ(converter.applicationPaperSize(), QSizeF(1000, 1000));
    EXPECT_EQ(converter.rectWithCenter({0, 0}, {100, 100}), QRectF(450, 450, 100, 100));
}
