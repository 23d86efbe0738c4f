#include "KRObject.h"

#include "KRObjectContextStandIn.h"
#include "KRObjectServices.h"
#include "KRObjectServicesStandIn.h"
#include "TestObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The default tolerance absorbs the rounding of turned and scaled coordinates.
void expectRectNear(const QRectF& actual, const QRectF& expected, double tolerance = 1e-3)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << "y";
    EXPECT_NEAR(actual.width(), expected.width(), tolerance) << "width";
    EXPECT_NEAR(actual.height(), expected.height(), tolerance) << "height";
}

// A fresh session context and object services for each test.
class KRObjectGeometry : public testing::Test
{
protected:
    void SetUp() override
    {
        KRObjectContext::install(context);
        KRObjectServices::install(services);
    }
    void TearDown() override
    {
        KRObjectServices::install(nullptr);
        KRObjectContext::install(nullptr);
    }

    // An object at scale 1 in a 100 x 100 view.
    std::shared_ptr<TestObject> placedObject(const QRectF& frame, double rotation = 0.0)
    {
        auto object = std::make_shared<TestObject>();
        object->setPrintingFrame(frame);
        // At scale 1 the frame and the printing frame hold the same numbers, which lets tests
        // compare them directly.
        object->resizeWithPreviewScale(1.0);
        object->setFrameRotation(rotation, false);
        parent->addSubview(object);
        return object;
    }

    std::shared_ptr<KRObjectContextStandIn> context = std::make_shared<KRObjectContextStandIn>();
    std::shared_ptr<KRObjectServicesStandIn> services = std::make_shared<KRObjectServicesStandIn>();
    std::shared_ptr<ViewNode> parent = std::make_shared<ViewNode>(QRectF(0, 0, 100, 100));
};

}  // namespace

// A turn goes strictly past the present angle: 45 by 90 gives 90, but 90 gives 180. Results wrap
// into one circle, so 315 gives 0 and a step of -90 from 0 gives 270. A step of 0 leaves the angle
// alone.
TEST_F(KRObjectGeometry, stepTurnsGoToTheNextMultipleOfTheStep)
{
    struct Case
    {
        double angle;
        double step;
        double expected;
    };
    const Case cases[] = {
        {45, 90, 90}, {90, 90, 180}, {315, 90, 0},   {89.9, 90, 90}, {0, 90, 90},
        {45, -90, 0}, {0, -90, 270}, {180, -90, 90}, {30, 45, 45},   {45, 0, 45},
    };
    for (const Case& c : cases) {
        TestObject object;
        object.setFrameRotation(c.angle, false);
        EXPECT_EQ(object.rotateAngleWithDegree(c.step), c.expected) << c.angle << " by " << c.step;
    }
    auto object = placedObject(QRectF(10, 20, 40, 20), 45);
    // The turn is about the centre, so the centre has to stay put while the frame's origin moves.
    const QPointF center = object->centerPoint();
    object->rotateWithDegree(90);
    EXPECT_EQ(object->frameRotation(), 90);
    EXPECT_NEAR(object->centerPoint().x(), center.x(), 1e-4);
    EXPECT_NEAR(object->centerPoint().y(), center.y(), 1e-4);
    expectRectNear(object->printingFrame(), object->frame());
    EXPECT_TRUE(context->isEdited);
}

