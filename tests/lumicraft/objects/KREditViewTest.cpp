/*
 * Checks how a view keeps two rectangles in step: its frame in preview units and its printing
 * frame in print units, joined by the preview scale. Resizing at a scale derives the frame from
 * the printing frame, while moving or sizing the frame refits the printing frame, provided a scale
 * has been set. The remaining tests render the border to an image and check what a copy takes over
 * from its source.
 */
#include "KREditView.h"

#include "ViewRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const KRColor kBlack{0, 0, 0, 1};

void expectNear(const QPointF& actual, const QPointF& expected, double tolerance = 1e-5)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << "y";
}

// A view kind that prints: its printing view is a copy at scale 1.0.
class PrintableView : public KREditView
{
public:
    // The base class returns null here, so a kind that prints has to supply its own view. The copy
    // is resized and the live view keeps its scale and frame.
    std::shared_ptr<KREditView> printingView() override
    {
        std::shared_ptr<KREditView> copy = clone();
        copy->resizeForPrinting();
        return copy;
    }

protected:
    // Lets clone() produce this class instead of a plain KREditView.
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<PrintableView>(); }
};

// The limits leave room for smoothed edges, and the alpha test keeps a transparent pixel, whose
// value is also 0, from counting as black.
bool isBlack(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y).alpha() > 200 && image.pixelColor(x, y).value() < 60;
}

}  // namespace

TEST(KREditView, frameFollowsPrintingFrameAtEachScaleAndBack)
{
    KREditView view;
    view.setPrintingFrame(QRectF(100, 200, 300, 400));
    view.resizeForPrinting();
    EXPECT_EQ(view.frame(), QRectF(100, 200, 300, 400));
    view.resizeWithPreviewScale(0.5);
    EXPECT_EQ(view.frame(), QRectF(50, 100, 150, 200));
    EXPECT_EQ(view.printScale(), 2.0);
    // Emptied first, so the rectangle expected below can only come from the frame: 50, 100, 150,
    // 200 times the print scale of 2.
    view.setPrintingFrame(QRectF());
    view.fitPrintingFrameToPreviewFrame();
    EXPECT_EQ(view.printingFrame(), QRectF(100, 200, 300, 400));
}

TEST(KREditView, unscaledViewNeverStoresAnInfinitePrintingFrame)
{
    KREditView view(QRectF(10, 10, 20, 20));
    view.setPrintingFrame(QRectF(1, 2, 3, 4));
    // No preview scale has been set, so its inverse is infinite. The move must then change the
    // frame alone, as refitting would multiply by infinity.
    EXPECT_TRUE(std::isinf(view.printScale()));
    view.moveWithPoint(QPointF(5, 5));
    EXPECT_EQ(view.frameOrigin(), QPointF(5, 5));
    EXPECT_EQ(view.printingFrame(), QRectF(1, 2, 3, 4));
}

