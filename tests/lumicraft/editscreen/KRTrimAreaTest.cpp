#include "KRTrimArea.h"

#include "KRTrimAreaBackView.h"
#include "TrimTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <optional>

namespace {

// The fitted image the crop may cover, in the veil's coordinates.
const QRectF kMovable(50, 40, 300, 200);
// A crop of 88 x 68 inside it: frame (100, 100, 100, 80).
const QRectF kCrop(106, 106, 88, 68);

struct Recorder : KRTrimAreaDelegate
{
    void trimAreaDidUpdate(KRTrimArea& area) override { crops.append(area.trimmingRect()); }
    QList<QRectF> crops;
};

// A crop frame on a veil at the window's origin, so window and veil coordinates agree.
struct Sheet
{
    explicit Sheet(const QRectF& crop = kCrop)
        : veil(std::make_shared<KRTrimAreaBackView>(QRectF(0, 0, 400, 300)))
        , area(std::make_shared<KRTrimArea>(crop, kMovable))
    {
        veil->addSubview(area);
        area->setDelegate(&recorder);
    }
    // Presses the knob (or the middle of the frame for none) and holds it.
    void press(std::optional<KRTrimKnob> knob) { pressTrimArea(*area, knob); }
    void drag(const QPointF& location, const QPointF& delta = QPointF())
    {
        area->mouseDragged(trimMouseEvent(ViewEvent::Type::MouseDragged, location, delta));
    }

    std::shared_ptr<KRTrimAreaBackView> veil;
    std::shared_ptr<KRTrimArea> area;
    Recorder recorder;
};

}  // namespace

TEST(KRTrimArea, frameLeavesRoomForTheKnobsAroundTheCrop)
{
    Sheet sheet;
    EXPECT_EQ(sheet.area->frame(), QRectF(100, 100, 100, 80));
    EXPECT_EQ(sheet.area->trimmingRect(), kCrop);
    EXPECT_EQ(sheet.area->selectRect(), QRectF(6, 6, 88, 68));
    const QRectF knobs[] = {{0, 0, 12, 12}, {88, 0, 12, 12}, {0, 68, 12, 12}, {88, 68, 12, 12}};
    for (quint64 position = 0; position < 4; ++position)
        EXPECT_EQ(sheet.area->knobRectAtPosition(KRTrimKnob(position)), knobs[position]) << position;
}

TEST(KRTrimArea, pointsAreClampedForKnobsAndForMoves)
{
    const struct
    {
        std::optional<KRTrimKnob> knob;  // none: a move of the frame's origin
        QPointF point;
        QPointF expected;
    } cases[] = {
        // Every knob stops 6 outside the image's top-left corner.
        {KRTrimKnob::topLeft, {0, 0}, {44, 34}},
        {KRTrimKnob::bottomRight, {0, 0}, {44, 34}},
        // Left and top knobs stop 6 inside the far edges, right and bottom knobs 6 outside.
        {KRTrimKnob::topLeft, {900, 900}, {344, 234}},
        {KRTrimKnob::topRight, {900, 900}, {356, 234}},
        {KRTrimKnob::bottomLeft, {900, 900}, {344, 246}},
        {KRTrimKnob::bottomRight, {900, 900}, {356, 246}},
        {KRTrimKnob::topRight, {120, 130}, {120, 130}},
        // A move keeps the whole frame's crop on the image.
        {std::nullopt, {0, 0}, {44, 34}},
        {std::nullopt, {900, 900}, {256, 166}},
        {std::nullopt, {120, 130}, {120, 130}},
    };
    for (const auto& c : cases) {
        Sheet sheet;
        if (c.knob)
            sheet.press(c.knob);
        EXPECT_EQ(sheet.area->limitPointInMovableRect(c.point, c.knob.has_value()), c.expected)
            << (c.knob ? int(*c.knob) : -1) << " " << c.point.x() << "," << c.point.y();
    }
}