// The parent is inset by 3 points, from 0..100 to 3..97, and any overlap with that area is enough.
// A frame ending at 2.5 fails, while one reaching from -10 to 5 passes. Testing corners alone
// would miss the bar that crosses the parent with no corner inside.
TEST_F(KRObjectGeometry, frameCheckAcceptsAnyOverlapWithTheInsetParent)
{
    struct Case
    {
        const char* name;
        QRectF frame;
        double rotation;
        bool expected;
    };
    // In the turned cases the frame swings about its origin (110, 10): 90 degrees brings it to x
    // 90..110, over the parent, and -90 to x 110..130, clear of it.
    const Case cases[] = {
        {"inside", {10, 10, 20, 20}, 0, true},
        {"only in the 3-point margin", {0.5, 0.5, 2, 2}, 0, false},
        {"straddling the inset edge", {-10, 40, 15, 10}, 0, true},
        {"wholly outside", {200, 200, 10, 10}, 0, false},
        {"parent inside the frame", {-50, -50, 300, 300}, 0, true},
        {"bar across, no corner inside", {-50, 45, 200, 10}, 0, true},
        {"turned onto the parent", {110, 10, 20, 20}, 90, true},
        {"turned away from the parent", {110, 10, 20, 20}, -90, false},
    };
    auto object = placedObject(QRectF(0, 0, 10, 10));
    for (const Case& c : cases)
        EXPECT_EQ(object->willChangeFrame(c.frame, c.rotation), c.expected) << c.name;

    auto editParent = std::make_shared<KREditView>();
    editParent->setPrintingFrame(QRectF(50, 50, 1000, 1000));
    auto printed = std::make_shared<TestObject>();
    editParent->addSubview(printed);
    EXPECT_EQ(printed->parentPrintFrame(), QRectF(50, 50, 1000, 1000));
    EXPECT_FALSE(printed->willChangePrintFrame(QRectF(0, 0, 10, 10), 0));  // within 14 print units
    // The frame reaches to 25, past the margin of 14. It is measured from the parent's own corner;
    // measured on the page, where the parent starts at 50, it would lie outside.
    EXPECT_TRUE(printed->willChangePrintFrame(QRectF(5, 5, 20, 20), 0));

    auto loose = std::make_shared<TestObject>();
    context->printingFrame = QRectF(0, 0, 2000, 3000);
    // With no parent view, the page's printing frame from the context takes its place.
    EXPECT_EQ(loose->parentPrintFrame(), QRectF(0, 0, 2000, 3000));
}

// The frame overlaps the parent, so the refusal comes from the disc answer. The service must be
// asked once, with the frame and angle as proposed.
TEST_F(KRObjectGeometry, discLabelsAlsoAskWhetherTheFrameLiesOnTheDisc)
{
    context->mode = KREditMode::discLabel;
    services->setRectInDiscAnswer(false);
    auto object = placedObject(QRectF(0, 0, 10, 10));
    EXPECT_FALSE(object->willChangeFrame(QRectF(10, 10, 20, 20), 30));
    ASSERT_EQ(services->discQueries().size(), 1u);
    EXPECT_EQ(services->discQueries()[0].first, QRectF(10, 10, 20, 20));
    EXPECT_EQ(services->discQueries()[0].second, 30);

    // A frame photo lies in its slot; the disc is asked in page coordinates.
    auto slot = std::make_shared<KREditView>(QRectF(30, 40, 50, 50));
    slot->setPrintingFrame(QRectF(300, 400, 500, 500));
    auto photo = std::make_shared<TestObject>();
    photo->kind = KRObjectClass::PhotoFrame;
    photo->setPreviewScale(0.1);
    slot->addSubview(photo);
    services->setRectInDiscAnswer(true);
    EXPECT_TRUE(photo->willChangeFrame(QRectF(10, 10, 20, 20), 0));
    // The slot's origin is added: (30, 40) + (10, 10) = (40, 50), with the size unchanged.
    EXPECT_EQ(services->discQueries()[1].first, QRectF(40, 50, 20, 20));
    photo->willChangePrintFrame(QRectF(100, 100, 200, 200), 0);
    // The print frame is first scaled by 0.1 to (10, 10, 20, 20), then shifted by the slot, so the
    // disc gets the same rectangle for both kinds of question.
    expectRectNear(services->discQueries()[2].first, QRectF(40, 50, 20, 20));
}

