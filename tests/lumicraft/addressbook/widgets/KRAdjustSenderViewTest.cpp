/*
 * Exercises the sender adjustment editor: how it lays out the block, its boxes and the background,
 * how mouse, arrow keys and stepper change a box, and how an arrangement survives saving and
 * reopening. Each test builds a template with design(), passes it with sender data to editorFor(),
 * and then inspects or drives the editor. Two coordinate systems run through the checks: printing
 * frames in print units and view frames in points, where a point times printScale() gives print
 * units. Mouse events go to the host widget, while key moves, resets and font changes are called
 * on the editor itself.
 */
#include "KRAdjustAreaView.h"
#include "KRColorPalette.h"
#include "KRImageView.h"
#include "KRKeyType.h"
#include "KRNumberField.h"
#include "KRNumberStepper.h"
#include "KRObjectContextStandIn.h"
#include "SenderEditorFixture.h"
#include "ViewRenderer.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QTemporaryDir>

using namespace SenderEditorFixture;

namespace {

class KRAdjustSenderViewTest : public ::testing::Test
{
protected:
    // The context is in place before the test body builds designs and editors, and is removed only
    // after those locals are destroyed.
    void SetUp() override { KRObjectContext::install(std::make_shared<KRObjectContextStandIn>()); }
    void TearDown() override { KRObjectContext::install(nullptr); }

    std::shared_ptr<KRTemplateInfo> design(bool vertical = true, bool withBackground = false)
    {
        // The design gets the fixture's temporary folder, so a test can replace the background
        // picture there before an editor is made.
        return AddressSideFixture::addressSideDesign(QStringLiteral("PAV"), vertical, folder.path(), withBackground);
    }
    std::unique_ptr<KRAdjustSenderViewController> editorFor(const std::shared_ptr<KRTemplateInfo>& shown,
                                                            const KRSenderDataInfo& info = sender())
    {
        auto editor = std::make_unique<KRAdjustSenderViewController>(shown);
        // The data and font are supplied straight after construction, so a test receives an editor
        // that is already filled.
        editor->updateWithSenderData(info, font());
        return editor;
    }

    QTemporaryDir folder;
};

void expectNear(const QRectF& actual, const QRectF& expected, double tolerance, const char* what)
{
    // Four separate checks, so a failure shows which part of the rectangle is off; the label tells
    // which comparison it was.
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << what;
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << what;
    EXPECT_NEAR(actual.width(), expected.width(), tolerance) << what;
    EXPECT_NEAR(actual.height(), expected.height(), tolerance) << what;
}

}  // namespace

TEST_F(KRAdjustSenderViewTest, blockFillsTheAreaHeightForVerticalTextAndItsWidthForHorizontalText)
{
    for (bool vertical : {true, false}) {
        auto editor = editorFor(design(vertical));
        const QSizeF area = editor->adjustHostView()->size();
        // An empty area would make the scale zero and the comparisons below meaningless.
        ASSERT_FALSE(area.isEmpty());
        const QRectF space = editor->workSpace()->frame();
        // The block is 450 x 600 print units.
        const double scale = vertical ? area.height() / 600.0 : area.width() / 450.0;
        // The governing side must match the area exactly, and the other follows from the fixed 450
        // to 600 ratio. With vertical text in an area 300 high the scale is 0.5, giving a block of
        // 225 x 300 that is centred in the area.
        EXPECT_DOUBLE_EQ(vertical ? space.height() : space.width(), vertical ? area.height() : area.width());
        EXPECT_NEAR(space.width(), 450.0 * scale, 1e-9);
        EXPECT_NEAR(space.height(), 600.0 * scale, 1e-9);
        EXPECT_NEAR(space.center().x(), area.width() / 2.0, 1e-9);
        EXPECT_NEAR(space.center().y(), area.height() / 2.0, 1e-9);

        const auto address1 = item(*editor, QStringLiteral("Address1"));
        ASSERT_TRUE(address1) << vertical;
        // The printing frame stays in template units whatever the size of the area; only the view
        // frame checked next is scaled, position and size alike.
        expectNear(address1->printingFrame(), address1Box(vertical), 1e-9, "template box");
        expectNear(address1->frame(), QRectF(address1Box(vertical).topLeft() * scale, address1Box(vertical).size() * scale),
                   1e-9, "at the editor's scale");
        EXPECT_EQ(address1->delegate(), editor.get());
        // The postcode digits lie below the boxes.
        ASSERT_FALSE(editor->workSpace()->subviews().empty());
        EXPECT_NE(dynamic_cast<KRImageView*>(editor->workSpace()->subviews().front().get()), nullptr);
    }
}

