// Mouse drags through the object operations' machine with synthetic events: the press begins the
// edit, each drag is a step, the release ends it. Moving with grid snapping, turning, the corner
// and scaling resizes, a line's end, frame-photo swaps, leaving the page and the alignment bounds.

#include "CardPageTestSupport.h"
#include "CommandsTestSupport.h"

#include "KRIDCardPage.h"
#include "KRWorkView.h"

#include "KREditOperation.h"
#include "KRShapeObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A test object that counts its releases and may keep its aspect.
class DraggedObject : public PrintableObject
{
public:
    // Tests set this on the object directly. An instance from newInstance starts unlocked and with
    // no releases counted, because neither field is carried over.
    bool aspectLock = false;
    int releases = 0;

    bool isAspectLock() const override { return aspectLock; }
    // Counts first and then passes the event on, so the inherited handling of the release still
    // runs.
    void mouseUp(const ViewEvent& event) override
    {
        ++releases;
        PrintableObject::mouseUp(event);
    }

protected:
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<DraggedObject>(); }
};

// Snaps an origin to the nearest multiple of 50 and answers the frame slot a test sets.
class GridAndSlots : public RecordingOperationDelegate, public KREditOperationDelegate
{
public:
    // Rounds each axis on its own: (537, 512) becomes (550, 500), since 10.74 rounds to 11 steps
    // of 50 and 10.24 to 10.
    QPointF gridAdsordPoint(const KRObject&, const QPointF& point) override
    {
        return QPointF(std::round(point.x() / 50) * 50, std::round(point.y() / 50) * 50);
    }
    // Ignores the point, so a test decides which slot lies under the pointer without having to aim
    // its events.
    std::shared_ptr<KRPhotoFrame> photoFrameOfPoint(const QPointF&) override { return slotUnderPointer; }

    std::shared_ptr<KRPhotoFrame> slotUnderPointer;
};

class ObjectDragTest : public CommandsFixture
{
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        operation().setDelegate(&grid);
        // The same recorder serves both operation objects, so either may ask it for the grid or
        // for a slot.
        KREditOperation::sharedOperation().setDelegate(&grid);
    }
    void TearDown() override
    {
        // The shared operation outlives the test while the grid is a member of this fixture, so
        // the pointer must be cleared before the fixture goes. The grid line flag is shared state
        // as well and would otherwise stay on for later tests.
        KREditOperation::sharedOperation().setDelegate(nullptr);
        KREditDataManager::sharedManager().setIsShowGridLine(false);
        CommandsFixture::TearDown();
    }

    // Returns the concrete type, so tests can reach the release counter and the aspect lock. The
    // view frame is derived from the printing frame at scale 1, so both use the same numbers.
    std::shared_ptr<DraggedObject> dragged(const QRectF& frame, const std::shared_ptr<KRPage>& page)
    {
        auto object = std::make_shared<DraggedObject>();
        object->setPrintingFrame(frame);
        object->resizeWithPreviewScale(1.0);
        page->addObject(object);
        return object;
    }
    // A point of object's superview in window coordinates.
    static QPointF inWindow(const KRObject& object, const QPointF& point)
    {
        // Without a target view the conversion goes to window coordinates, which the synthetic
        // mouse events use. The object must already have a superview.
        return object.superview()->convertPointToView(point, nullptr);
    }
    // A press at from, drags through the points, the release at the last one.
    static void drag(KREditKind kind, ViewNode* target, const QPointF& from, const QList<QPointF>& through)
    {
        // A fatal assertion leaves this helper and not the calling test, so after a refused press
        // the caller's own checks still run.
        ASSERT_TRUE(operation().mouseDraggedEdit(mouse(ViewEvent::Type::MouseDown, from), kind, target));
        QPointF last = from;
        for (const QPointF& point : through) {
            // The last argument is the distance from the previous point, not from the press:
            // offsets of (20, 5) and (37, 12) give steps of (20, 5) and (17, 7).
            operation().continueMouseDraggedEdit(mouse(ViewEvent::Type::MouseDragged, point, point - last));
            last = point;
        }
        operation().endMouseDraggedEdit(mouse(ViewEvent::Type::MouseUp, last));
    }

    GridAndSlots grid;
};

}  // namespace

