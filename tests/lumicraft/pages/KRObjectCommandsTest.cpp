// The object commands on a real page: scaling, stacking order, centring, alignment, arrow keys,
// copy, cut and paste, deletion with its question, the trim sheet, replacing a free image, filling
// an empty frame slot; each as at most one undo step.

#include "CommandsTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A layout object that cannot be erased.
class FixedObject : public PrintableObject
{
public:
    // Refusing erasure while staying copyable splits a cut into its two halves, so the cut test
    // can see the buffer fill although the object stays on the page.
    bool canErase() const override { return false; }

protected:
    // Answers the subclass, so that an instance made through this hook refuses erasure too.
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<FixedObject>(); }
};

class ObjectCommandsTest : public CommandsFixture
{
protected:
    // Compares within a tolerance because scaling up and back down in floating point need not
    // return to exactly the same numbers.
    static void expectFrame(const KRObject& object, const QRectF& expected)
    {
        EXPECT_NEAR(object.frame().x(), expected.x(), 1e-6);
        EXPECT_NEAR(object.frame().y(), expected.y(), 1e-6);
        EXPECT_NEAR(object.frame().width(), expected.width(), 1e-6);
        EXPECT_NEAR(object.frame().height(), expected.height(), 1e-6);
    }
};

}  // namespace

// The two commands must be exact inverses. A width of 200 grows to 220, and shrinking has to
// divide by 1.1 to get back to 200; multiplying by 0.9 would give 198 and fail.
TEST_F(ObjectCommandsTest, scalingIsOneStepEachAndExpandThenShrinkRestoresTheSize)
{
    const auto page = openPage();
    const auto image = freeImage(page);
    const QRectF start = image->frame();
    ASSERT_TRUE(operation().select(image, false));

    operation().expand();
    EXPECT_NEAR(image->frame().width(), start.width() * 1.1, 1e-6);
    operation().shrink();
    expectFrame(*image, start);
    EXPECT_EQ(undo().undoRecords().size(), 2);

    // Takes back the shrink alone, so the enlarged width returns. The object is looked up by its
    // ID, so the check is on what the page holds after the undo and not on the pointer kept from
    // before.
    operation().undoEdit();
    const auto shown = operation().pageObjectWithID(image->objectId());
    ASSERT_NE(shown, nullptr);
    EXPECT_NEAR(shown->frame().width(), start.width() * 1.1, 1e-6);
}

TEST_F(ObjectCommandsTest, orderMovesABlockOfSelectedNeighboursAndStopsAtTheTop)
{
    const auto page = openPage();
    QList<std::shared_ptr<KRObject>> objects;
    for (int i = 0; i < 4; ++i)
        objects << placed(QRectF(100 * i, 100, 50, 50), page);
    page->updateAllObjectZIndex();
    // Reads the indexes in the order of creation, so the place in the list names the object and
    // the value gives its height in the stack.
    const auto zIndexes = [&] {
        QList<qint64> indexes;
        for (const auto& object : objects)
            indexes << object->zIndex();
        return indexes;
    };
    ASSERT_EQ(zIndexes(), QList<qint64>({0, 1, 2, 3}));

    operation().select(objects[2], false);
    operation().select(objects[3], true);
    // Both objects are already at the top. Moving them one after the other without regard to the
    // block would make them swap places; the unchanged list rules that out.
    operation().selectedObjectChangeOrderUp(true);
    EXPECT_EQ(zIndexes(), QList<qint64>({0, 1, 2, 3})) << "the two topmost stay";

    operation().select(objects[1], false);
    operation().select(objects[2], true);
    operation().selectedObjectChangeOrderUp(true);
    // Objects 1 and 2 rise together from 1 and 2 to 2 and 3, and object 3, which was above them,
    // drops to 1. A single undo then restores all three indexes.
    EXPECT_EQ(zIndexes(), QList<qint64>({0, 2, 3, 1}));
    operation().undoEdit();
    EXPECT_EQ(zIndexes(), QList<qint64>({0, 1, 2, 3}));
}