// The flag decides whether the parent check applies. With it, a turn that ends off the parent is
// rolled back in angle, frame and printing frame; without it, the same position is accepted.
TEST_F(KRObjectGeometry, limitedTurnThatLeavesTheParentIsUndoneButStillMarksEdited)
{
    auto object = placedObject(QRectF(90, 40, 60, 4));  // reaches into the parent by 7 points
    object->rotateWithDiff(90, true);                   // would stand at x 118..122
    EXPECT_EQ(object->frameRotation(), 0);
    expectRectNear(object->frame(), QRectF(90, 40, 60, 4));
    expectRectNear(object->printingFrame(), QRectF(90, 40, 60, 4));
    EXPECT_TRUE(context->isEdited);

    // Turned about its centre, the bar again stands at x 118..122, but this turn is not limited.
    // The angle 0 - 90 is stored as 270.
    object->rotateWithDiff(-90, false);
    EXPECT_EQ(object->frameRotation(), 270);
    // NaN has to be ignored, since adding it would destroy the stored angle.
    object->rotateWithDiff(std::nan(""), false);
    EXPECT_EQ(object->frameRotation(), 270);
}

// The detail rectangle is the bounding box of the turned object in print units, so a typed
// position refers to the edge the user sees and not to the stored origin.
TEST_F(KRObjectGeometry, detailRectAndDetailChanges)
{
    auto editParent = std::make_shared<KREditView>();
    editParent->setPrintingFrame(QRectF(0, 0, 4000, 4000));
    editParent->resizeWithPreviewScale(0.25);
    auto object = std::make_shared<TestObject>();
    // Far above the sizes used here, so that a size limit does not interfere.
    object->maximumPrintSize = QSizeF(10000, 10000);
    object->aspectLock = true;
    editParent->addSubview(object);
    object->setPreviewScale(0.25);
    object->setPrintingFrame(QRectF(100, 100, 400, 200), 0.0);
    expectRectNear(object->detailRect(), QRectF(100, 100, 400, 200));  // up to single-precision turns
    EXPECT_EQ(object->frame(), QRectF(25, 25, 100, 50));

    // The ratio is 200 / 400, so width 500 gives height 250; at scale 0.25 the frame becomes 125 x
    // 62.5.
    object->changeDetailWithType(KRDetailType::width, 500);  // the locked height follows by the view's ratio
    expectRectNear(object->printingFrame(), QRectF(100, 100, 500, 250));
    expectRectNear(object->frame(), QRectF(25, 25, 125, 62.5));

    object->setFrameRotation(90, false);
    // Turned by 90 degrees about its origin, the object extends to the left by its height of 250,
    // so the left edge is at -150. The width and height shown remain those of the unturned object.
    expectRectNear(object->detailRect(), QRectF(100 - 250, 100, 500, 250));
    // The edge goes from -150 to 50, so the object moves by 200 and does not place its origin at
    // 50.
    object->changeDetailWithType(KRDetailType::x, 50);  // the turned left edge lands on 50
    expectRectNear(object->detailRect(), QRectF(50, 100, 500, 250));
    object->changeDetailWithType(KRDetailType::y, 60);
    expectRectNear(object->detailRect(), QRectF(50, 60, 500, 250));
    object->changeDetailWithType(KRDetailType::angle, 180);
    EXPECT_EQ(object->frameRotation(), 180);

    // A locked object of no width has no ratio: its height stays, nothing infinite is stored.
    auto flat = std::make_shared<TestObject>();
    flat->maximumPrintSize = QSizeF(10000, 10000);
    flat->aspectLock = true;
    editParent->addSubview(flat);
    flat->setPreviewScale(0.25);
    flat->setPrintingFrame(QRectF(100, 100, 0, 0), 0.0);
    flat->changeDetailWithType(KRDetailType::width, 50);
    EXPECT_EQ(flat->printingFrame(), QRectF(100, 100, 50, 0));
}