TEST_F(ObjectDragTest, aPressWithoutMotionLeavesNoStepButReachesTheRelease)
{
    const auto page = openPage();
    const auto object = dragged(QRectF(500, 500, 200, 100), page);
    operation().select(object, false);
    // An empty list sends the release right after the press, at the same point.
    drag(KRObjectOperation::editKindMove, object.get(), inWindow(*object, QPointF(550, 550)), {});
    EXPECT_EQ(object->releases, 1);
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(undo().reservedUndoRecord(), nullptr);
    EXPECT_FALSE(operation().isDragging());
}

TEST_F(ObjectDragTest, movingSnapsAnUprightTargetToTheGridAndTheGroupFollows)
{
    struct Case
    {
        double rotation;
        QPointF expectedOrigin;
    };
    KREditDataManager::sharedManager().setIsShowGridLine(true);
    // The raw move leads to (537, 512), which snaps to (550, 500). At 360.5 degrees the target is
    // half a degree past a full turn and still counts as upright; at 45 degrees it keeps the raw
    // position.
    for (const Case& c : {Case{0, QPointF(550, 500)}, Case{360.5, QPointF(550, 500)}, Case{45, QPointF(537, 512)}}) {
        SCOPED_TRACE(c.rotation);
        const auto page = openPage();
        const auto target = dragged(QRectF(500, 500, 200, 100), page);
        const auto other = dragged(QRectF(900, 900, 100, 100), page);
        target->setFrameRotation(c.rotation);
        operation().select(target, false);
        operation().select(other, true);
        const QPointF start = target->frameOrigin();
        const QPointF press = inWindow(*target, start + QPointF(10, 10));
        // Two drags show that snapping starts from the raw position. After the first, (520, 505)
        // snaps to (500, 500); adding the second step of (17, 7) to that snapped origin would give
        // (517, 507) and snap back to 500, so 550 would not be reached.
        drag(KRObjectOperation::editKindMove, target.get(), press, {press + QPointF(20, 5), press + QPointF(37, 12)});
        EXPECT_NEAR(target->frameOrigin().x(), start.x() - 500 + c.expectedOrigin.x(), 1e-3);
        EXPECT_NEAR(target->frameOrigin().y(), start.y() - 500 + c.expectedOrigin.y(), 1e-3);
        // The second object follows the snapped movement of the target and is not snapped itself:
        // the gap of 400 stays the same, so in the snapped cases it goes from 900 to 950.
        EXPECT_NEAR(other->frameOrigin().x() - target->frameOrigin().x(), 900 - start.x(), 1e-3);
        ASSERT_EQ(undo().undoRecords().size(), 1);
        operation().undoEdit();
        undo().clearRecords();
    }
}

TEST_F(ObjectDragTest, turningFollowsThePointerClockwiseFromUp)
{
    struct Case
    {
        QPointF offset;  // from the centre, window coordinates (y downward)
        double angle;
    };
    const auto page = openPage();
    const auto object = dragged(QRectF(500, 500, 200, 100), page);
    operation().select(object, false);
    // Read once for the four turns, because turning about the centre leaves that point where it
    // is.
    const QPointF centre = object->convertPointToView(object->bounds().center(), nullptr);
    for (const Case& c : {Case{{100, 0}, 90}, Case{{-100, 0}, 270}, Case{{0, -100}, 0}, Case{{0, 100}, 180}}) {
        SCOPED_TRACE(c.angle);
        // The angle comes from the pointer's direction and not from adding to the last one: the
        // object goes from 90 to 270, then to 0 and to 180.
        operation().rotationWithMousePoint(centre + c.offset, object.get());
        EXPECT_NEAR(object->frameRotation(), c.angle, 1e-3);
    }
    const double before = object->frameRotation();
    // On the centre the pointer has no direction, so the 180 degrees of the last case must stay.
    // The finite check also catches a NaN from a division by zero.
    operation().rotationWithMousePoint(object->convertPointToView(object->bounds().center(), nullptr), object.get());
    EXPECT_EQ(object->frameRotation(), before) << "a step on the centre is skipped";
    EXPECT_TRUE(std::isfinite(object->frameRotation()));
}