TEST_F(ObjectCommandsTest, centringAndAlignmentUseTheParentOrTheGroup)
{
    const auto page = openPage();
    const auto first = placed(QRectF(100, 200, 200, 100), page);
    const auto second = placed(QRectF(500, 900, 100, 100), page);
    const ViewNode* parent = first->superview();
    ASSERT_NE(parent, nullptr);

    operation().moveCenter();
    EXPECT_FALSE(undo().canUndo()) << "nothing selected";

    operation().select(first, false);
    operation().select(second, true);
    // Has to be read before the move, since the expected shift is the distance from this old
    // centre to the centre of the parent.
    const QPointF groupCentre = operation().selectedObjectsCenter();
    operation().moveCenter();
    const QPointF shift = parent->bounds().center() - groupCentre;
    // One shift applies to both objects. Checking x on one and y on the other covers both axes.
    EXPECT_NEAR(first->frame().x(), 100 + shift.x(), 1e-6);
    EXPECT_NEAR(second->frame().y(), 900 + shift.y(), 1e-6) << "the group keeps its shape";

    // One turned object aligned left: its turned bounding box touches x = 0 of the parent.
    first->setFrameRotation(30);
    // Passing false starts a new selection, which drops the second object and makes the parent the
    // base of the alignment.
    operation().select(first, false);
    operation().alignWithType(KRAlignType::left);
    // A 200 by 100 box turned by 30 degrees is about 223.2 wide (200 cos 30 + 100 sin 30), so the
    // edge to compare is that of objectBounds and not the x of the frame.
    EXPECT_NEAR(first->objectBounds().minX, 0, 1e-6);
    const KRObjectBounds parentBounds = operation().aliginBaseBounds();
    EXPECT_EQ(parentBounds.maxX, parent->frameSize().width());
    EXPECT_EQ(parentBounds.maxY, parent->frameSize().height());

    // Several objects: bottom edges meet the lowest.
    operation().select(second, true);
    // Taken before the command moves anything. With y growing downward, the lowest edge is the
    // larger maxY.
    const double lowest = std::max(first->objectBounds().maxY, second->objectBounds().maxY);
    operation().alignWithType(KRAlignType::bottom);
    EXPECT_NEAR(first->objectBounds().maxY, lowest, 1e-6);
    EXPECT_NEAR(second->objectBounds().maxY, lowest, 1e-6);
    // The three steps are the centring, the left alignment and the bottom alignment. The centring
    // without a selection and the direct call to setFrameRotation add none.
    EXPECT_EQ(undo().undoRecords().size(), 3);
}

TEST_F(ObjectCommandsTest, aHeldArrowKeyIsOneUndoStep)
{
    const auto page = openPage();
    const auto object = placed(QRectF(500, 500, 200, 100), page);
    operation().select(object, true);
    // The distance per key event is asked of the object, so the test holds whatever step it uses.
    const double step = object->keyOperationMovement();
    for (int i = 0; i < 3; ++i)
        operation().moveWithEventType(10);
    operation().moveWithEventType(11);
    EXPECT_NEAR(object->frame().x(), 500 + 3 * step, 1e-6);
    EXPECT_NEAR(object->frame().y(), 500 + step, 1e-6);
    // Until this call the four moves are held as one reserved record; deciding it turns them into
    // a single step. That is why one undo takes back both the sideways and the downward movement.
    operation().decideReserveUndoRecord();  // the key's release
    ASSERT_EQ(undo().undoRecords().size(), 1);
    operation().undoEdit();
    expectFrame(*object, QRectF(500, 500, 200, 100));
}

