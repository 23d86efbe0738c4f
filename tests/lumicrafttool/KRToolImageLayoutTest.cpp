#include "KRToolImageLayout.h"
#include "KRToolImagePrintView.h"

#include "KRImageView.h"
#include "ViewRenderer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using KRToolImageLayout::Fitting;

TEST(KRToolImageLayout, turnsOnlyAnImageThatLiesOtherwiseThanThePage)
{
    struct Case
    {
        QSizeF page;
        QSizeF image;
        bool turned;
    };
    const Case cases[] = {
        {{792, 576}, {2000, 2000}, false},  // a square is never turned
        {{792, 576}, {4000, 3000}, false},  // both wide
        {{792, 576}, {3000, 4000}, true},   // tall on wide
        {{576, 792}, {4000, 3000}, true},   // wide on tall
        {{576, 792}, {3000, 4000}, false},  // both tall
    };
    for (const Case& test : cases)
        EXPECT_EQ(KRToolImageLayout::isDifferentFrameAndImageRotation(test.page, test.image), test.turned)
            << test.image.width() << "x" << test.image.height() << " on " << test.page.width() << "x" << test.page.height();
}

TEST(KRToolImageLayout, fillsAndFitsReachingTheAreasSides)
{
    const QSizeF letter(576, 792);
    struct Case
    {
        QSizeF image;
        Fitting fitting;
        QRectF frame;
    };
    const Case cases[] = {
        // Fitted across: 576 / 3000, centred up and down.
        {{3000, 2000}, Fitting::Fit, {0, (792 - 384) / 2.0, 576, 384}},
        // Fitted up and down: 792 / 1600, centred across.
        {{1000, 1600}, Fitting::Fit, {(576 - 495) / 2.0, 0, 495, 792}},
        // A small image grows to the sides.
        {{100, 50}, Fitting::Fit, {0, (792 - 288) / 2.0, 576, 288}},
        // Filling with a square: 792 / 2000, overflowing left and right alike.
        {{2000, 2000}, Fitting::Fill, {(576 - 792) / 2.0, 0, 792, 792}},
    };
    for (const Case& test : cases) {
        const auto placed = KRToolImageLayout::layout(letter, test.image, test.fitting, false);
        EXPECT_FALSE(placed.turned);
        EXPECT_NEAR(placed.frame.x(), test.frame.x(), 1e-6) << test.image.width();
        EXPECT_NEAR(placed.frame.y(), test.frame.y(), 1e-6) << test.image.width();
        EXPECT_NEAR(placed.frame.width(), test.frame.width(), 1e-6) << test.image.width();
        EXPECT_NEAR(placed.frame.height(), test.frame.height(), 1e-6) << test.image.width();
    }
}

// A tall image with a red top-left corner on a wide page: it turns counter-clockwise, so its top
// edge lies along the page's left edge and its red corner at the page's lower left.
TEST(KRToolImageLayout, aTurnedImageLandsWithItsTopOnThePagesLeft)
{
    QImage photo(300, 400, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    QPainter(&photo).fillRect(0, 0, 60, 60, Qt::red);

    const QSizeF page(400, 300);
    const auto placed = KRToolImageLayout::layout(page, photo.size(), Fitting::Fill, true);
    ASSERT_TRUE(placed.turned);
    const auto upright = KRToolImageLayout::uprightFrame(page, placed);
    ViewNode sheet(QRectF(QPointF(0, 0), page));
    sheet.setClipsToBounds(true);
    auto view = std::make_shared<KRImageView>(upright.frame);
    view->setImageScaling(KRImageView::ImageScaling::AxesIndependently);
    view->setImage(photo);
    view->setFrameRotation(upright.rotation);
    sheet.addSubview(view);
    const QImage drawn = ViewRenderer::renderImage(sheet, PaintContext(PaintContext::Target::Print), Qt::white);
    ASSERT_EQ(drawn.size(), QSize(400, 300));

    EXPECT_EQ(drawn.pixelColor(10, 290), QColor(Qt::red));    // lower left
    EXPECT_EQ(drawn.pixelColor(10, 10), QColor(Qt::blue));    // upper left
    EXPECT_EQ(drawn.pixelColor(390, 290), QColor(Qt::blue));  // lower right
    EXPECT_EQ(drawn.pixelColor(200, 150), QColor(Qt::blue));
}

}  // namespace