TEST_F(KRAdjustSenderViewTest, backgroundIsThePieceOfTheDesignBehindTheBlock)
{
    auto plain = editorFor(design(true, false));
    EXPECT_FALSE(plain->backgroundImageView());
    EXPECT_EQ(plain->workSpace()->backgroundColor(), KRColorPalette::colorWithName(QStringLiteral("G1")));

    // The block lies in the lower half of the paper; the background's halves differ.
    auto shown = design(true, true);
    // With 419 rows the split is at row 209: rows 0 to 208 stay blue and rows 209 to 418 turn red.
    QImage halves(283, 419, QImage::Format_RGB32);
    halves.fill(Qt::blue);
    for (int y = halves.height() / 2; y < halves.height(); ++y)
        for (int x = 0; x < halves.width(); ++x)
            halves.setPixel(x, y, qRgb(255, 0, 0));
    // This must happen before editorFor(), so that the editor finds the two-coloured picture under
    // the background's name.
    ASSERT_TRUE(halves.save(folder.filePath(AddressSideFixture::backgroundName)));
    auto editor = editorFor(shown);
    const auto& background = editor->backgroundImageView();
    ASSERT_TRUE(background);
    EXPECT_EQ(background->frame(), editor->workSpace()->frame());
    // The fill colour has to be absent here, not merely different, whereas the plain design above
    // uses the palette's G1.
    EXPECT_FALSE(editor->workSpace()->backgroundColor().has_value());
    const QImage crop = background->image();
    // 450 x 600 print units at 419 pixels per 2098 units.
    EXPECT_EQ(crop.size(), QSize(90, 120));
    // The probes lie near two opposite corners and in the middle of the 90 x 120 crop. That size
    // comes from 450 * 419 / 2098 = 89.9 and 600 * 419 / 2098 = 119.8, rounded. A blue probe would
    // mean the crop was taken too high on the paper.
    for (const QPoint& probe : {QPoint(2, 2), QPoint(45, 60), QPoint(87, 117)})
        EXPECT_EQ(crop.pixel(probe), qRgb(255, 0, 0)) << probe.x() << "," << probe.y();
}

TEST_F(KRAdjustSenderViewTest, pressSelectsDragMovesByTheMouseAndAPressBesideTheBoxesDeselects)
{
    auto editor = editorFor(design());
    ViewHostWidget* host = editor->adjustHostView();
    KRNumberStepper* stepper = editor->fontStepper();
    EXPECT_FALSE(stepper->isEnabled());
    EXPECT_TRUE(stepper->valueText()->text().isEmpty());

    const auto address1 = item(*editor, QStringLiteral("Address1"));
    // The origin is in the block's coordinates and the start point in the host's, so the checks
    // below compare only distances moved.
    const QPointF origin = address1->frameOrigin();
    const QPointF start = centreInHost(*address1);
    // The pixels along the box's top edge, before and after it is selected.
    const auto topEdge = [&] {
        const QImage area = ViewRenderer::renderImage(*editor->adjustView(), PaintContext(), Qt::white);
        // Takes a strip one point high along the box's top; toAlignedRect() rounds outwards, so
        // partly covered pixels are included.
        const QRect edge = address1->convertRectToView(QRectF(0, 0, address1->frameSize().width(), 1), nullptr).toAlignedRect();
        return area.copy(edge);
    };
    // Both strips are taken before the box moves, since the strip follows the box and a move would
    // change its pixels for another reason.
    const QImage unselected = topEdge();
    mouse(host, QEvent::MouseButtonPress, start);
    EXPECT_NE(topEdge(), unselected) << "the selection frame";
    EXPECT_TRUE(address1->isSelected());
    EXPECT_EQ(editor->selectedItem(), address1);
    EXPECT_TRUE(stepper->isEnabled());
    EXPECT_EQ(stepper->value(), address1->fontSize());
    mouse(host, QEvent::MouseMove, start + QPointF(6, 3));
    // Movement is measured from the press point, not added up per event: after offsets of (6, 3)
    // and (12, 7) the box stands at (12, 7), not (18, 10).
    mouse(host, QEvent::MouseMove, start + QPointF(12, 7));
    EXPECT_NEAR(address1->frameOrigin().x(), origin.x() + 12, 1e-4);
    EXPECT_NEAR(address1->frameOrigin().y(), origin.y() + 7, 1e-4);
    mouse(host, QEvent::MouseButtonRelease, start + QPointF(12, 7));
    // The printing frame must have followed the drag, or the saved position would differ from the
    // one on screen.
    EXPECT_NEAR(address1->printingFrame().x(), address1->frameOrigin().x() * address1->printScale(), 1e-9);

    // Another box takes the selection; while editing is held back it does not move.
    editor->setIsProhibitedEdit(true);
    const auto name = item(*editor, QStringLiteral("FamilyName"));
    ASSERT_TRUE(name);
    const QPointF nameOrigin = name->frameOrigin();
    drag(host, centreInHost(*name), {QPointF(20, 20)});
    EXPECT_TRUE(name->isSelected());
    EXPECT_FALSE(address1->isSelected());
    EXPECT_EQ(name->frameOrigin(), nameOrigin);
    editor->setIsProhibitedEdit(false);

    // The stepper sizes the selected box; the same size changes nothing.
    const QRectF before = name->frame();
    stepper->setValue(name->fontSize());
    EXPECT_EQ(name->frame(), before);
    stepper->setValue(name->fontSize() + 4);
    // Compared with the stepper's own value and not with the requested size, so the check also
    // holds if the stepper limits its range.
    EXPECT_EQ(name->fontSize(), stepper->value());
    EXPECT_NE(name->frame().size(), before.size());

    // The point (2, 2) is by the host's top left corner. A design that put a box there would have
    // this press select it instead of clearing the selection.
    mouse(host, QEvent::MouseButtonPress, QPointF(2, 2));
    mouse(host, QEvent::MouseButtonRelease, QPointF(2, 2));
    EXPECT_FALSE(editor->selectedItem());
    EXPECT_FALSE(name->isSelected());
    EXPECT_FALSE(stepper->isEnabled());
    EXPECT_TRUE(stepper->valueText()->text().isEmpty());
    const QRectF unchanged = name->frame();
    // Setting the value in code gets past the disabled control, so this shows that the editor
    // itself ignores a size or a key when no box is selected.
    stepper->setValue(30);
    editor->moveItemWithEventType(KRKeyTypeRight);
    EXPECT_EQ(name->frame(), unchanged) << "nothing is selected";
}