TEST_F(ObjectDragTest, cornerResizesKeepTheOppositeCorner)
{
    struct Case
    {
        KRDragCorner corner;
        bool aspectLock;
        QPointF move;
        QRectF change;  // origin change, size change
    };
    // In the locked case the box is 100 by 50, so 10 more in height needs 20 more in width. The
    // origin moves by -20 and -10 to (480, 490), and with a size of 120 by 60 the bottom right
    // corner stays at (600, 550).
    const QList<Case> cases{
        {KRDragCorner::topLeft, false, {-10, -10}, {-10, -10, 10, 10}},
        {KRDragCorner::topLeft, true, {-10, -10}, {-20, -10, 20, 10}},
        {KRDragCorner::bottomRight, false, {10, 20}, {0, 0, 10, 20}},
        {KRDragCorner::topRight, false, {10, -10}, {0, -10, 10, 10}},
        {KRDragCorner::bottomLeft, false, {-10, 10}, {-10, 0, 10, 10}},
    };
    const auto page = openPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << quint64(c.corner) << " lock " << c.aspectLock);
        const auto object = dragged(QRectF(500, 500, 100, 50), page);
        object->aspectLock = c.aspectLock;
        // The resize reads the corner from the object, so it has to be set before the change is
        // computed.
        object->setDraggingKnobTypeWithTargetCornerType(c.corner);
        ASSERT_EQ(object->dragCornerType(), c.corner);
        // Returns the change and not the new frame: x and y are added to the origin, width and
        // height to the size.
        const QRectF change = operation().resizeRectWithMovePoint(c.move, *object);
        EXPECT_NEAR(change.x(), c.change.x(), 1e-9);
        EXPECT_NEAR(change.y(), c.change.y(), 1e-9);
        EXPECT_NEAR(change.width(), c.change.width(), 1e-9);
        EXPECT_NEAR(change.height(), c.change.height(), 1e-9);
    }

    // Through the machine: the bottom-right knob of a selected object, one step.
    const auto object = dragged(QRectF(500, 500, 100, 50), page);
    operation().select(object, false);
    // The bottom right corner of the frame, 500 + 100 and 500 + 50. Dragging it by (30, 10) gives
    // 130 by 60 with the origin unchanged.
    const QPointF press = inWindow(*object, QPointF(600, 550));
    drag(KREditKind::editKindResizeBottomRight, object.get(), press, {press + QPointF(30, 10)});
    EXPECT_EQ(object->frame(), QRectF(500, 500, 130, 60));
    EXPECT_EQ(object->dragCornerType(), KRDragCorner::none) << "cleared at the end";
    ASSERT_EQ(undo().undoRecords().size(), 1);
}

TEST_F(ObjectDragTest, scalingStopsOutsideTheStartQuadrant)
{
    const auto page = openPage();
    const auto object = dragged(QRectF(100, 100, 60, 80), page);  // centre (130, 140), half diagonal 50
    const QPointF start(170, 190);                                // lower right
    // The pointer is (60, 80) from the centre, a distance of 100, and 100 over the half diagonal
    // of 50 gives 2. The start point sets the quadrant and not the unit of length.
    EXPECT_DOUBLE_EQ(KRObjectOperation::resizedScaleAtMousePoint(QPointF(190, 140 + 80), start, *object), 2.0);
    // This pointer lies to the upper right of the centre and the next one to the lower left. Both
    // are outside the quadrant of the start, so the scale stays at 1 and the object cannot flip
    // over or collapse.
    EXPECT_DOUBLE_EQ(KRObjectOperation::resizedScaleAtMousePoint(QPointF(190, 120), start, *object), 1.0);
    EXPECT_DOUBLE_EQ(KRObjectOperation::resizedScaleAtMousePoint(QPointF(100, 190), start, *object), 1.0);
    // A start on a line through the centre counts as lower right.
    EXPECT_DOUBLE_EQ(KRObjectOperation::resizedScaleAtMousePoint(QPointF(160, 180), QPointF(130, 190), *object), 1.0);
}

