/*
 * Checks how a shape's view follows from its printing frame, line width, scale and angle, and how
 * the shape is painted, printed and saved. The view is the printing frame times the scale,
 * enlarged by a margin for the stroke: 5 units per point of line width at scale 1, half of it on
 * each side. A flat line gets this margin in height alone. After changing the line width or angle,
 * the tests call updateViewFrame before they read the view's frame.
 */
#include "KRShapeObject.h"

#include "KRCustom.h"
#include "KRObjectContextStandIn.h"
#include "KRTemplateShape.h"
#include "ViewRenderer.h"
#include "WNColorExtension.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Each test gets a fresh object context, cleared again afterwards, so shapes are made inside the
// test bodies and not at file scope.
class KRShapeObjectTest : public ::testing::Test
{
protected:
    void SetUp() override { KRObjectContext::install(std::make_shared<KRObjectContextStandIn>()); }
    void TearDown() override { KRObjectContext::install(nullptr); }
};

// A shape of type on frame (print units) at scale, its view set.
std::shared_ptr<KRShapeObject> shapeOn(const QRectF& frame, KRShapeType type, double scale = 1.0)
{
    auto shape = KRShapeObject::initWithPrintingFrame(frame, type, scale);
    shape->updateViewFrame();
    return shape;
}

QImage rendered(KRShapeObject& shape)
{
    // One extra column and row, because toSize rounds and a stroke at the right or bottom edge
    // must not be cut off: 62.5 gives 63, plus 1 makes 64.
    QImage image(shape.frameSize().toSize() + QSize(1, 1), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    shape.paintInBounds(painter, PaintContext(PaintContext::Target::Print));
    return image;
}

int inkedShapePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

void expectRectNear(const QRectF& actual, const QRectF& expected, double tolerance)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.width(), expected.width(), tolerance);
    EXPECT_NEAR(actual.height(), expected.height(), tolerance);
}

}  // namespace

TEST_F(KRShapeObjectTest, defaultShapeIsABlueSquareWithAThinBrandLine)
{
    const auto shape = shapeOn(QRectF(100, 200, 300, 150), KRShapeType::square);
    EXPECT_EQ(shape->fillType(), KRShapeFillType::color);
    EXPECT_EQ(shape->fillColor(), KRCustom::shapeDefaultFillColor());
    EXPECT_EQ(shape->lineColor().toQColor(), WNColorExtension::varnelColor());
    EXPECT_EQ(shape->lineWidth(), 0.5);
    EXPECT_EQ(shape->lineType(), KRShapeLineType::single);
    EXPECT_EQ(shape->cornerRadius(), 10);
    EXPECT_FALSE(shape->isResizeOfScaling());
    EXPECT_FALSE(shape->isLineObject());
    // The view is 2.5 larger, its origin 1.25 up and left.
    EXPECT_EQ(shape->frame(), QRectF(98.75, 198.75, 302.5, 152.5));
    // In the view's own coordinates the margin shifts the shape by 1.25 and leaves its size alone.
    // Snapping uses this rectangle, so the stroke does not disturb alignment, while hits are taken
    // on the whole view.
    EXPECT_EQ(shape->shapeDrawFrame(), QRectF(1.25, 1.25, 300, 150));
    EXPECT_EQ(shape->objectBaseFrame(), shape->shapeDrawFrame());
    EXPECT_EQ(shape->gridAdsorptionRect(), shape->shapeDrawFrame());
    EXPECT_EQ(shape->hitFrame(), shape->frame());
    EXPECT_EQ(shape->minPrintSize(), KRTemplateShape::minSizeWithType(KRShapeType::square));
}

TEST_F(KRShapeObjectTest, flatLineIsAsHighAsItsLineAndHitsAroundIt)
{
    // At scale 2 the segment starts at (200, 400) and is 600 long. Half of the margin of 5 lies
    // above it: 400 - 2.5 = 397.5.
    auto line = shapeOn(QRectF(100, 200, 300, 0), KRShapeType::line, 2.0);
    EXPECT_TRUE(line->isLineObject());
    // Line width 0.5 point at scale 2: 5 view points, all of it above and below the segment.
    EXPECT_EQ(line->frame(), QRectF(200, 397.5, 600, 5));
    EXPECT_EQ(line->shapeDrawFrame(), QRectF(0, 2.5, 600, 0));
    const QPainterPath path = *line->shapePath();
    EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(0, 2.5));
    EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(600, 2.5));
    // The hit area adds 5 above and below the view: 397.5 - 5 = 392.5, and 5 + 2 * 5 = 15.
    EXPECT_EQ(line->hitFrame(), QRectF(200, 392.5, 600, 15));
    EXPECT_EQ(line->gridAdsorptionRect(), QRectF(0, 2.5, 600, 0));
    // Just the width of the type's minimum is used; a minimum height above 0 would rule out a flat
    // line.
    EXPECT_EQ(line->minPrintSize(), QSizeF(KRTemplateShape::minSizeWithType(KRShapeType::line).width(), 0));
    EXPECT_EQ(line->minSize(), line->minPrintSize() * 2.0);
}

