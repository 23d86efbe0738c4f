// The selection frame over one object: its place and knobs, which drag a press on each knob
// starts, the kinds without knobs, the corner-radius knob, the arch knobs and their drag (with the
// pointer on the arc's centre), and the order in which a press looks for its target.

#include "CommandsTestSupport.h"

#include "KRSelectArea.h"
#include "KRShapeObject.h"
#include "KRTemplateMessage.h"
#include "KRTextObject.h"
#include "KRTurnVector.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>

namespace {

// All objects are placed at a preview scale of 1, so print units and view points are the same
// numbers. Events carry window points, while the tests think in the frame's own points; window()
// and dragArea() convert between them.
class SelectAreaTest : public CommandsFixture
{
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        layer = std::make_shared<KREditView>(QRectF(0, 0, 2000, 2000));
    }
    void TearDown() override
    {
        // The manager is shared by all tests, and one of them changes the edit mode. Without this
        // reset the tests after it would run in that mode.
        KREditDataManager::sharedManager().setEditMode(KREditMode::layout);
        CommandsFixture::TearDown();
    }

    // The view frame is derived from the printing frame, so the resize has to follow
    // setPrintingFrame() before the object is used as a target.
    std::shared_ptr<PrintableObject> object(const QRectF& frame, KRObjectClass kind = KRObjectClass::Object)
    {
        auto made = std::make_shared<PrintableObject>();
        made->kind = kind;
        made->setPrintingFrame(frame);
        made->resizeWithPreviewScale(1.0);
        layer->addSubview(made);
        return made;
    }
    // A frame over target in the layer, placed and drawn once (drawing records the knobs).
    std::shared_ptr<KRSelectArea> frameOver(const std::shared_ptr<KRObject>& target)
    {
        // The frame starts out empty, so it has to be placed before it is drawn. A test that
        // changes the object afterwards must repeat both calls, or it presses where the knobs used
        // to be.
        auto area = std::make_shared<KRSelectArea>(QRectF(), target);
        layer->addSubview(area);
        area->updateView();
        draw(*area);
        return area;
    }
    static void draw(KRSelectArea& area)
    {
        // The pixels are never read; the painter is there only because drawing needs one.
        QImage image(2200, 2200, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        area.drawRect(painter, area.bounds(), PaintContext());
    }
    static QList<QPointF> knobCorners(const KRSelectArea& area)
    {
        QList<QPointF> corners;
        for (const KRKnobInfo& knob : area.knobs())
            corners << knob.rect.topLeft();
        return corners;
    }
    static QPointF window(const KRSelectArea& area, const QPointF& own) { return area.convertPointToView(own, nullptr); }
    // A press at the own point, drags through the own points, the release at the last one.
    static void dragArea(KRSelectArea& area, const QPointF& from, const QList<QPointF>& through)
    {
        area.mouseDown(mouse(ViewEvent::Type::MouseDown, window(area, from)));
        QPointF last = window(area, from);
        // Each point is converted just before its event, with the frame as the earlier events left
        // it. The distance sent along is the step from the previous point, not from the press.
        for (const QPointF& own : through) {
            const QPointF point = window(area, own);
            area.mouseDragged(mouse(ViewEvent::Type::MouseDragged, point, point - last));
            last = point;
        }
        area.mouseUp(mouse(ViewEvent::Type::MouseUp, last));
    }
    std::shared_ptr<KRTextObject> archText()
    {
        auto text = KRTextObject::initWithPrintingFrame(QRectF(0, 0, 600, 200), 1.0);
        text->setTemplateMessage(std::make_shared<KRTemplateMessage>());  // set on one line
        text->setTextValue(QStringLiteral("Arch text"));
        layer->addSubview(text);
        text->setIsArch(true);
        text->setRadius(300);
        text->setStartAngle(-150);
        text->setEndAngle(-30);
        // Comes after the flag, the radius and both angles are in place. The arc spans 120
        // degrees, and its centre angle lies midway between -150 and -30, at -90.
        text->setArchView();
        return text;
    }

    std::shared_ptr<KREditView> layer;
};

}  // namespace

