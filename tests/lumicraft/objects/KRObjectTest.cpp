/*
 * Checks the rules that layout objects share: identity and copying, capability answers, size
 * limits, stacking order and the marking of edits. Most tests set limits, aspect lock or kind
 * directly on a TestObject and then read back what the KRObject methods make of them. Sizes come
 * in two units, print units and view points, where a view size is the print size times the preview
 * scale, so tests that mix them set that scale first.
 */
#include "KRObject.h"

#include "KRObjectContextStandIn.h"
#include "KRObjectSort.h"
#include "KRUnits.h"
#include "TestObject.h"

#include <gtest/gtest.h>

namespace {

// The comment further down puts 50 mm at 70.866 view points for scale 0.1, so a millimetre is
// about 14.173 print units and this cap about 14171.8.
constexpr double kMax = KRUnits::printUnitsFromMillimetres(999.9);

void expectSize(const QSizeF& actual, const QSizeF& expected)
{
    EXPECT_DOUBLE_EQ(actual.width(), expected.width());
    EXPECT_DOUBLE_EQ(actual.height(), expected.height());
}

}  // namespace

TEST(KRObject, identifiersAscendAndCopiesKeepOrRenewThem)
{
    auto first = std::make_shared<TestObject>();
    auto second = std::make_shared<TestObject>();
    EXPECT_GT(first->objectId(), 0);
    EXPECT_EQ(second->objectId(), first->objectId() + 1);
    EXPECT_EQ(KRObject::fetchObjectId(), second->objectId() + 1);
    EXPECT_EQ(first->zIndex(), -1);
    EXPECT_EQ(first->workSpaceNumber(), 1);

    // Workspace numbers start at 1: zero and negative values are ignored and leave the number as
    // it was, while 3 is accepted.
    first->setWorkSpaceNumber(0);
    first->setWorkSpaceNumber(-2);
    EXPECT_EQ(first->workSpaceNumber(), 1);
    first->setWorkSpaceNumber(3);
    // Gives the source values that differ from a new object's, so that the checks on the copies
    // can tell a kept value from a default one.
    first->setZIndex(4);
    first->setIsResizeOfScaling(true);
    first->setIsSelected(true);
    first->setIsNewCreate(true);
    first->setPreviewScale(0.5);
    first->setPrintingFrame(QRectF(10, 20, 30, 40));
    first->resizeWithPreviewScale(0.5);

    // A clone is a new object on the page: it takes a new identifier, has no stacking position yet
    // and drops the selected and newly created flags. It keeps the workspace, the resize flag and
    // the printing frame, but its view frame starts empty.
    auto copy = std::dynamic_pointer_cast<TestObject>(first->clone());
    ASSERT_TRUE(copy);
    EXPECT_GT(copy->objectId(), second->objectId());
    EXPECT_EQ(copy->zIndex(), -1);
    EXPECT_EQ(copy->workSpaceNumber(), 3);
    EXPECT_TRUE(copy->isResizeOfScaling());
    EXPECT_FALSE(copy->isSelected());
    EXPECT_FALSE(copy->isNewCreate());
    EXPECT_EQ(copy->printingFrame(), QRectF(10, 20, 30, 40));
    EXPECT_EQ(copy->frame(), QRectF());

    // Unlike a clone, a deep copy stands for the same object, so the identifier and the stacking
    // position 4 come along too.
    auto deep = first->deepCopy();
    ASSERT_TRUE(std::dynamic_pointer_cast<TestObject>(deep));
    EXPECT_EQ(deep->objectId(), first->objectId());
    EXPECT_EQ(deep->zIndex(), 4);
    EXPECT_EQ(deep->workSpaceNumber(), 3);
}

TEST(KRObject, baseAnswersOfTheCapabilityQueries)
{
    // Uses the base class itself, because TestObject answers some of these queries from fields
    // such as movable and aspectLock.
    KRObject object;
    const std::pair<const char*, bool> answers[] = {
        {"canMultiSelect", object.canMultiSelect()},
        {"supportScaling", object.supportScaling()},
        {"canExpand", object.canExpand()},
        {"canShrink", object.canShrink()},
        {"canCopy", object.canCopy()},
        {"canTrim", object.canTrim()},
        {"canErase", object.canErase()},
        {"canRotate", object.canRotate()},
        {"canAdjustColor", object.canAdjustColor()},
        {"supportMoveUpDown", object.supportMoveUpDown()},
        {"canMoveWorkSpace", object.canMoveWorkSpace()},
        {"canApplyAllPhotos", object.canApplyAllPhotos()},
        {"isAspectLock", object.isAspectLock()},
        {"isArchText", object.isArchText()},
        {"isLineObject", object.isLineObject()},
        {"canAlignment", object.canAlignment()},
        {"canEditDetail", object.canEditDetail()},
        {"canMove", object.canMove()},
    };
    // Queries named here must answer true and the others in the table false. A name listed here
    // but missing from the table is not checked at all, so additions belong in both places.
    const QStringList yes = {"canMultiSelect",   "canCopy",      "canErase",      "canRotate", "supportMoveUpDown",
                             "canMoveWorkSpace", "canAlignment", "canEditDetail", "canMove"};
    for (const auto& [name, answer] : answers)
        EXPECT_EQ(answer, yes.contains(name)) << name;
    EXPECT_EQ(object.resizeScaleMax(), 8.0);
    EXPECT_EQ(object.resizeScaleMin(), 0.0);
    object.setPreviewScale(0.5);
    // One key press moves the object by 0.1 mm on paper, which at scale 0.5 is about 0.709 view
    // points.
    EXPECT_DOUBLE_EQ(object.keyOperationMovement(), KRUnits::printUnitsFromMillimetres(0.1) * 0.5);
}