TEST_F(KRShapeObjectTest, marginFollowsTheLineWidthNotTheLineType)
{
    const struct
    {
        KRShapeLineType lineType;
        double lineWidth;
        // x and y are the shape's offset in the view, width and height the growth of both sides
        // together: line width 2 gives 2 * 5 = 10 in all, 5 per side. Type none keeps its margin
        // though no stroke is drawn, so the view keeps its size.
        QRectF margin;
        bool drawsLine;
    } cases[] = {
        {KRShapeLineType::single, 0.5, {1.25, 1.25, 2.5, 2.5}, true},
        {KRShapeLineType::none, 0.5, {1.25, 1.25, 2.5, 2.5}, false},
        {KRShapeLineType::single, 0.0, {0, 0, 0, 0}, false},
        {KRShapeLineType::roundDots, 2.0, {5, 5, 10, 10}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qint64(c.lineType) * 10 + c.lineWidth);
        auto shape = KRShapeObject::initWithPrintingFrame(QRectF(0, 0, 60, 60), KRShapeType::square, 1.0);
        shape->setLineType(c.lineType);
        shape->setLineWidth(c.lineWidth);
        // Without a fill, inked pixels can come from the stroke alone.
        shape->setFillType(KRShapeFillType::none);
        shape->updateViewFrame();
        EXPECT_EQ(shape->drawOffsetRect(), c.margin);
        EXPECT_EQ(shape->frameSize(), QSizeF(60 + c.margin.width(), 60 + c.margin.height()));
        EXPECT_EQ(inkedShapePixels(rendered(*shape)) > 0, c.drawsLine);
    }
}

TEST_F(KRShapeObjectTest, fillAlphaComesFromTheTransparency)
{
    const struct
    {
        qint64 transparency;
        // 255 * (100 - transparency) / 100: a transparency of 30 gives 178.5, and the tolerance of
        // 1 allows for either rounding.
        int alpha;
    } cases[] = {{0, 255}, {30, 178}, {100, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transparency);
        auto shape = KRShapeObject::initWithPrintingFrame(QRectF(0, 0, 40, 40), KRShapeType::square, 1.0);
        shape->setLineType(KRShapeLineType::none);
        shape->setFillTransparency(c.transparency);
        shape->updateViewFrame();
        const QImage image = rendered(*shape);
        EXPECT_NEAR(qAlpha(image.pixel(20, 20)), c.alpha, 1);
        // ARGB32 stores colours not multiplied by alpha, so blue stays 255 in a partly transparent
        // fill.
        EXPECT_NEAR(QColor(image.pixel(20, 20)).blue(), c.alpha ? 255 : 0, 1);
    }
}

TEST_F(KRShapeObjectTest, unknownTypesDrawNothing)
{
    // A record can carry a number that is no known type. Fill and stroke are both switched on
    // below, so the missing path is what leaves the image blank.
    for (qint64 type : {0, 7}) {
        SCOPED_TRACE(type);
        KRTemplateShape record;
        record.setType(KRShapeType(type));
        record.setSize(QSizeF(100, 100));
        record.setFillType(KRShapeFillType::color);
        record.setLineType(KRShapeLineType::single);
        record.setLineWidth(1.0);
        const auto shape = KRShapeObject::initWithTemplateShape(record, 1.0);
        EXPECT_FALSE(shape->shapePath());
        EXPECT_EQ(inkedShapePixels(rendered(*shape)), 0);
    }
}

TEST_F(KRShapeObjectTest, aLineIsPrintedOnlyByItsStroke)
{
    // A filled line encloses nothing: without a stroke its printed page stays blank.
    for (KRShapeLineType lineType : {KRShapeLineType::none, KRShapeLineType::single}) {
        SCOPED_TRACE(qint64(lineType));
        auto page = std::make_shared<KREditView>(QRectF(0, 0, 600, 200));
        // The ink count below relies on a white page: pixels darker than 250 count, near-white
        // ones do not.
        page->setBackgroundColor(KRColor{1, 1, 1, 1});
        auto shape = KRShapeObject::initWithPrintingFrame(QRectF(40, 100, 520, 0), KRShapeType::line, 1.0);
        shape->setLineType(lineType);
        shape->setLineWidth(2.0);
        shape->updateViewFrame();
        page->addSubview(shape);
        QTemporaryDir folder;
        const QString pdf = folder.filePath("line.pdf");
        ASSERT_TRUE(ViewRenderer::writePdf({page.get()}, pdf, PaintContext(PaintContext::Target::Print)));
        // Reading the PDF back as an image checks the printed page itself, not the painting into a
        // view.
        const QImage printed = KRCustom::initWithFirstContentsOfFile(pdf);
        ASSERT_FALSE(printed.isNull());
        int inked = 0;
        for (int y = 0; y < printed.height(); ++y)
            for (int x = 0; x < printed.width(); ++x)
                inked += qGray(printed.pixel(x, y)) < 250 ? 1 : 0;
        EXPECT_EQ(inked > 0, lineType != KRShapeLineType::none);
    }
}