TEST_F(SelectAreaTest, theFrameAndItsKnobsSitAroundTheObject)
{
    const auto target = object(QRectF(200, 300, 100, 50));
    operation().select(target, false);
    const auto area = frameOver(target);
    // The frame leaves 6 points at the sides and 48 above and below: 100 + 12 = 112 wide and 50 +
    // 96 = 146 high. The knobs are 12 points wide and centred on the object's corners, so the
    // first one starts at (6 - 6, 48 - 6). The rotation knob is centred over the object, 40 points
    // above its top edge.
    EXPECT_EQ(area->frame(), QRectF(194, 252, 112, 146));
    EXPECT_EQ(area->selectAreaRect(), QRectF(6, 48, 100, 50));
    EXPECT_EQ(knobCorners(*area), QList<QPointF>({{0, 42}, {100, 42}, {0, 92}, {100, 92}}));
    EXPECT_EQ(area->rotationKnobRect(), QRectF(50, 2, 12, 12));

    // Turned like the object, with its point (6, 48) on the object's origin.
    target->setFrameRotation(30);
    // The larger frame has a different origin from the object's. Turning it about its own corner
    // would shift it away, so the point compared is the one that covers the object's origin.
    area->updateView();
    const QPointF origin = target->convertPointToView(QPointF(0, 0), layer.get());
    const QPointF areaPoint = area->convertPointToView(QPointF(6, 48), layer.get());
    EXPECT_NEAR(areaPoint.x(), origin.x(), 1e-3);
    EXPECT_NEAR(areaPoint.y(), origin.y(), 1e-3);
}