TEST(KRObject, maximumPrintSizeIsCappedAt999point9Millimetres)
{
    struct Case
    {
        QSizeF size;
        bool lock;
        QSizeF expected;
    };
    // With the lock, both sides shrink by the same factor: 20000 x 10000 is multiplied by kMax /
    // 20000, giving kMax x kMax / 2. Without it, just the side over the cap is cut, and 10000
    // stays.
    const Case cases[] = {
        {{20000, 10000}, true, {kMax, kMax / 2}}, {{20000, 10000}, false, {kMax, 10000}},
        {{10000, 20000}, true, {kMax / 2, kMax}}, {{20000, 20000}, true, {kMax, kMax}},
        {{300, 200}, true, {300, 200}},           {{300, 20000}, false, {300, kMax}},
    };
    for (const Case& c : cases) {
        TestObject object;
        object.aspectLock = c.lock;
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " lock " << c.lock);
        expectSize(object.validateMaxPrintSize(c.size), c.expected);
    }
}

TEST(KRObject, frameSizeIsBroughtIntoThePrintLimits)
{
    struct Case
    {
        QSizeF minimum;
        QSizeF maximum;
        bool lock;
        QSizeF size;
        QSizeF expected;
    };
    // Without the lock each side is clamped by itself. With it, a size that breaks a limit is
    // replaced by that whole limit size rather than scaled: 1200 x 300 becomes 1000 x 500,
    // although the 300 was within range.
    const Case cases[] = {
        {{100, 100}, {1000, 500}, false, {50, 600}, {100, 500}},
        {{100, 100}, {1000, 500}, false, {300, 300}, {300, 300}},
        {{200, 200}, {100, 100}, false, {150, 150}, {200, 200}},  // crossing limits: the minimum wins
        {{100, 100}, {1000, 500}, true, {50, 300}, {100, 100}},   // only the width too small
        {{100, 100}, {1000, 500}, true, {1200, 300}, {1000, 500}},
        {{100, 100}, {1000, 500}, true, {50, 600}, {1000, 500}},  // too large wins over too small
        {{100, 100}, {1000, 500}, true, {300, 300}, {300, 300}},
    };
    for (const Case& c : cases) {
        TestObject object;
        object.minimumPrintSize = c.minimum;
        object.maximumPrintSize = c.maximum;
        object.aspectLock = c.lock;
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " lock " << c.lock);
        expectSize(object.validateFrameSizeWithPrintSize(c.size), c.expected);
    }
}

TEST(KRObject, resizeChecksRoundPrintSizesAndFloorViewSizes)
{
    TestObject object;
    object.minimumPrintSize = QSizeF(10, 10);
    object.maximumPrintSize = QSizeF(100, 100);
    struct PrintCase
    {
        QSizeF size;
        bool expected;
    };
    // Print sizes are compared after rounding to thousandths: 100.0004 counts as 100 and passes,
    // 100.001 stays above the maximum, and 9.9996 counts as 10.
    const PrintCase printCases[] = {
        {{100.0004, 50}, true}, {{100.001, 50}, false}, {{50, 9.9996}, true}, {{50, 9.99}, false}, {{10, 100}, true},
    };
    for (const PrintCase& c : printCases)
        EXPECT_EQ(object.canResizeWithPrintSize(c.size), c.expected) << c.size.width() << "x" << c.size.height();

    object.minimumSize = QSizeF(10.2, 10);
    object.maximumSize = QSizeF(50.7, 50);
    struct ViewCase
    {
        QSizeF size;
        bool expected;
    };
    // Fractional limits narrow the range to whole points at both ends: under a minimum of 10.2,
    // 10.9 is refused and 11 passes, and under a maximum of 50.7, 50 passes and 50.01 is refused.
    const ViewCase viewCases[] = {
        {{11, 20}, true}, {{10.9, 20}, false}, {{50, 20}, true}, {{50.01, 20}, false}, {{20, 10}, true}, {{20, 9.99}, false},
    };
    for (const ViewCase& c : viewCases)
        EXPECT_EQ(object.canResizeWithSize(c.size), c.expected) << c.size.width() << "x" << c.size.height();
}