TEST(KREditView, moveWithCenterPlacesTheTurnedCentreAndRefitsPrintUnits)
{
    struct Case
    {
        double angle;
        QPointF origin;
    };
    // The frame turns about its origin. Unturned, the centre of a 40 × 20 frame is (20, 10) from
    // the origin, so the origin is (80, 90); at 90 degrees that offset becomes (-10, 20), which
    // puts the origin at (110, 80).
    const Case cases[] = {{0, {80, 90}}, {90, {110, 80}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        KREditView view;
        view.setPreviewScale(0.5);
        view.setFrameSize(QSizeF(40, 20));
        view.setFrameRotation(c.angle);
        view.moveWithCenter(QPointF(100, 100));
        expectNear(view.frameOrigin(), c.origin);
        expectNear(view.centerPoint(), QPointF(100, 100));
        expectNear(view.printingFrame().topLeft(), c.origin * 2.0);
        EXPECT_EQ(view.printingFrame().size(), QSizeF(80, 40));
    }
}

TEST(KREditView, setFrameSizeWithCentreResizesAboutTheCentreOnlyWhenTheSizeChanges)
{
    KREditView view(QRectF(10, 10, 40, 20));
    view.setPreviewScale(1.0);
    view.setPrintingFrame(QRectF(1, 2, 3, 4));
    // The size is unchanged, so the far-off centre is ignored and the printing frame is not
    // refitted either.
    view.setFrameSize(QSizeF(40, 20), QPointF(500, 500));
    EXPECT_EQ(view.frame(), QRectF(10, 10, 40, 20));
    EXPECT_EQ(view.printingFrame(), QRectF(1, 2, 3, 4));

    // Half of 60 × 30 taken from the centre (30, 20) gives the origin (0, 5). At scale 1.0 both
    // rectangles are equal.
    view.setFrameSize(QSizeF(60, 30), QPointF(30, 20));
    expectNear(view.frameOrigin(), QPointF(0, 5));
    EXPECT_EQ(view.printingFrame(), view.frame());
}

TEST(KREditView, alignParentCenterUsesTheSuperviewSizeOrZero)
{
    auto parent = std::make_shared<KREditView>(QRectF(7, 7, 100, 50));
    auto view = std::make_shared<KREditView>(QRectF(0, 0, 20, 10));
    view->setPrintingFrame(QRectF(1, 2, 3, 4));
    // Without a superview the parent size counts as zero, so the origin is minus half the view's
    // own size.
    view->alignParentCenter();
    EXPECT_EQ(view->frameOrigin(), QPointF(-10, -5));
    parent->addSubview(view);
    view->alignParentCenter();
    // Only the parent's size matters, not its origin of (7, 7): (100 - 20) / 2 = 40 and (50 - 10)
    // / 2 = 20.
    EXPECT_EQ(view->frameOrigin(), QPointF(40, 20));
    EXPECT_EQ(view->printingFrame(), QRectF(1, 2, 3, 4));
}

TEST(KREditView, borderIsRoundedUpAndDrawnInsideAndDashedWhenAsked)
{
    KREditView thin(QRectF(0, 0, 20, 20));
    thin.setBorderColor(kBlack);
    thin.setBorderWidth(0.4);  // drawn 1 wide, inset by 0.5
    const QImage thinImage = ViewRenderer::renderImage(thin, PaintContext());
    EXPECT_TRUE(isBlack(thinImage, 0, 10));
    EXPECT_TRUE(isBlack(thinImage, 10, 19));
    EXPECT_FALSE(isBlack(thinImage, 1, 10));

    KREditView dashed(QRectF(0, 0, 40, 40));
    dashed.setBorderColor(kBlack);
    dashed.setBorderWidth(2);
    const QImage solid = ViewRenderer::renderImage(dashed, PaintContext());
    // The pixel that falls in a gap later is checked on the solid border first, so its absence
    // there is due to the dashes alone.
    EXPECT_TRUE(isBlack(solid, 7, 1));
    dashed.setDottedLineLength(4);  // the top edge from x = 1: on 1..5, off 5..9, on 9..13
    const QImage dots = ViewRenderer::renderImage(dashed, PaintContext());
    EXPECT_TRUE(isBlack(dots, 3, 1));
    EXPECT_FALSE(isBlack(dots, 7, 1));
    EXPECT_TRUE(isBlack(dots, 11, 1));
}

TEST(KREditView, copiesKeepPrintUnitsScaleAndBorderButNotTheFrame)
{
    PrintableView view;
    view.setPrintingFrame(QRectF(100, 200, 300, 400));
    view.resizeWithPreviewScale(0.5);
    view.setFrameRotation(30);
    view.setBorderColor(kBlack);
    view.setBorderWidth(3);
    view.setDottedLineLength(2);
    view.addSubview(std::make_shared<KREditView>());

    const std::shared_ptr<KREditView> copy = view.clone();
    ASSERT_TRUE(std::dynamic_pointer_cast<PrintableView>(copy));
    EXPECT_EQ(copy->printingFrame(), QRectF(100, 200, 300, 400));
    EXPECT_EQ(copy->previewScale(), 0.5);
    EXPECT_EQ(copy->borderColor(), kBlack);
    EXPECT_EQ(copy->borderWidth(), 3);
    EXPECT_EQ(copy->dottedLineLength(), 2);
    // A copy has no frame until it is resized at some scale; rotation and subviews are not taken
    // over either.
    EXPECT_EQ(copy->frame(), QRectF());
    EXPECT_EQ(copy->frameRotation(), 0);
    EXPECT_TRUE(copy->subviews().empty());

    const std::shared_ptr<KREditView> thumbnail = view.thumbnailView();
    ASSERT_TRUE(thumbnail);
    // The thumbnail is a tenth of print size, whatever the scale of the live view: 100, 200, 300,
    // 400 becomes 10, 20, 30, 40.
    EXPECT_EQ(thumbnail->previewScale(), 0.1);
    EXPECT_EQ(thumbnail->frame(), QRectF(10, 20, 30, 40));
    EXPECT_EQ(view.frame(), QRectF(50, 100, 150, 200));  // the live view is untouched

    KREditView plain;
    EXPECT_EQ(plain.printingView(), nullptr);
    // A view without a printing view has no thumbnail either.
    EXPECT_EQ(plain.thumbnailView(), nullptr);
}