// The rectangle holds amounts to add, not a new frame. A result off the parent or not finite is
// dropped and the old frame stays.
TEST_F(KRObjectGeometry, resizeRefusedOffTheParentOrNotFiniteKeepsTheFrame)
{
    auto editParent = std::make_shared<KREditView>();
    editParent->setPrintingFrame(QRectF(0, 0, 1000, 1000));
    auto object = std::make_shared<TestObject>();
    object->maximumPrintSize = QSizeF(10000, 10000);
    editParent->addSubview(object);
    object->setPreviewScale(0.1);
    object->setPrintingFrame(QRectF(100, 100, 100, 100), 0.0);
    // Cleared after the setup, so the flag seen below comes from the refused resize.
    context->isEdited = false;

    object->resizeWithChangeAmountRect(QRectF(5000, 0, 0, 0));
    EXPECT_EQ(object->printingFrame(), QRectF(100, 100, 100, 100));
    EXPECT_TRUE(context->isEdited);
    object->resizeWithChangeAmountRect(QRectF(0, 0, std::nan(""), 0));
    EXPECT_EQ(object->printingFrame(), QRectF(100, 100, 100, 100));
    object->moveWithPoint(QPointF(std::nan(""), 3));
    EXPECT_EQ(object->frame(), QRectF(10, 10, 10, 10));

    // Added part by part: x 100 - 50 = 50, width 100 + 20 = 120, height 100 + 30 = 130. The frame
    // follows at scale 0.1.
    object->resizeWithChangeAmountRect(QRectF(-50, 0, 20, 30));
    EXPECT_EQ(object->printingFrame(), QRectF(50, 100, 120, 130));
    expectRectNear(object->frame(), QRectF(5, 10, 12, 13));
}

// The user grabs a corner of the bounding box, but a resize works on the object's own corners.
// Unturned, the two agree; once the object is turned, the chosen box corner has to be mapped to
// the object's corner lying there.
TEST_F(KRObjectGeometry, draggedCornerIsTheObjectsCornerNearestTheBoundingBoxCorner)
{
    auto object = placedObject(QRectF(50, 50, 30, 10));
    expectRectNear(object->outerRect(), object->frame());
    for (quint64 corner = 1; corner <= 4; ++corner) {
        object->setDraggingKnobTypeWithTargetCornerType(KRDragCorner(corner));
        EXPECT_EQ(object->dragCornerType(), KRDragCorner(corner));
    }
    object->setFrameRotation(90, false);
    // Corners are numbered 1 (minX, minY), 2 (maxX, minY), 3 (minX, maxY) and 4 (maxX, maxY). At
    // 90 degrees the bottom left corner swings to the box's minimum, so entry 1 is 3.
    const quint64 turned[] = {3, 1, 4, 2};  // box corner 1 (minX, minY) is the turned corner 3, ...
    for (quint64 corner = 1; corner <= 4; ++corner) {
        object->setDraggingKnobTypeWithTargetCornerType(KRDragCorner(corner));
        EXPECT_EQ(object->dragCornerType(), KRDragCorner(turned[corner - 1])) << "box corner " << corner;
    }
    // A line has two ends instead of four corners. Turned by 180 degrees its end lies at the top
    // left and its start at the bottom right.
    object->line = true;
    object->setFrameRotation(180, false);
    object->setDraggingKnobTypeWithTargetCornerType(KRDragCorner::topLeft);
    EXPECT_EQ(object->dragCornerType(), KRDragCorner::lineEnd);
    object->setDraggingKnobTypeWithTargetCornerType(KRDragCorner::bottomRight);
    EXPECT_EQ(object->dragCornerType(), KRDragCorner::lineStart);
    object->clearDraggingKnobType();
    EXPECT_EQ(object->dragCornerType(), KRDragCorner::none);
}