TEST(KRObject, defaultSizeAndAdjustingIntoTheLimits)
{
    TestObject object(QRectF(10, 20, 5, 300));
    object.setPreviewScale(0.1);  // 50 mm = 70.866 view points
    object.minimumSize = QSizeF(10, 10);
    object.maximumSize = QSizeF(100, 100);
    const double fifty = KRUnits::printUnitsFromMillimetres(50) * 0.1;
    expectSize(object.defaultSize(), {fifty, fifty});
    object.maximumSize = QSizeF(60, 100);
    // The 70.866 square is too wide for this maximum, so the whole maximum is taken, and the
    // height becomes 100 rather than staying at 70.866. The minimum below works the same way.
    expectSize(object.defaultSize(), {60, 100});
    object.maximumSize = QSizeF(200, 200);
    object.minimumSize = QSizeF(80, 10);
    expectSize(object.defaultSize(), {80, 10});

    // Puts the limits back before adjusting, since both the clamping and the default size depend
    // on them.
    object.minimumSize = QSizeF(10, 10);
    object.maximumSize = QSizeF(100, 100);
    // With false, each side goes to its nearest limit: 5 x 300 becomes 10 x 100 with the origin
    // kept. The printing frame follows as the view frame divided by 0.1.
    object.adjustToSize(false);
    EXPECT_EQ(object.frame(), QRectF(10, 20, 10, 100));
    EXPECT_EQ(object.printingFrame(), QRectF(100, 200, 100, 1000));

    object.setFrameSize(QSizeF(50, 300));
    // With true, a side out of range takes the default size instead of the limit, so 300 becomes
    // 70.866 and not 100, while the width of 50 is left alone.
    object.adjustToSize(true);  // only the height is out of range
    EXPECT_DOUBLE_EQ(object.frame().width(), 50);
    EXPECT_DOUBLE_EQ(object.frame().height(), fifty);
    EXPECT_EQ(object.frameOrigin(), QPointF(10, 20));
}

TEST(KRObject, stackingStepsStopAtTheEndsAndAtSelectedNeighbours)
{
    auto parent = std::make_shared<ViewNode>(QRectF(0, 0, 100, 100));
    auto back = std::make_shared<TestObject>();
    auto plain = std::make_shared<ViewNode>();
    auto middle = std::make_shared<TestObject>();
    auto front = std::make_shared<TestObject>();
    // The elements of a braced list must share one type for the loop to deduce it, hence the
    // conversions to ViewNode pointers. The order here sets the subview positions 0 to 3, back to
    // front.
    for (const auto& view :
         {std::shared_ptr<ViewNode>(back), plain, std::shared_ptr<ViewNode>(middle), std::shared_ptr<ViewNode>(front)})
        parent->addSubview(view);

    front->updateViewIndex();
    EXPECT_EQ(front->zIndex(), 3);
    EXPECT_EQ(back->viewsIndex(), 0);
    EXPECT_FALSE(front->canMoveUp());
    EXPECT_TRUE(front->canMoveDown());
    EXPECT_FALSE(back->canMoveDown());
    EXPECT_TRUE(back->canMoveUp());  // the neighbour is not a layout object
    EXPECT_TRUE(middle->canMoveUp());
    // A selected neighbour blocks the step, so middle can no longer rise although front is still
    // above it.
    front->setIsSelected(true);
    EXPECT_FALSE(middle->canMoveUp());

    auto loose = std::make_shared<TestObject>();
    loose->setZIndex(7);
    // Without a parent there is no position to read, so the stale 7 is replaced by -1 and neither
    // direction is open.
    loose->updateViewIndex();
    EXPECT_EQ(loose->zIndex(), -1);
    EXPECT_FALSE(loose->canMoveUp());
    EXPECT_FALSE(loose->canMoveDown());
}

TEST(KRObject, sortComparesZIndexOnly)
{
    struct Case
    {
        qint64 first;
        qint64 second;
        int expected;
    };
    // The result is the sign of the comparison, not the distance: 5 against 2 gives 1. Equal
    // indexes give 0 even though the two objects have different identifiers, so there is no
    // tie-break.
    const Case cases[] = {{3, 3, 0}, {5, 2, 1}, {2, 5, -1}, {-1, 0, -1}};
    for (const Case& c : cases) {
        KRObject first;
        KRObject second;
        first.setZIndex(c.first);
        second.setZIndex(c.second);
        EXPECT_EQ(KRObjectSort(first, second), c.expected) << c.first << " vs " << c.second;
    }
}

TEST(KRObject, editsMarkTheSessionExceptForDates)
{
    auto session = std::make_shared<KRObjectContextStandIn>();
    KRObjectContext::install(session);
    TestObject date;
    date.kind = KRObjectClass::Date;
    // Moving and turning a date object leaves the session unmarked, whereas the same kind of turn
    // on the shape below marks it.
    date.setPreviewScale(1.0);
    date.moveWithPoint(QPointF(5, 5));
    date.setFrameRotation(30);
    EXPECT_FALSE(session->isEdited);

    TestObject shape;
    shape.kind = KRObjectClass::Shape;
    // The second argument suppresses the mark for this one call. The next call uses a different
    // angle, 45, so it is a real change and not a repeat.
    shape.setFrameRotation(30, false);
    EXPECT_FALSE(session->isEdited);
    shape.setFrameRotation(45);
    EXPECT_TRUE(session->isEdited);
    EXPECT_EQ(shape.frameRotation(), 45);
    KRObjectContext::install(nullptr);
}