TEST_F(SelectAreaTest, eachKnobStartsItsKindOfDrag)
{
    struct Case
    {
        const char* name;
        bool line;
        QPointF knobCentre;  // own coordinates
        KREditKind kind;
    };
    // The corner centres follow from the object's place in the frame, (6, 48) with 100 x 50: the
    // bottom right one is (6 + 100, 48 + 50).
    const QList<Case> cases{
        {"bottom left", false, {6, 98}, KREditKind::editKindResizeBottomLeft},
        {"bottom right", false, {106, 98}, KREditKind::editKindResizeBottomRight},
        {"top left", false, {6, 48}, KREditKind::editKindResizeTopLeft},
        {"top right", false, {106, 48}, KREditKind::editKindResizeTopRight},
        {"line start", true, {6, 73}, KREditKind::editKindResizeLineStart},
        {"line end", true, {106, 73}, KREditKind::editKindResizeLineEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<KRObject> target;
        if (c.line) {
            auto line = KRShapeObject::initWithPrintingFrame(QRectF(200, 300, 100, 50), KRShapeType::line, 1.0);
            line->resizeWithPreviewScale(1.0);
            layer->addSubview(line);
            target = line;
        } else {
            target = object(QRectF(200, 300, 100, 50));
        }
        operation().select(target, false);
        const auto area = frameOver(target);
        // For a line only the x of the case is used; the height is taken from the knob that was
        // actually drawn.
        const QPointF press = c.line ? QPointF(c.knobCentre.x(), area->knobs().first().rect.center().y()) : c.knobCentre;
        area->mouseDown(mouse(ViewEvent::Type::MouseDown, window(*area, press)));
        EXPECT_EQ(area->editOperationType(), c.kind);
        EXPECT_TRUE(operation().isDragging());
        // The release ends the drag in the shared operation, so the next case doesn't begin in the
        // middle of one.
        area->mouseUp(mouse(ViewEvent::Type::MouseUp, window(*area, press)));
        EXPECT_FALSE(operation().isDragging());
    }
}

TEST_F(SelectAreaTest, kindsWithoutKnobs)
{
    const auto address = frameOver(object(QRectF(200, 300, 100, 50), KRObjectClass::Address));
    EXPECT_TRUE(address->knobs().isEmpty());
    EXPECT_EQ(address->rotationKnobRect(), QRectF());

    const auto senderTarget = object(QRectF(200, 300, 100, 50), KRObjectClass::Sender);
    EXPECT_TRUE(frameOver(senderTarget)->isDrawKnob());
    // The same sender has knobs in layout mode and loses them in this one. The mode stays for the
    // rest of the test, so the line below is checked in it as well.
    KREditDataManager::sharedManager().setEditMode(KREditMode::postcardAddress);
    EXPECT_TRUE(frameOver(senderTarget)->knobs().isEmpty());

    auto line = KRShapeObject::initWithPrintingFrame(QRectF(200, 300, 100, 50), KRShapeType::line, 1.0);
    line->resizeWithPreviewScale(1.0);
    layer->addSubview(line);
    operation().select(line, false);
    const auto lineArea = frameOver(line);
    // A line has a knob at each end and no rotation knob.
    ASSERT_EQ(lineArea->knobs().size(), 2);
    EXPECT_EQ(lineArea->knobs().first().rect.size(), QSizeF(10, 10));
    EXPECT_FALSE(lineArea->isDrawRotationKnob());
    EXPECT_EQ(lineArea->rotationKnobRect(), QRectF());
}

TEST_F(SelectAreaTest, theCornerRadiusKnobFollowsTheRadiusUpToTheMiddle)
{
    struct Case
    {
        qint64 cornerRadius;
        double expectedX;
    };
    auto rounded = KRShapeObject::initWithPrintingFrame(QRectF(200, 300, 400, 200), KRShapeType::roundSquare, 1.0);
    rounded->resizeWithPreviewScale(1.0);
    layer->addSubview(rounded);
    operation().select(rounded, false);
    const double left = frameOver(rounded)->selectAreaRect().x();
    // The knob is 10 points wide, so 5 is taken off to get from its centre to its left edge.
    const double middle = left + frameOver(rounded)->selectAreaRect().width() * 0.5 - 5;
    // The knob's centre lies five times the radius from the left edge: 10 gives 50 and 30 gives
    // 150. A radius of 1000 would give 5000, far outside a shape 400 wide, so the knob stops at
    // the middle, 200.
    for (const Case& c : {Case{10, left + 50 - 5}, Case{30, left + 150 - 5}, Case{1000, middle}}) {
        SCOPED_TRACE(c.cornerRadius);
        rounded->setCornerRadius(c.cornerRadius);
        EXPECT_NEAR(frameOver(rounded)->cornerRadiusKnobRect().x(), c.expectedX, 1e-9);
    }

    // Dragged: the radius follows the pointer's distance from the left edge; no undo step.
    rounded->setCornerRadius(10);
    const auto area = frameOver(rounded);
    const QPointF knob = area->cornerRadiusKnobRect().center();
    // The same rule backwards: a pointer 100 points from the left edge gives a radius of 100 / 5 =
    // 20.
    dragArea(*area, knob, {QPointF(left + 100, knob.y())});
    EXPECT_EQ(rounded->cornerRadius(), 20);
    EXPECT_FALSE(undo().canUndo());

    const auto other = object(QRectF(700, 700, 50, 50));
    // Adds to the selection instead of replacing it. With two objects selected the corner radius
    // knob is not offered.
    operation().select(other, true);
    EXPECT_FALSE(frameOver(rounded)->isDrawCornerRadiusKnob());
}

TEST_F(SelectAreaTest, archKnobsReshapeTheArcWithinItsLimits)
{
    const auto text = archText();
    operation().select(text, false);
    auto area = frameOver(text);
    ASSERT_EQ(area->archKnobs().size(), 3);
    // The text fills a band between the inner and outer radius, and the knobs sit on its middle
    // line. Half the band therefore separates a knob's distance from the stored radius.
    const double halfBand = (text->outerRadius() - text->radius()) * 0.5;
    const double middle = text->radius() + halfBand;
    // Gives a point by its distance and angle about the arc's centre, in the frame's own
    // coordinates. The centre is read at each call, so the points follow the arc after
    // updateView().
    const auto at
        = [&](double distance, double angle) { return area->archCenter() + KRTurnVector(QPointF(distance, 0), angle); };

    // The middle knob to 100 from the centre: the band's middle goes under the pointer.
    dragArea(*area, at(middle, text->archCenterAngle()), {at(150, text->archCenterAngle())});
    // The stored radius is the inner edge: with half a band of 20, a pointer at 150 would store
    // 130.
    EXPECT_NEAR(text->storedRadius(), 150 - halfBand, 1e-6);
    EXPECT_EQ(undo().undoRecords().size(), 1);

    // Far away: the middle radius stops at 60 mm.
    area->updateView();
    draw(*area);
    // The press uses the text's present radius and not the earlier middle, because the drag before
    // has moved the knob.
    dragArea(*area, at(text->radius() + halfBand, text->archCenterAngle()), {at(5000, text->archCenterAngle())});
    // The limit holds for the middle of the band, so the stored radius alone stays below it by
    // half a band.
    EXPECT_NEAR(text->storedRadius() + halfBand, KRSelectArea::kArchMaximumMiddleRadius, 1e-6);

    // Released close to the centre: raised to 9 mm.
    area->updateView();
    draw(*area);
    dragArea(*area, at(text->radius() + halfBand, text->archCenterAngle()), {at(20, text->archCenterAngle())});
    EXPECT_NEAR(text->storedRadius() + halfBand, KRSelectArea::kArchMinimumMiddleRadius, 1e-6);

    // An end knob opposite the centre angle: a full circle; on the centre: nothing, no NaN.
    area->updateView();
    draw(*area);
    const double alpha = text->archCenterAngle();
    const double radius = text->radius() + halfBand;
    // Both ends move alike about the centre angle. With that angle at -90, the start goes to -270
    // and the end to 90, 360 apart; moving the start alone would span only 240. The last point has
    // no direction from the centre, so it must leave the angles as they are.
    dragArea(*area, at(radius, text->startAngle()), {at(radius, alpha + 180), area->archCenter()});
    EXPECT_NEAR(text->endAngle() - text->startAngle(), 360, 1e-3);
    EXPECT_TRUE(std::isfinite(text->startAngle()) && std::isfinite(text->endAngle()) && std::isfinite(text->storedRadius()));
}

TEST_F(SelectAreaTest, aPressLooksForTheRotationKnobFirstAndClearsTheSelectionOnNothing)
{
    const auto target = object(QRectF(200, 300, 100, 50));
    operation().select(target, false);
    const auto area = frameOver(target);
    // The knob lies straight above this point, so a pointer straight to its right makes a quarter
    // turn, at whatever distance.
    const QPointF centre = area->selectAreaRect().center();
    // The rotation knob, dragged to the right of the centre: a quarter turn as one step.
    dragArea(*area, area->rotationKnobRect().center(), {centre + QPointF(200, 0)});
    EXPECT_NEAR(target->frameRotation(), 90, 1e-3);
    EXPECT_EQ(undo().undoRecords().size(), 1);

    // A press on the object's inside goes to the object under it (the edit forwarder's answer).
    area->updateView();
    draw(*area);
    // The middle is clear of all knobs, as the corner ones reach only 6 points into the object, so
    // the press gets past every knob check.
    area->mouseDown(mouse(ViewEvent::Type::MouseDown, window(*area, area->selectAreaRect().center())));
    area->mouseUp(mouse(ViewEvent::Type::MouseUp, window(*area, area->selectAreaRect().center())));
    EXPECT_FALSE(operation().isObjectSelected()) << "no object under the press: the selection is cleared";
}