TEST_F(KRAdjustSenderViewTest, dragFarOutStopsTheTurnedCentreOnTheEdgeAndBackMovesFreely)
{
    // The horizontal line turned to run down the block's left edge.
    auto shown = design(false);
    turnAddress1(*shown, 90);
    KRSenderDataInfo onlyAddress;
    onlyAddress.setAddress1(sender().address1());
    auto editor = editorFor(shown, onlyAddress);
    ViewHostWidget* host = editor->adjustHostView();
    const auto address1 = item(*editor, QStringLiteral("Address1"));
    // Everything below relies on the turn: the limit applies to the centre of the rotated box, and
    // an upright box would not test that.
    ASSERT_EQ(address1->frameRotation(), 90.0);
    const QSizeF space = editor->workSpace()->frameSize();
    const QPointF origin = address1->frameOrigin();
    const QPointF start = centreInHost(*address1);

    mouse(host, QEvent::MouseButtonPress, start);
    // The centre stops at the block's corner, so part of the box may still hang over the edge.
    // Limiting the frame's origin instead would give other numbers.
    mouse(host, QEvent::MouseMove, start + QPointF(5000, 5000));
    EXPECT_NEAR(address1->centerPoint().x(), space.width(), 1e-3);
    EXPECT_NEAR(address1->centerPoint().y(), space.height(), 1e-3);
    mouse(host, QEvent::MouseMove, start - QPointF(5000, 5000));
    EXPECT_NEAR(address1->centerPoint().x(), 0.0, 1e-3);
    EXPECT_NEAR(address1->centerPoint().y(), 0.0, 1e-3);
    // Both earlier moves hit a limit, yet the box ends exactly (-4, 9) from where it began. Adding
    // each step to the limited position would leave it elsewhere.
    mouse(host, QEvent::MouseMove, start + QPointF(-4, 9));
    mouse(host, QEvent::MouseButtonRelease, start + QPointF(-4, 9));
    EXPECT_NEAR(address1->frameOrigin().x(), origin.x() - 4, 1e-4);
    EXPECT_NEAR(address1->frameOrigin().y(), origin.y() + 9, 1e-4);

    // The arrow keys stop at the edge as well.
    const QPointF centre = address1->centerPoint();
    // A press moves the box one point, so as many presses as the block is high reach the bottom
    // from anywhere inside. From a centre at 150 in a block 300 high, 150 presses get there and
    // the rest must have no effect.
    for (int press = 0; press < int(space.height()); ++press)
        editor->moveItemWithEventType(KRKeyTypeDown);
    EXPECT_NEAR(address1->centerPoint().y(), space.height(), 1e-3);
    EXPECT_NEAR(address1->centerPoint().x(), centre.x(), 1e-3);
}