TEST_F(KRShapeObjectTest, recordRoundTripKeepsGeometryAtEveryScale)
{
    KRTemplateShape record;
    record.setType(KRShapeType::heart);
    // The record holds the centre, while the shape turns about its origin. Unturned, that origin
    // would be (-120.5 - 200, 300.25 - 125) = (-320.5, 175.25); saving has to undo the turn made
    // on loading to find the same centre.
    record.setCenter(QPointF(-120.5, 300.25));
    record.setSize(QSizeF(400, 250));
    record.setAngle(20.0);
    record.setFillType(KRShapeFillType::color);
    record.setFillColor(KRColor{0.1, 0.2, 0.3, 1.0});
    record.setFillTransparency(40);
    record.setLineType(KRShapeLineType::squareDots);
    record.setLineColor(KRColor{0.5, 0.25, 0.0, 1.0});
    record.setLineWidth(3.0);
    record.setCornerRadius(7);
    record.setWorkSpaceNumber(2);
    // 0.3 has no exact binary form, so scaling by it and back can leave a rounding error; sizes
    // are therefore compared within 1e-6.
    for (double scale : {1.0, 0.3}) {
        SCOPED_TRACE(scale);
        const auto shape = KRShapeObject::initWithTemplateShape(record, scale);
        EXPECT_DOUBLE_EQ(shape->frameRotation(), 20.0);
        const std::shared_ptr<KRTemplateShape> saved = shape->createTemplateShape();
        // Turning takes its sine and cosine in single precision.
        EXPECT_NEAR(saved->center().x(), -120.5, 1e-4);
        EXPECT_NEAR(saved->center().y(), 300.25, 1e-4);
        EXPECT_NEAR(saved->size().width(), 400, 1e-6);
        EXPECT_NEAR(saved->size().height(), 250, 1e-6);
        EXPECT_DOUBLE_EQ(saved->angle(), 20.0);
        EXPECT_EQ(saved->type(), KRShapeType::heart);
        EXPECT_EQ(saved->fillColor(), record.fillColor());
        EXPECT_EQ(saved->fillTransparency(), 40);
        EXPECT_EQ(saved->lineType(), KRShapeLineType::squareDots);
        EXPECT_EQ(saved->lineColor(), record.lineColor());
        EXPECT_EQ(saved->lineWidth(), 3.0);
        EXPECT_EQ(saved->cornerRadius(), 7);
        EXPECT_EQ(saved->workSpaceNumber(), 2);
    }
}

TEST_F(KRShapeObjectTest, turnedViewAndPrintingFrameStayInStep)
{
    auto shape = KRShapeObject::initWithPrintingFrame(QRectF(100, 100, 200, 80), KRShapeType::star, 0.5);
    shape->setLineWidth(4.0);  // a margin of 5 view points at 0.5
    // The qualified name runs the base class's version without virtual dispatch; the explicit
    // update after it brings the view frame in line with the angle.
    shape->KREditView::setFrameRotation(90.0);
    // The print origin (100, 100) becomes (50, 50) and the size 100 x 40. Taking away the turned
    // margin (-5, 5) gives (55, 45), and 5 on each side makes 110 x 50.
    shape->updateViewFrame();
    // The margin origin (5, 5) turned by 90 degrees is (-5, 5).
    expectRectNear(shape->frame(), QRectF(55, 45, 110, 50), 1e-5);
    // The point is the view's new origin. Moving from 55 to 75 is 20 view units, or 20 / 0.5 = 40
    // print units, so x goes from 100 to 140; the margin has to be taken out again on the way
    // back.
    shape->moveWithPoint(QPointF(75, 45));
    expectRectNear(shape->printingFrame(), QRectF(140, 100, 200, 80), 1e-4);

    // Copies keep the view, the angle and the style; printing views redo the view at scale 1.
    const auto copy = std::dynamic_pointer_cast<KRShapeObject>(shape->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->frame(), shape->frame());
    EXPECT_EQ(copy->frameRotation(), 90.0);
    EXPECT_EQ(copy->type(), KRShapeType::star);
    EXPECT_EQ(copy->lineWidth(), 4.0);
    // At scale 1 the margin is 4 * 5 = 20, 10 per side, turned to (-10, 10). From (140, 100) this
    // gives the origin (150, 90) and the size 220 x 100.
    const auto print = std::dynamic_pointer_cast<KRShapeObject>(shape->printingView());
    ASSERT_TRUE(print);
    expectRectNear(print->frame(), QRectF(150, 90, 220, 100), 1e-4);
}