TEST_F(ObjectCommandsTest, copyPasteAndCutFollowTheBufferRules)
{
    const auto page = openPage();
    const auto first = placed(QRectF(100, 100, 200, 100), page);
    const auto second = placed(QRectF(400, 400, 200, 100), page);
    const qsizetype before = page->allPageObjects().size();

    operation().select(first, false);
    operation().select(second, true);
    // Copying works on one object. With two selected it reports failure and leaves the buffer
    // empty, so the paste that follows has nothing to add.
    EXPECT_FALSE(operation().copySelectedObjects());
    EXPECT_TRUE(operation().copyingObjects().isEmpty());
    operation().addOfCopyingObject();
    EXPECT_EQ(page->allPageObjects().size(), before);

    operation().select(first, false);
    ASSERT_TRUE(operation().copySelectedObjects());
    operation().addOfCopyingObject();
    // The second paste works without another copy, so pasting must leave the buffer filled.
    operation().addOfCopyingObject();
    ASSERT_EQ(page->allPageObjects().size(), before + 2);
    // A paste selects what it added. The pasted object needs an ID of its own, because undo and
    // the page look objects up by ID.
    const auto pasted = operation().selectedFirstObject();
    ASSERT_NE(pasted, first);
    EXPECT_NE(pasted->objectId(), first->objectId());
    EXPECT_NEAR(pasted->centerPoint().x(), pasted->superview()->bounds().center().x(), 1e-6);
    EXPECT_EQ(undo().undoRecords().size(), 2) << "one step per paste";
    operation().undoEdit();
    EXPECT_EQ(page->allPageObjects().size(), before + 1);

    // Cut of a copyable object that cannot be erased: the buffer fills, the object stays, NO.
    auto fixed = std::make_shared<FixedObject>();
    fixed->setPrintingFrame(QRectF(700, 700, 100, 100));
    fixed->resizeWithPreviewScale(1.0);
    page->addObject(fixed);
    // Counted here, after the pastes and the undo, so that the comparison below concerns the
    // failed cut alone.
    const qsizetype steps = undo().undoRecords().size();
    operation().select(fixed, false);
    // The result tells whether the object was removed, not whether it was copied: false comes back
    // here although the buffer now holds one object.
    EXPECT_FALSE(operation().cutSelectedObjects());
    EXPECT_EQ(operation().copyingObjects().size(), 1);
    EXPECT_NE(fixed->superview(), nullptr);
    EXPECT_EQ(undo().undoRecords().size(), steps);

    operation().select(second, false);
    EXPECT_TRUE(operation().cutSelectedObjects());
    EXPECT_EQ(second->superview(), nullptr);
    // The request list has not been cleared since the test began, so this covers the failed cut as
    // well as the successful one.
    EXPECT_TRUE(presenter->requests.isEmpty()) << "cut asks nothing";
}

TEST_F(ObjectCommandsTest, deletionAsksAndACancelLeavesNoStep)
{
    const auto page = openPage();
    const auto object = freeImage(page);
    operation().select(object, false);

    presenter->confirmAnswer = false;
    EXPECT_FALSE(operation().removeSelectedObject(true));
    EXPECT_NE(object->superview(), nullptr);
    // A cancel has to drop the record reserved for the deletion as well as add no finished step,
    // hence the two checks.
    EXPECT_EQ(undo().reservedUndoRecord(), nullptr);
    EXPECT_FALSE(undo().canUndo());

    presenter->confirmAnswer = true;
    EXPECT_TRUE(operation().removeSelectedObject(true));
    EXPECT_EQ(object->superview(), nullptr);
    EXPECT_FALSE(operation().isObjectSelected());
    // One question for each call, the cancelled one included.
    EXPECT_EQ(presenter->requests, QStringList({"confirmDelete", "confirmDelete"}));
    operation().undoEdit();
    EXPECT_NE(operation().pageObjectWithID(object->objectId()), nullptr);
}

TEST_F(ObjectCommandsTest, trimmingIsOneStepAfterOkAndNoneAfterCancel)
{
    const auto page = openPage();
    const auto image = freeImage(page);
    operation().select(image, false);

    presenter->trimAnswer = false;
    operation().trimSelectedObject();
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(undo().reservedUndoRecord(), nullptr);
    EXPECT_FALSE(image->isSelected()) << "Cancel leaves it deselected";

    waitPastEditGuard();
    // Needed again because the cancelled sheet left the image deselected, and the command works on
    // the selection.
    operation().select(image, false);
    presenter->trimAnswer = true;
    operation().trimSelectedObject();
    EXPECT_EQ(undo().undoRecords().size(), 1);
    EXPECT_EQ(undo().undoRecords().last()->type(), KRUndoRecordType::trimming);
    EXPECT_TRUE(image->isSelected());
    // The mask looks at one bit, so other options recorded by the shared tracker do not disturb
    // the check.
    EXPECT_EQ(KREditTracker::tracker().photoEditOption() & 0x40, 0x40);
}