TEST_F(KRAdjustSenderViewTest, savedArrangementRebuildsEveryBoxInItsPlaceAtEveryAngle)
{
    // A box whose turned centre stays inside the block at every angle.
    const QRectF box(200, 300, 200, 60);
    // The angles cover no turn, a negative one, a right angle, an obtuse one and one past 180
    // degrees.
    for (double angle : {0.0, -30.0, 90.0, 135.0, 200.0}) {
        auto shown = design();
        turnAddress1(*shown, angle, box);
        auto editor = editorFor(shown);
        // Saving without any edit must return the unturned template box, so that the rotation does
        // not leak into the stored position.
        expectNear(savedFrame(editor->senderAdjustData(), QStringLiteral("Address1")), box, 1e-3,
                   "the built box is saved as the template gave it");

        const auto address1 = item(*editor, QStringLiteral("Address1"));
        // Arrow keys act on the selected box, so it is selected first, here by a direct call in
        // place of a mouse press.
        editor->adjustItemDidClic(*address1);
        for (unsigned type : {KRKeyTypeRight, KRKeyTypeRight, KRKeyTypeDown, KRKeyTypeLeft, KRKeyTypeDown})
            editor->moveItemWithEventType(type);
        const QRectF moved = address1->frame();
        const double points = address1->printScale();
        // Two steps right, one left and two down make (1, 2) points net. With a printScale() of 2
        // the saved box would go from (200, 300) to (202, 304).
        expectNear(savedFrame(editor->senderAdjustData(), QStringLiteral("Address1")), box.translated(points, 2 * points), 1e-3,
                   "moved by one point per press");

        KRSenderDataInfo stored = sender();
        const auto block = shown->editedPaperSize()->sender();
        // The arrangement is filed under text layout, function, template and postcode layout.
        // These values come from the same design that is reopened next, so the new editor can find
        // it.
        stored.setAdjustData(int(block->textLayout()), int(shown->function()), *shown->templateId(), editor->senderAdjustData(),
                             int(block->postCodeLayout()));
        auto reopened = editorFor(shown, stored);
        // Differing counts would mean that boxes were lost or doubled on reopening.
        ASSERT_EQ(reopened->items().size(), editor->items().size()) << angle;
        const auto again = item(*reopened, QStringLiteral("Address1"));
        EXPECT_EQ(again->frameRotation(), angle);
        expectNear(again->frame(), moved, 1e-3, "reopened in the same place");
        EXPECT_EQ(again->fontSize(), address1->fontSize());
    }
}

TEST_F(KRAdjustSenderViewTest, colourKeepsEveryBoxWhileResetRestoresTheDefaultArrangement)
{
    auto editor = editorFor(design());
    const auto address1 = item(*editor, QStringLiteral("Address1"));
    editor->adjustItemDidClic(*address1);
    // Moving and resizing first makes the arrangement differ from the default; otherwise a colour
    // change that rebuilt the default boxes would go unnoticed.
    editor->moveItemWithEventType(KRKeyTypeLeft);
    editor->stepperChangeValue(address1->fontSize() + 2);
    const QList<std::shared_ptr<KRSenderAdjustItem>> boxes = editor->items();
    QList<QRectF> frames;
    for (const auto& box : boxes)
        frames.append(box->frame());

    KRFontDataInfo red = font();
    red.setColor(KRColor{1.0, 0.0, 0.0, 1.0});
    editor->updateWithFontInfo(red);
    // The lists hold shared pointers, so this demands the very same box objects, not equal copies.
    // It also makes sure that the index below fits the recorded frames.
    ASSERT_EQ(editor->items(), boxes);
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i]->frame(), frames[i]) << boxes[i]->senderIdentifier().toStdString();
        EXPECT_EQ(boxes[i]->fontInfo().color(), red.color());
    }
    EXPECT_NE(dynamic_cast<KRImageView*>(editor->workSpace()->subviews().front().get()), nullptr) << "postcode again";

    editor->adjustResetDidClick();
    // The box is looked up again instead of using the earlier pointer, so the check holds whether
    // a reset moves the existing boxes or builds new ones.
    expectNear(item(*editor, QStringLiteral("Address1"))->printingFrame(), address1Box(true), 1e-9, "default box");
    EXPECT_FALSE(editor->selectedItem());
}