TEST_F(ObjectDragTest, aLineEndDraggedDownTurnsAndLengthens)
{
    const auto page = openPage();
    const auto line = KRShapeObject::initWithPrintingFrame(QRectF(500, 500, 100, 20), KRShapeType::line, 1.0);
    line->resizeWithPreviewScale(1.0);
    ASSERT_TRUE(page->addObject(line));
    ASSERT_TRUE(KRObjectOperation::isLineObject(*line));
    operation().select(line, false);
    const QRectF base = line->objectBaseFrame();
    // The frame is wider than the line itself by this margin. It does not grow with the line, so
    // the expected width adds it after the new length is computed.
    const double margin = line->frame().width() - base.width();
    // Has to come before the resize, as it marks the line's end as the dragged corner on the
    // object.
    operation().beforeDraggingWithType(KREditKind::editKindResizeLineEnd, inWindow(*line, line->frame().topRight()),
                                       line.get());
    ASSERT_EQ(line->dragCornerType(), KRDragCorner::lineEnd);

    // A pull straight down makes a right triangle with the line. For a base width of 100 and a
    // pull of 10, the angle is about 5.71 degrees and the length about 100.5.
    operation().resizeLineWithMovePoint(QPointF(0, 10), *line);
    EXPECT_NEAR(line->frameRotation(), std::atan(10 / base.width()) * 180 / std::numbers::pi, 1e-3);
    EXPECT_NEAR(line->frame().width(), std::hypot(base.width(), 10.0) + margin, 1e-3);
}

TEST_F(ObjectDragTest, leavingThePageAsksAndCancelTakesTheDragBack)
{
    const auto page = openPage();
    const auto object = KRShapeObject::initWithPrintingFrame(QRectF(100, 100, 200, 100), KRShapeType::square, 1.0);
    object->resizeWithPreviewScale(1.0);
    ASSERT_TRUE(page->addObject(object));
    operation().select(object, false);
    const QPointF press = inWindow(*object, QPointF(150, 150));
    // Far enough that no part of the object stays on the page, which is what brings up the
    // question.
    const QPointF away = press + QPointF(-5000, -5000);
    const QRectF before = object->frame();

    presenter->confirmAnswer = false;
    drag(KRObjectOperation::editKindMove, object.get(), press, {away});
    EXPECT_EQ(presenter->requests, QStringList({"confirmProtruding"}));
    EXPECT_EQ(object->frame(), before) << "rolled back";
    EXPECT_FALSE(undo().canUndo());

    // A turn that leaves the page, cancelled, restores the angle.
    object->moveWithPoint(QPointF(5 - before.width(), 5 - before.height()));
    // Only a small corner of the object is left on the page, and that still counts as inside. The
    // following turn can therefore leave the page without any move.
    ASSERT_TRUE(object->inParent());
    const QRectF corner = object->frame();
    const QPointF centre = object->convertPointToView(object->bounds().center(), nullptr);
    // The press is straight above the centre, which is angle 0, and the drag ends almost directly
    // to its left, at about 270.6 degrees. The angle and the frame must both return after the
    // cancel.
    drag(KRObjectOperation::editKindRotation, object.get(), centre + QPointF(0, -100), {centre + QPointF(-100, -1)});
    EXPECT_EQ(presenter->requests.size(), 2);
    EXPECT_EQ(object->frameRotation(), 0.0);
    EXPECT_EQ(object->frame(), corner);

    presenter->confirmAnswer = true;
    drag(KRObjectOperation::editKindMove, object.get(), press, {away});
    EXPECT_EQ(object->superview(), nullptr) << "deleted after the question";
    // The two cancelled drags left nothing behind, so the confirmed deletion is the first step,
    // and one undo brings the object back.
    ASSERT_EQ(undo().undoRecords().size(), 1);
    operation().undoEdit();
    EXPECT_NE(operation().pageObjectWithID(object->objectId()), nullptr);
}

TEST_F(ObjectDragTest, framePhotoDropsSwapOrMoveThePhoto)
{
    const auto page = openPage(3);
    const auto first = slotWith(*page, 1, QRectF(0, 0, 400, 300), freshImage());
    const auto second = slotWith(*page, 2, QRectF(500, 0, 400, 300), freshImage());
    const auto empty = slotWith(*page, 3, QRectF(1000, 0, 400, 300), QString());
    const QString firstPath = first->photoFrameObject()->originalPath();
    const QString secondPath = second->photoFrameObject()->originalPath();
    // One release event serves the three drops, since the delegate answers with the chosen slot
    // wherever the pointer is.
    ViewEvent release = mouse(ViewEvent::Type::MouseUp, QPointF(600, 100));

    // Onto its own slot: nothing, no step.
    operation().select(first->photoFrameObject(), false);
    grid.slotUnderPointer = first;
    operation().replacePhotoWithEvent(release);
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(first->photoFrameObject()->originalPath(), firstPath);

    grid.slotUnderPointer = second;
    operation().replacePhotoWithEvent(release);
    EXPECT_EQ(first->photoFrameObject()->originalPath(), secondPath);
    EXPECT_EQ(second->photoFrameObject()->originalPath(), firstPath);
    // The next drop depends on this: it starts from the second slot without a new selection, so
    // that slot is the one left empty.
    EXPECT_TRUE(second->photoFrameObject()->isSelected()) << "the selection follows the photo";
    EXPECT_EQ(undo().undoRecords().size(), 1);
    EXPECT_EQ(KREditTracker::tracker().photoFrameReplace(), 1u);

    // Onto an empty frame: the photo moves and its slot is left empty.
    grid.slotUnderPointer = empty;
    operation().replacePhotoWithEvent(release);
    EXPECT_TRUE(empty->photoFrameObject()->hasImage());
    EXPECT_FALSE(second->photoFrameObject()->hasImage());
}