TEST_F(ObjectCommandsTest, replacingAFreeImageThenTrimmingIsOneStep)
{
    const auto page = openPage();
    const auto image = freeImage(page);
    const QString oldPath = image->originalPath();
    operation().select(image, false);

    presenter->chosenPhoto = freshImage();
    // Keeps the trim sheet open until finishTrim, so the test can look at the undo list between
    // the replacement and the end of the trim.
    presenter->trimLater = true;
    operation().photoReplaceSelectObject();
    EXPECT_EQ(presenter->requests, QStringList({"selectPhoto", "trim"}));
    // The replacement is already a finished step while the sheet is still open. Confirming the
    // trim must therefore join it, or the user would need two undos for one action.
    ASSERT_EQ(undo().undoRecords().size(), 1);
    EXPECT_EQ(undo().undoRecords().last()->type(), KRUndoRecordType::photoReplace);
    presenter->finishTrim(true);
    EXPECT_EQ(undo().undoRecords().size(), 1) << "the trim adds no step of its own";
    // Both bits, 0x40 and 0x80, must be set; a trim without the replacement would leave 0x40 and
    // fail.
    EXPECT_EQ(KREditTracker::tracker().photoEditOption() & 0xC0, 0xC0);

    operation().undoEdit();
    const auto restored = std::dynamic_pointer_cast<KRAdditionalImageObject>(operation().pageObjectWithID(image->objectId()));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->originalPath(), oldPath);

    // A file that does not load: no step.
    waitPastEditGuard();
    operation().select(restored, false);
    // The load fails after the photo was chosen, so the command has to discard its reserved record
    // and leave the old path in place.
    presenter->chosenPhoto = QStringLiteral("/nonexistent/photo.png");
    operation().photoReplaceSelectObject();
    EXPECT_EQ(undo().reservedUndoRecord(), nullptr);
    EXPECT_EQ(restored->originalPath(), oldPath);
}

TEST_F(ObjectCommandsTest, anEmptySlotIsFilledFromTheChooser)
{
    // Pairs an edit mode with whether a photo put into a slot also gets an entry in the photo
    // list.
    struct Case
    {
        KREditMode editMode;
        bool managesList;
    };
    for (const Case& c : {Case{KREditMode::quickEdit, true}, Case{KREditMode::photoBook, false}}) {
        SCOPED_TRACE(quint64(c.editMode));
        KREditDataManager::sharedManager().setEditMode(c.editMode);
        const auto page = openPage(2);
        const auto slot = slotWith(*page, 1, QRectF(0, 0, 400, 300), QString());
        slotWith(*page, 2, QRectF(500, 0, 400, 300), QString());
        const auto frameObject = slot->photoFrameObject();
        // Both passes share one presenter, so the requests of the first must go before the second
        // counts its own.
        presenter->requests.clear();
        presenter->chosenPhoto = QString();
        operation().select(frameObject, false);  // an empty frame opens the chooser at once
        EXPECT_EQ(presenter->requests, QStringList({"selectPhoto"}));
        EXPECT_FALSE(frameObject->isSelected()) << "a cancelled chooser deselects";

        presenter->chosenPhoto = freshImage();
        // The tracker is shared and keeps its count between passes, so the test checks for an
        // increase of one and not for a fixed number.
        const quint64 swaps = KREditTracker::tracker().photoFrameSwap();
        operation().select(frameObject, false);
        // Without this turn of the event loop the frame would still be empty at the checks below.
        QCoreApplication::processEvents();  // the photo goes in on the next turn
        EXPECT_TRUE(frameObject->hasImage());
        EXPECT_TRUE(frameObject->isSelected());
        EXPECT_EQ(KREditTracker::tracker().photoFrameSwap(), swaps + 1);
        ASSERT_EQ(undo().undoRecords().size(), 1);
        EXPECT_EQ(photoList->imageDataWithImageID(frameObject->manageID()) != nullptr, c.managesList);
        // The frame gets an ID in both modes, so the failed lookup in the photoBook pass means
        // that the list has no entry, not that the ID was empty.
        EXPECT_FALSE(frameObject->manageID().isEmpty());
        // The next pass again expects exactly one record.
        undo().clearRecords();
    }
}
