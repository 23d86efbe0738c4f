// The edit forwarders with and without delegates, and the ruler's marks, label sizes and drawing.

#include "KREditOperation.h"
#include "KRMeasureView.h"
#include "KRObject.h"
#include "KRStandardEditOperation.h"
#include "ViewRenderer.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Implements only the required hit test, recording every call it gets.
class HitTestOnlyDelegate : public KREditOperationDelegate
{
public:
    // Coordinates are written as plain numbers, so QPointF(3, 4) is recorded as "top 3,4".
    std::shared_ptr<KRObject> topObjectOfPoint(const QPointF& point) override
    {
        calls << QStringLiteral("top %1,%2").arg(point.x()).arg(point.y());
        return top;
    }
    // One object for the delegate's whole life, so a test can compare the forwarder's answer with
    // it by pointer.
    std::shared_ptr<KRObject> top = std::make_shared<KRObject>();
    QStringList calls;
};

// Implements both delegate interfaces in one object, so a single list keeps the calls of both in
// the order they arrive.
class RecordingEditPage : public KRStandardEditOperationDelegate, public KRStandardEditReplyDelegate
{
public:
    void easyOperationWithType(KREasyEditType type) override { calls << QStringLiteral("easy %1").arg(quint64(type)); }
    void alignOperationWithType(KRAlignType type) override { calls << QStringLiteral("align %1").arg(quint64(type)); }
    void applyAllPhotos() override { calls << QStringLiteral("applyAll"); }
    void objectDidUpdate() override { calls << QStringLiteral("update"); }
    QStringList calls;
};

QImage rendered(KRMeasureView& ruler)
{
    return ViewRenderer::renderImage(ruler, PaintContext(PaintContext::Target::Screen));
}

// Looks at alpha only: a pixel that is not fully transparent counts as drawn, whatever its colour.
bool isBlank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

}  // namespace

TEST(KREditOperation, forwardsOnlyWhatTheDelegateAnswers)
{
    // The forwarder is shared by the whole process, so the first checks rely on no delegate being
    // set yet.
    KREditOperation& forwarder = KREditOperation::sharedOperation();
    EXPECT_EQ(forwarder.topObjectOfPoint(QPointF(1, 2)), nullptr);
    EXPECT_EQ(forwarder.hasPageImageFrameCount(), 0u);
    EXPECT_EQ(forwarder.photoFrameOfPoint(QPointF(1, 2)), nullptr);
    EXPECT_EQ(forwarder.topViewOfPoint(QPointF(1, 2)), nullptr);
    forwarder.updateDiscSettings();
    forwarder.selectObjectWithAreaRect(QRectF(0, 0, 5, 5));
    {
        HitTestOnlyDelegate delegate;
        forwarder.setDelegate(&delegate);
        EXPECT_EQ(forwarder.topObjectOfPoint(QPointF(3, 4)), delegate.top);
        EXPECT_EQ(forwarder.photoFrameOfPoint(QPointF(3, 4)), nullptr);
        forwarder.updateDiscSettings();
        forwarder.updateCardSetting();
        forwarder.photoFrameIsDragging(true, QPointF(3, 4));
        // The other calls leave no trace because this delegate does not implement them; only the
        // hit test reaches the list.
        EXPECT_EQ(delegate.calls, QStringList{"top 3,4"});
    }
    // The delegate was destroyed at the end of the block and nobody cleared it, so the forwarder
    // must not keep a pointer to it.
    EXPECT_EQ(forwarder.delegate(), nullptr);
    EXPECT_EQ(forwarder.topObjectOfPoint(QPointF(3, 4)), nullptr);
}

TEST(KRStandardEditOperation, reachesTheEditPageUntilItGoes)
{
    KRStandardEditOperation& forwarder = KRStandardEditOperation::sharedOperation();
    {
        RecordingEditPage page;
        forwarder.setOperarionDelegate(&page);
        forwarder.setReplyDelegate(&page);
        forwarder.executeEasyOperationWithType(KREasyEditType::orderUp);
        forwarder.executeAlignOperationWithType(KRAlignType::bottom);
        forwarder.executeApplyAllPhotos();
        forwarder.executeObjectDidUpdate();
        // Enums are recorded as numbers, so this also fixes orderUp as 3 and bottom as 2. The
        // first three calls go to the operation delegate, the last to the reply delegate.
        EXPECT_EQ(page.calls, QStringList({"easy 3", "align 2", "applyAll", "update"}));
    }
    EXPECT_EQ(forwarder.operarionDelegate(), nullptr);
    EXPECT_EQ(forwarder.replyDelegate(), nullptr);
    forwarder.executeEasyOperationWithType(KREasyEditType::expand);
    forwarder.executeObjectDidUpdate();
}

TEST(KRMeasureView, marksCountCentimetresBothWaysFromZero)
{
    using Mark = KRMeasureView::Mark;
    // Zero at 100 on a ruler 250 long, 50 points per centimetre: 2's negative place (0) is not drawn
    // and the walk ends at the fourth step (250 and -50).
    EXPECT_EQ(KRMeasureView::measureMarks(100, 250, 50),
              (QList<Mark>{{0, 100, true}, {0, 100, false}, {1, 150, true}, {1, 50, false}, {2, 200, true}}));
    // Steps of 0 would never leave the zero point, so no marks are given at all.
    EXPECT_TRUE(KRMeasureView::measureMarks(100, 250, 0).isEmpty());
}

TEST(KRMeasureView, labelsShrinkThenDisappearAsTheScaleFalls)
{
    // At about 141.7 points per centimetre for scale 1, the rows give roughly 14.2, 12.8 and 9.9
    // points. The font shrinks between the first two and the labels go between the last two, while
    // labelFont still answers 8 pixels.
    const struct
    {
        double scale;
        bool labelled;
        int pixels;
    } cases[] = {{0.1, true, 10}, {0.09, true, 8}, {0.07, false, 8}};
    for (const auto& test : cases) {
        KRMeasureView ruler;
        ruler.setPreviewScale(test.scale);
        EXPECT_EQ(KRMeasureView::drawsLabels(ruler.scaleInterval()), test.labelled) << test.scale;
        EXPECT_EQ(KRMeasureView::labelFont(ruler.scaleInterval()).pixelSize(), test.pixels) << test.scale;
    }
}

TEST(KRMeasureView, drawsNothingAtScaleZeroAndThePointerOnlyWhenShown)
{
    KRMeasureView ruler(QRectF(0, 0, 300, 20));
    ruler.setCenterPoint(10);
    ruler.setRulerPoint(137);
    // The centre and the pointer are set, but no scale is, and that alone keeps the picture empty.
    EXPECT_TRUE(isBlank(rendered(ruler)));

    // At 0.03 a centimetre is 4.25 points: no labels, and the ticks end below y = 8.
    ruler.setPreviewScale(0.03);
    ruler.setRulerHidden(true);
    const QImage hidden = rendered(ruler);
    // Hiding the ruler pointer leaves the ticks, so the picture is not blank.
    EXPECT_FALSE(isBlank(hidden));
    // Row 2 lies above the ticks, so a drawn pixel at x = 137 can only be the pointer.
    EXPECT_EQ(qAlpha(hidden.pixel(137, 2)), 0);
    ruler.setRulerHidden(false);
    const QImage shown = rendered(ruler);
    EXPECT_GT(qAlpha(shown.pixel(137, 2)), 0);
    // Three pixels further right nothing is drawn, which shows that the pointer is narrow.
    EXPECT_EQ(qAlpha(shown.pixel(140, 2)), 0);
}