// Saved centres are measured from the middle of the page. On 2098 x 2976 that is (1049, 1488), and
// taking off half of 200 x 100 gives the origin (949, 1438).
TEST_F(KRObjectGeometry, savedCentreAndAngleRoundTripForBothPageVersions)
{
    context->converter = KRCoordinateConverter(QSizeF(2098, 2976));
    TestObject probe;
    EXPECT_EQ(probe.initPrintingFrameWithCenter(QPointF(0, 0), QSizeF(200, 100), 30), QRectF(949, 1438, 200, 100));
    context->createdByVer3OrLater = false;
    expectRectNear(probe.initPrintingFrameWithCenter(QPointF(0, 0), QSizeF(200, 100), -90), QRectF(1049, 1538, 200, 100), 1e-6);

    // Version 3: turned about the centre, which is what is saved again.
    context->createdByVer3OrLater = true;
    auto object = std::make_shared<TestObject>();
    object->setPrintingFrame(object->initPrintingFrameWithCenter(QPointF(120, -40), QSizeF(200, 100), 30));
    object->resizeWithPreviewScale(0.5);
    // Restoring the angle of a version 3 page is part of loading and must not mark the session
    // edited, unlike the older format below.
    object->initFrameRotation(30);
    EXPECT_EQ(object->frameRotation(), 30);
    EXPECT_FALSE(context->isEdited);
    const QPointF saved = object->saveCenter();
    EXPECT_NEAR(saved.x(), 120, 1e-3);
    EXPECT_NEAR(saved.y(), -40, 1e-3);

    // An object not yet shown (scale 0) saves its centre from the printing frame, finite.
    auto hidden = std::make_shared<TestObject>();
    hidden->setPrintingFrame(QRectF(949, 1438, 200, 100));
    const QPointF hiddenCentre = hidden->saveCenter();
    EXPECT_NEAR(hiddenCentre.x(), 0, 1e-9);
    EXPECT_NEAR(hiddenCentre.y(), 0, 1e-9);

    // Older pages: the negated angle about the origin, which marks the session edited.
    context->createdByVer3OrLater = false;
    auto old = std::make_shared<TestObject>();
    old->setPrintingFrame(QRectF(100, 100, 40, 20));
    old->resizeWithPreviewScale(1.0);
    old->initFrameRotation(30);
    EXPECT_EQ(old->frameRotation(), -30);
    // The origin stays at (100, 100) because the turn is about it; a turn about the centre would
    // have moved it.
    EXPECT_EQ(old->frameOrigin(), QPointF(100, 100));
    EXPECT_TRUE(context->isEdited);
}

// An object can live on a page other than the session's, such as a preview with its own size.
// Geometry and the edited mark then have to go to that page's context.
TEST_F(KRObjectGeometry, contextHandedByItsPageWinsOverTheInstalledOneAndCopiesKeepIt)
{
    context->converter = KRCoordinateConverter(QSizeF(2098, 2976));
    context->printingFrame = QRectF(0, 0, 2098, 2976);
    auto preview = std::make_shared<KRObjectContextStandIn>();
    preview->converter = KRCoordinateConverter(QSizeF(1000, 500));
    preview->printingFrame = QRectF(0, 0, 1000, 500);

    auto object = std::make_shared<TestObject>();
    object->setObjectContext(preview);
    // The middle of the 1000 x 500 page is (500, 250), less half the size gives (400, 200); the
    // installed page would have given (949, 1438).
    EXPECT_EQ(object->initPrintingFrameWithCenter(QPointF(0, 0), QSizeF(200, 100), 0), QRectF(400, 200, 200, 100));
    EXPECT_EQ(object->parentPrintFrame(), QRectF(0, 0, 1000, 500));
    object->setPrintingFrame(QRectF(400, 200, 200, 100));
    object->setFrameRotation(10);
    EXPECT_TRUE(preview->isEdited);
    EXPECT_FALSE(context->isEdited);

    const auto copy = std::dynamic_pointer_cast<KRObject>(object->clone());
    ASSERT_TRUE(copy);
    // Addresses are compared: the copy refers to the very same context, not to an equal one.
    EXPECT_EQ(&copy->objectContext(), preview.get());
    // Never handed a context, this object falls back to the installed one.
    TestObject onTheSessionsPage;
    EXPECT_EQ(onTheSessionsPage.parentPrintFrame(), QRectF(0, 0, 2098, 2976));
}