TEST_F(ObjectDragTest, alignmentBoundsOfOneObjectAreItsParent)
{
    auto parent = std::make_shared<KREditView>(QRectF(0, 0, 500, 300));
    auto object = std::make_shared<DraggedObject>();
    object->setPrintingFrame(QRectF(10, 10, 50, 50));
    object->resizeWithPreviewScale(1.0);
    parent->addSubview(object);
    const KRObjectBounds none = operation().aliginBaseBounds();
    // With nothing selected the bounds are inverted, minimum above maximum. These are neutral
    // starting values for a search, as the first real edge replaces them, and they must not be
    // used as a rectangle.
    EXPECT_EQ(none.minY, std::numeric_limits<double>::max());
    EXPECT_EQ(none.maxX, -std::numeric_limits<double>::max());
    operation().select(object, false);
    const KRObjectBounds bounds = operation().aliginBaseBounds();
    EXPECT_EQ(QList<double>({bounds.minY, bounds.maxY, bounds.minX, bounds.maxX}), QList<double>({0, 300, 0, 500}));
    // For a single object this is the centre of the parent, half of 500 by 300, and not the
    // object's own centre.
    EXPECT_EQ(operation().selectedObjectsCenter(), QPointF(250, 150));
}

namespace {
// The ID-card designs of the tray tests.
struct CardDesigns : CardPageTest
{
    using CardPageTest::cardDesign;
};
}  // namespace

TEST_F(ObjectDragTest, aMoveReleasedOverAnotherCardMovesTheSelectionThereAsOneStep)
{
    TestUserFolders folders;  // the card settings are read from a suite of the test's own
    auto page = KRPage::create<KRIDCardPage>(QRectF());
    page->makeWithTemplate(CardDesigns::cardDesign(0, 2, {1, 2}));
    page->setDisplayScale(1.0);
    auto entry = KRPageData::initWithTemplateInfo(page->templateInfo());
    entry->setPageView(page);
    // The page is built by hand here, so it also has to be entered in the shared page list and
    // selected as the current page.
    KRPageDataManager::sharedManager().setPageDataList({entry});
    KRPageDataManager::sharedManager().selectTopPage();
    const auto object = std::make_shared<DraggedObject>();
    object->setPrintingFrame(QRectF(10, 20, 100, 100));
    object->resizeWithPreviewScale(1.0);
    // Set before the object is added, so that it starts on the first card. Card numbers begin at 1
    // while the list of work spaces begins at 0, so the second card is at index 1.
    object->setWorkSpaceNumber(1);
    ASSERT_TRUE(page->addObject(object));
    operation().select(object, false);

    const auto secondCard = page->workSpaces().at(1);
    const QPointF press = object->convertPointToView(object->bounds().center(), nullptr);
    const QPointF drop = secondCard->convertPointToView(secondCard->bounds().center(), nullptr);
    // The midpoint comes first, so the object travels in two steps, and the release falls on the
    // centre of the second card.
    drag(KRObjectOperation::editKindMove, object.get(), press, {(press + drop) / 2, drop});
    EXPECT_EQ(object->workSpaceNumber(), 2);
    // The object must hang in the inner work space view of the card and not in the card view
    // itself; a changed number alone would not show that it moved.
    EXPECT_EQ(object->superview(), secondCard->workSpace().get());
    EXPECT_NEAR(object->centerPoint().x(), object->superview()->bounds().center().x(), 1e-6) << "centred on its card";
    ASSERT_EQ(undo().undoRecords().size(), 1) << "the move and the centring are one step";
    operation().undoEdit();
    EXPECT_EQ(object->workSpaceNumber(), 1);
}
