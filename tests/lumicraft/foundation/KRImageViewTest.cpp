/*
 * Checks how an image view derives its frame and border from print units, places its image, and
 * passes its state to copies. Most tests set up a view, render it into an image and probe single
 * pixels on either side of an expected edge. The last one compares whole renderings and counts how
 * often an image supplied by a callback is made.
 */
#include "KRImageView.h"

#include "ViewRenderer.h"

#include <gtest/gtest.h>

namespace {

const KRColor kBlack{0, 0, 0, 1};
const KRColor kWhite{1, 1, 1, 1};

QImage solidImage(int width, int height, const QColor& color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

}  // namespace

TEST(KRImageView, previewScaleSetsTheFrameFromPrintUnits)
{
    KRImageView view;
    view.setPrintingFrame(QRectF(100, 200, 300, 400));
    // The printing frame alone leaves the frame empty; the scale set next turns it into view
    // units, 100 x 0.5 = 50 for the left edge.
    EXPECT_EQ(view.frame(), QRectF());
    view.setPreviewScale(0.5);
    EXPECT_EQ(view.frame(), QRectF(50, 100, 150, 200));
}

TEST(KRImageView, borderFollowsTheScaleInsideTheBounds)
{
    KRImageView view;
    view.setPrintingFrame(QRectF(0, 0, 40, 40));
    view.setBorderColor(kBlack);
    // The width is 4.0 while no preview scale is set; a scale of 0.5 brings it to 2.0.
    EXPECT_EQ(view.borderWidth(), 4.0);
    view.setPreviewScale(0.5);  // 2.0 wide, inset by 1.0
    const QImage image = ViewRenderer::renderImage(view, PaintContext());
    EXPECT_EQ(image.pixelColor(0, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(1, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(2, 10).alpha(), 0);
    EXPECT_EQ(image.pixelColor(19, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(17, 10).alpha(), 0);
}

TEST(KRImageView, imageIsScaledProportionallyAndCentredOverTheBackground)
{
    KRImageView view(QRectF(0, 0, 40, 40));
    view.setBackgroundColor(kWhite);
    view.setImage(solidImage(10, 5, Qt::red));
    view.setImageScaling(KRImageView::ImageScaling::ProportionallyUpOrDown);  // 40 x 20 at y 10
    QImage image = ViewRenderer::renderImage(view, PaintContext());
    // The factor is the smaller of 40/10 and 40/5, so 4. The image fills y 10 to 30, and the
    // background shows above and below it.
    EXPECT_EQ(image.pixelColor(20, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(20, 12), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(2, 28), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(20, 35), QColor(Qt::white));

    view.setImageScaling(KRImageView::ImageScaling::ProportionallyDown);  // its own 10 x 5
    image = ViewRenderer::renderImage(view, PaintContext());
    // Scaling down only leaves the small image at its size, centred at x 15 to 25, so x 10 shows
    // background.
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(10, 20), QColor(Qt::white));
}

TEST(KRImageView, printingViewAndCopyCarryWhatTheyShould)
{
    KRImageView view(QRectF(5, 6, 7, 8));
    view.setPrintingFrame(QRectF(100, 200, 300, 400));
    view.setImage(solidImage(2, 2, Qt::red));
    view.setImageScaling(KRImageView::ImageScaling::None);
    view.setPreviewScale(0.5);
    view.setBackgroundColor(kWhite);
    view.setBorderColor(kBlack);

    // The printing view takes the printing frame as its frame and has no preview scale, so it is
    // laid out in print units.
    const auto printing = view.printingView();
    EXPECT_EQ(printing->frame(), QRectF(100, 200, 300, 400));
    EXPECT_EQ(printing->image(), view.image());
    EXPECT_EQ(printing->imageScaling(), KRImageView::ImageScaling::None);
    EXPECT_EQ(printing->previewScale(), 0.0);

    const auto copy = view.clone();
    // The copy takes the frame as scaled by 0.5, which had replaced the one given to the
    // constructor, but neither the scale itself nor the two colours.
    EXPECT_EQ(copy->frame(), QRectF(50, 100, 150, 200));
    EXPECT_EQ(copy->printingFrame(), QRectF(100, 200, 300, 400));
    EXPECT_EQ(copy->image(), view.image());
    EXPECT_EQ(copy->imageScaling(), KRImageView::ImageScaling::None);
    EXPECT_FALSE(copy->backgroundColor());
    EXPECT_FALSE(copy->borderColor());
    EXPECT_EQ(copy->previewScale(), 0.0);
}

// An image left to be made later: its size is known at once, it draws as the image set directly
// would, and it is made once and kept (when asked) or made for each drawing and dropped (when drawn).
TEST(KRImageView, imagesMadeLaterDrawAsSetOnesAndAreKeptOnlyWhenAsked)
{
    KRImageView shown(QRectF(0, 0, 40, 40));
    shown.setImageScaling(KRImageView::ImageScaling::ProportionallyUpOrDown);
    shown.setImage(solidImage(10, 5, Qt::red));
    // The reference drawing, from an image set directly; both ways of supplying it later must
    // match it exactly.
    const QImage expected = ViewRenderer::renderImage(shown, PaintContext());

    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "made when asked" : "made when drawn");
        int made = 0;
        KRImageView view(QRectF(0, 0, 40, 40));
        view.setImageScaling(KRImageView::ImageScaling::ProportionallyUpOrDown);
        const auto make = [&made] {
            ++made;
            return solidImage(10, 5, Qt::red);
        };
        if (keep)
            view.setImageWhenAsked(QSize(10, 5), make);
        else
            view.setImageWhenDrawn(QSize(10, 5), make);
        EXPECT_TRUE(view.hasImage());
        EXPECT_EQ(view.imageSize(), QSize(10, 5));
        // Asking whether there is an image, and how large, must not make it; the size comes from
        // the one passed in.
        EXPECT_EQ(made, 0);

        EXPECT_EQ(ViewRenderer::renderImage(view, PaintContext()), expected);
        EXPECT_EQ(ViewRenderer::renderImage(*view.clone(), PaintContext()), expected) << "a copy";
        EXPECT_EQ(view.image().size(), QSize(10, 5));
        EXPECT_EQ(ViewRenderer::renderImage(view, PaintContext()), expected);
        // Without keeping, four uses make it four times: the first drawing, the copy's drawing,
        // the image() call and the last drawing.
        EXPECT_EQ(made, keep ? 1 : 4) << "kept: made once, and the copy takes it";

        view.setImage(QImage());
        EXPECT_FALSE(view.hasImage());
        EXPECT_EQ(ViewRenderer::renderImage(view, PaintContext()).pixelColor(20, 20).alpha(), 0);
        // A null image also drops the callback: drawing again leaves the count as it was.
        EXPECT_EQ(made, keep ? 1 : 4);
    }
}
