/*
 * Checks the rendering of one image effect on small synthetic images: blur, transparency, crop and
 * mask shape. A test hands over a base image and a reduction rate, sets one or two properties, and
 * reads single pixels of the result or compares whole images. The bases are made so that a pixel
 * value tells where it came from.
 */
#include "KRImageEffect.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// Opaque rows whose red level is the row number: row 0 (top) is 0, the bottom row is height - 1.
QImage verticalGradient(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(y, 0, 255 - y));
    return image;
}

// Fully opaque, so alpha below 255 in a result comes from the effect.
QImage solid(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    return image;
}

}  // namespace

// The radius is multiplied by the rate: 10 at 0.5 renders like 5 at 1.0, which keeps a reduced
// preview in proportion. At rate 1.0 a radius of 10 must differ.
TEST(KRImageEffect, blurRadiusFollowsTheReductionRate)
{
    const QImage base = verticalGradient(60, 200);
    KRImageEffect preview(base, 0.5);
    preview.setBlur(10);
    KRImageEffect full(base, 1.0);
    full.setBlur(5);
    EXPECT_EQ(preview.effectedImage(), full.effectedImage());
    KRImageEffect print(base, 1.0);
    print.setBlur(10);
    EXPECT_NE(print.effectedImage(), full.effectedImage());
}

// The value is a percentage taken away: 30 leaves 0.7 x 255 = 178.5, hence the tolerance of 1.
TEST(KRImageEffect, transparencyScalesAlphaAtFullSize)
{
    const struct
    {
        quint64 transparency;
        int alpha;
    } cases[] = {{0, 255}, {30, 178}, {100, 0}};
    for (const auto& c : cases) {
        KRImageEffect effect(solid({80, 40}), 1.0);
        effect.setTransparency(c.transparency);
        const QImage image = effect.effectedImage();
        EXPECT_EQ(image.size(), QSize(80, 40));
        EXPECT_NEAR(qAlpha(image.pixel(40, 20)), c.alpha, 1) << c.transparency;
        EXPECT_NEAR(qAlpha(image.pixel(0, 0)), c.alpha, 1) << c.transparency;
    }
}

TEST(KRImageEffect, cropIsMeasuredFromTheBottomLeft)
{
    KRImageEffect whole(verticalGradient(50, 100), 1.0);
    EXPECT_EQ(whole.effectedImage().size(), QSize(50, 100));

    KRImageEffect cropped(verticalGradient(50, 100), 1.0);
    // With y = 0 at the bottom and height 10, the crop takes image rows 100 - 10 = 90 to 99.
    cropped.setTrimRect(QRectF(10, 0, 20, 10));
    const QImage image = cropped.effectedImage();
    ASSERT_EQ(image.size(), QSize(20, 10));
    // The lowest ten rows (90 to 99) of the base.
    EXPECT_EQ(qRed(image.pixel(5, 0)), 90);
    EXPECT_EQ(qRed(image.pixel(5, 9)), 99);
}

// Types 2 to 10 have a mask; 1 and 11, just outside, have none and leave the crop uncut.
TEST(KRImageEffect, maskShapesCutTheCroppedImage)
{
    for (quint64 type = 2; type <= 10; ++type)
        EXPECT_FALSE(KRImageEffect::maskImageWithType(type).isNull()) << type;
    EXPECT_TRUE(KRImageEffect::maskImageWithType(1).isNull());
    EXPECT_TRUE(KRImageEffect::maskImageWithType(11).isNull());

    const struct
    {
        quint64 type;
        int cornerAlpha;
    } cases[] = {{1, 255}, {5, 0}, {11, 255}};
    for (const auto& c : cases) {
        KRImageEffect effect(solid({400, 300}), 1.0);
        effect.setTrimRect(QRectF(0, 0, 200, 100));
        effect.setTrimmingType(c.type);
        const QImage image = effect.effectedImage();
        ASSERT_EQ(image.size(), QSize(200, 100));
        EXPECT_EQ(qAlpha(image.pixel(1, 1)), c.cornerAlpha) << c.type;
        EXPECT_EQ(qAlpha(image.pixel(199, 98)), c.cornerAlpha) << c.type;
        // The star is stretched to the crop: its middle stays.
        EXPECT_EQ(qAlpha(image.pixel(100, 50)), 255) << c.type;
    }
}

// Without a base image the result is a null image.
TEST(KRImageEffect, noBaseRendersNothing)
{
    EXPECT_TRUE(KRImageEffect().effectedImage().isNull());
}