TEST(KRTrimArea, eachKnobGivesItsFrameAndCrossingSwitchesToTheMirroredKnob)
{
    const struct
    {
        QRectF crop;
        KRTrimKnob knob;
        QPointF point;  // already clamped
        QRectF expected;
        KRTrimKnob knobAfter;
    } cases[] = {
        {kCrop, KRTrimKnob::topLeft, {80, 90}, {80, 90, 120, 90}, KRTrimKnob::topLeft},
        {kCrop, KRTrimKnob::topRight, {250, 90}, {100, 90, 150, 90}, KRTrimKnob::topRight},
        {kCrop, KRTrimKnob::bottomLeft, {80, 200}, {80, 100, 120, 100}, KRTrimKnob::bottomLeft},
        {kCrop, KRTrimKnob::bottomRight, {250, 200}, {100, 100, 150, 100}, KRTrimKnob::bottomRight},
        // Past the opposite side: the smallest frame at the point, and the mirrored knob.
        {kCrop, KRTrimKnob::topLeft, {250, 120}, {250, 120, 3, 60}, KRTrimKnob::topRight},
        {kCrop, KRTrimKnob::topLeft, {150, 220}, {150, 220, 50, 3}, KRTrimKnob::bottomLeft},
        {kCrop, KRTrimKnob::topLeft, {250, 220}, {250, 220, 3, 3}, KRTrimKnob::bottomRight},
        {kCrop, KRTrimKnob::bottomRight, {60, 60}, {100, 100, 3, 3}, KRTrimKnob::topLeft},
        {kCrop, KRTrimKnob::topRight, {60, 120}, {100, 120, 3, 60}, KRTrimKnob::topLeft},
        {kCrop, KRTrimKnob::bottomLeft, {150, 60}, {150, 100, 50, 3}, KRTrimKnob::topLeft},
        // Below 3 points the sliver stays 3 wide and high.
        {kCrop, KRTrimKnob::bottomRight, {101, 101}, {100, 100, 3, 3}, KRTrimKnob::bottomRight},
        // At an edge of the image the frame keeps 12 (the crop closes).
        {QRectF(306, 106, 38, 68), KRTrimKnob::topLeft, {344, 120}, {344, 120, 12, 60}, KRTrimKnob::topLeft},
        {QRectF(106, 40, 88, 20), KRTrimKnob::bottomLeft, {150, 36}, {150, 34, 50, 12}, KRTrimKnob::bottomLeft},
    };
    for (const auto& c : cases) {
        Sheet sheet(c.crop);
        sheet.press(c.knob);
        EXPECT_EQ(sheet.area->transformedFrameWithPoint(c.point), c.expected) << int(c.knob) << " " << c.point.x();
        EXPECT_EQ(sheet.area->draggingKnobPosition(), c.knobAfter) << int(c.knob) << " " << c.point.x();
    }
}

TEST(KRTrimArea, topLeftKnobDraggedPastTheBottomRightCornerContinuesAsTheBottomRightKnob)
{
    Sheet sheet;
    sheet.press(KRTrimKnob::topLeft);
    sheet.drag({250, 220});
    EXPECT_EQ(sheet.area->frame(), QRectF(250, 220, 3, 3));
    EXPECT_EQ(sheet.area->draggingKnobPosition(), KRTrimKnob::bottomRight);
    sheet.drag({300, 230});
    EXPECT_EQ(sheet.area->frame(), QRectF(250, 220, 50, 10));
    EXPECT_EQ(sheet.recorder.crops.size(), 2);
}

TEST(KRTrimArea, dragsAgainstTheImageEdgesStopThere)
{
    Sheet sheet;
    // A knob pulled far outside the top-left: the crop's corner is the image's.
    sheet.press(KRTrimKnob::topLeft);
    sheet.drag({-100, -100});
    EXPECT_EQ(sheet.area->trimmingRect().topLeft(), kMovable.topLeft());
    sheet.area->mouseUp(trimMouseEvent(ViewEvent::Type::MouseUp, {}));

    // The frame moved far right and down: the crop lies on the right and bottom edges.
    sheet.press(std::nullopt);
    sheet.drag({}, {1000, 1000});
    const QRectF crop = sheet.area->trimmingRect();
    EXPECT_DOUBLE_EQ(crop.right(), kMovable.right());
    EXPECT_DOUBLE_EQ(crop.bottom(), kMovable.bottom());
    EXPECT_EQ(sheet.area->draggingKnobPosition(), std::nullopt);
    EXPECT_EQ(sheet.recorder.crops.last(), crop);
}

TEST(KRTrimArea, cropOfSixPointsOrLessIsEmpty)
{
    const struct
    {
        QSizeF crop;
        bool empty;
    } cases[] = {{{6, 50}, true}, {{50, 6}, true}, {{6.5, 7}, false}, {{88, 68}, false}, {{0, 0}, true}};
    for (const auto& c : cases)
        EXPECT_EQ(KRTrimArea(QRectF(QPointF(100, 100), c.crop), kMovable).isEmpty(), c.empty) << c.crop.width();
}

TEST(KRTrimArea, maskOnlyForTheMaskShapes)
{
    Sheet sheet;
    const struct
    {
        quint64 type;
        bool mask;
    } cases[] = {{1, false}, {2, true}, {10, true}, {11, false}, {0, false}};
    for (const auto& c : cases) {
        sheet.area->setTrimmingType(c.type);
        EXPECT_EQ(!sheet.area->maskImage().isNull(), c.mask) << c.type;
    }
}

TEST(KRTrimArea, veilGreysEverythingButTheCrop)
{
    Sheet sheet;
    sheet.veil->setSelectRect(sheet.area->trimmingRect());
    sheet.area->setHidden(true);
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    sheet.veil->paintInBounds(painter, PaintContext());
    painter.end();
    EXPECT_EQ(image.pixelColor(150, 140), QColor(Qt::black));
    const QColor veiled = image.pixelColor(20, 20);
    EXPECT_NEAR(veiled.redF(), 0.894 * 0.7, 0.01);
    EXPECT_EQ(veiled.red(), veiled.blue());
}
