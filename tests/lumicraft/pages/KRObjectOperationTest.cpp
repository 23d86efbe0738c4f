// The object operations: selection rules and the order of the delegate's notices, the capability
// queries over a selection, the edit protocol's three results, one undo step for an arrow move
// followed by a turn, the guard against a second sheet within 0.2 s, and collaborators built on
// their own over the managers and notifier they are handed.

#include "UndoTestSupport.h"

#include "KREditOperation.h"
#include "KRFramePhotoPlacement.h"
#include "KRObjectEditRecorder.h"
#include "KRObjectOperationNotifier.h"
#include "KRObjectSelection.h"
#include "KRTextObject.h"
#include "KRUndoRedoApplier.h"
#include "analytics/KREditTracker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

namespace {

// A layout object whose answers to the capability queries a test sets.
class CapableObject : public PrintableObject
{
public:
    // The defaults describe an ordinary object: it joins selections, turns, scales and can be
    // erased, but expand, shrink, trim, apply-all, up and down say no. A test therefore sets just
    // the one answer it is about, and a failure points at that answer.
    bool multi = true, rotate = true, erase = true, scaling = true, expand = false, shrink = false, trim = false;
    bool detail = true, applyAll = false, upDown = true, up = false, down = false, align = true, moveSpace = true;

    // The overrides read the fields at the moment of the call, so an answer may still be changed
    // after the object has been selected.
    bool canMultiSelect() const override { return multi; }
    bool canRotate() const override { return rotate; }
    bool canErase() const override { return erase; }
    bool supportScaling() const override { return scaling; }
    bool canExpand() const override { return expand; }
    bool canShrink() const override { return shrink; }
    bool canTrim() const override { return trim; }
    bool canEditDetail() const override { return detail; }
    bool canApplyAllPhotos() const override { return applyAll; }
    bool supportMoveUpDown() const override { return upDown; }
    bool canMoveUp() const override { return up; }
    bool canMoveDown() const override { return down; }
    bool canAlignment() const override { return align; }
    bool canMoveWorkSpace() const override { return moveSpace; }
};

// The tests work through the shared object operation, the undo stacks and the recording delegate.
// The helpers here make objects that lie on no page, which is enough for selection and queries;
// undo tests place their objects on an open page, where a restored state can be applied.
class ObjectOperationTest : public UndoFixture
{
protected:
    // The frame and preview scale come first and the callback last, so whatever the callback sets
    // wins. An empty function is skipped, because calling one would throw; the query table relies
    // on this by passing nullptr for an object with the default answers.
    static std::shared_ptr<CapableObject> capable(const std::function<void(CapableObject&)>& set = nullptr)
    {
        auto object = std::make_shared<CapableObject>();
        object->setPrintingFrame(QRectF(100, 100, 200, 100));
        object->resizeWithPreviewScale(1.0);
        if (set)
            set(*object);
        return object;
    }
    static QString id(const std::shared_ptr<KRObject>& object) { return QString::number(object->objectId()); }

    // Runs the main queue for at least milliseconds.
    static void runMainQueue(int milliseconds)
    {
        // Each pass handles what is due and then sleeps 5 ms, so the wait overshoots a little but
        // does not end early. An argument of 1 normally gives a single pass, since the first sleep
        // already uses up the time.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
    }
};

}  // namespace

TEST_F(ObjectOperationTest, selectionFollowsItsRulesAndTellsTheDelegateInOrder)
{
    // Four objects, each differing from the first in at most one point: the second can join it,
    // the third lies in another work space, the fourth refuses company. Each refusal below thus
    // has a single cause.
    const auto first = capable();
    const auto second = capable();
    const auto otherCard = capable([](CapableObject& o) { o.setWorkSpaceNumber(2); });
    const auto loner = capable([](CapableObject& o) { o.multi = false; });

    // A null object is refused by select and ignored by deselect, and neither call sends a notice,
    // not even the allDeselect that a plain select begins with.
    EXPECT_FALSE(operation().select(nullptr, false));
    operation().deselect(nullptr);
    EXPECT_TRUE(delegate.log.isEmpty());

    // A selection that does not add clears first, so allDeselect comes before the select notice
    // even when nothing was selected.
    ASSERT_TRUE(operation().select(first, false));
    EXPECT_EQ(delegate.log, QStringList({"allDeselect", "select " + id(first)}));
    EXPECT_TRUE(first->isSelected());

    delegate.log.clear();
    // Refused additions leave the old selection whole and the delegate silent; clearing before the
    // check would lose the first object here.
    EXPECT_FALSE(operation().select(otherCard, true));  // another work space
    EXPECT_FALSE(operation().select(loner, true));      // cannot join a selection
    EXPECT_TRUE(delegate.log.isEmpty());
    EXPECT_EQ(selectedIDs(), QList<qint64>{first->objectId()});

    // Adding sends no allDeselect, and the list keeps the order in which the objects were picked.
    ASSERT_TRUE(operation().select(second, true));
    EXPECT_EQ(delegate.log, QStringList{"select " + id(second)});
    EXPECT_EQ(selectedIDs(), (QList<qint64>{first->objectId(), second->objectId()}));
    // Code that goes through the shared edit services must see this same selection and not one of
    // its own.
    EXPECT_EQ(KRObjectEditServices::shared().selectedObjects().size(), 2);

    // The selection is found by identifier: a copy with the first one's identity deselects it.
    delegate.log.clear();
    // The copy is another object with the same identifier. Were the search by pointer, the first
    // object would stay selected; the notice carries the identifier both of them share.
    const auto twin = first->deepCopy();
    operation().deselect(twin);
    EXPECT_EQ(selectedIDs(), QList<qint64>{second->objectId()});
    EXPECT_EQ(delegate.log, QStringList{"deselect " + id(first)});

    operation().deselectAllObjects();
    EXPECT_FALSE(second->isSelected());
    // The log is emptied after the first call, so the one notice checked next comes from clearing
    // a selection that is already empty: allDeselect is sent regardless.
    delegate.log.clear();
    operation().deselectAllObjects();
    EXPECT_EQ(delegate.log, QStringList{"allDeselect"});

    // Nothing is selectable in the index-print mode.
    KREditDataManager::sharedManager().setEditMode(KREditMode::indexPrint);
    // The same object was accepted earlier with the same arguments, so the refusal can come from
    // the mode alone.
    EXPECT_FALSE(operation().select(first, false));
    EXPECT_FALSE(operation().isItemSelectable());
}

TEST_F(ObjectOperationTest, otherDeselectKeepsOnlyTheGivenObject)
{
    const auto a = capable();
    const auto b = capable();
    const auto c = capable();
    operation().select(a, false);
    operation().select(b, true);
    operation().select(c, true);
    // The middle one of three is kept, so code that merely kept the first or the last selected
    // object would fail.
    operation().otherDeselect(b);
    EXPECT_EQ(selectedIDs(), QList<qint64>{b->objectId()});
    EXPECT_EQ(operation().selectedFirstObject(), b);
}

TEST_F(ObjectOperationTest, queriesCombineTheSelectedObjectsAnswers)
{
    using Set = std::function<void(CapableObject&)>;
    using Query = std::function<bool()>;
    auto& op = operation();
    // The rows pin how single answers combine. Rotate, erase, align and move fail as soon as one
    // object says no, and rotate and erase also fail for an empty selection. Detail and trim want
    // exactly one object: two that can both be trimmed still give false. Expand needs one object
    // that can grow and none that refuses scaling; moving up likewise needs one that can rise and
    // none without a stacking order.
    const struct
    {
        const char* name;
        Query query;
        // One entry for each object to select, so the length of the list is also the size of the
        // selection; an empty list tests the query on nothing.
        QList<Set> selection;
        bool expected;
    } cases[] = {
        {"canRotate, empty", [&] { return op.canRotate(); }, {}, false},
        {"canRotate, all", [&] { return op.canRotate(); }, {nullptr, nullptr}, true},
        {"canRotate, one not",
         [&] { return op.rotateButtonEnable(); },
         {nullptr, [](CapableObject& o) { o.rotate = false; }},
         false},
        {"erase, empty", [&] { return op.deleteButtonEnable(); }, {}, false},
        {"erase, one not", [&] { return op.selectedObjectsCanErase(); }, {[](CapableObject& o) { o.erase = false; }}, false},
        {"align", [&] { return op.canAligin(); }, {nullptr, [](CapableObject& o) { o.align = false; }}, false},
        {"work space", [&] { return op.canMoveWorkspace(); }, {nullptr}, true},
        {"move", [&] { return op.selectedObjectsCanMove(); }, {[](CapableObject& o) { o.movable = false; }}, false},
        {"centre, address text",
         [&] { return op.moveCenterEnable(); },
         {[](CapableObject& o) { o.kind = KRObjectClass::AddressText; }},
         false},
        {"centre", [&] { return op.moveCenterEnable(); }, {nullptr, nullptr}, true},
        {"detail, one", [&] { return op.canEditDetail(); }, {nullptr}, true},
        {"detail, two", [&] { return op.canEditDetail(); }, {nullptr, nullptr}, false},
        {"apply all", [&] { return op.canApplyAllPhotos(); }, {[](CapableObject& o) { o.applyAll = true; }}, true},
        {"trim, one", [&] { return op.trimButtonEnable(); }, {[](CapableObject& o) { o.trim = true; }}, true},
        {"trim, two",
         [&] { return op.selectedObjectsCanTrim(); },
         {[](CapableObject& o) { o.trim = true; }, [](CapableObject& o) { o.trim = true; }},
         false},
        {"expand, one can",
         [&] { return op.expandButtonEnable(); },
         {[](CapableObject& o) { o.expand = true; }, nullptr},
         true},
        {"expand, none can", [&] { return op.expandButtonEnable(); }, {nullptr, nullptr}, false},
        {"expand, one cannot scale",
         [&] { return op.expandButtonEnable(); },
         {[](CapableObject& o) { o.expand = true; }, [](CapableObject& o) { o.scaling = false; }},
         false},
        {"shrink", [&] { return op.shrinkButtonEnable(); }, {[](CapableObject& o) { o.shrink = true; }}, true},
        {"up", [&] { return op.moveUpButtonEnable(); }, {[](CapableObject& o) { o.up = true; }}, true},
        {"up, no order",
         [&] { return op.moveUpButtonEnable(); },
         {[](CapableObject& o) { o.up = true; }, [](CapableObject& o) { o.upDown = false; }},
         false},
        {"down", [&] { return op.moveDownButtonEnable(); }, {[](CapableObject& o) { o.down = true; }}, true},
        {"multi", [&] { return op.selectedObjectsCanMultiSelect(); }, {nullptr}, true},
        {"selected", [&] { return op.isObjectSelected(); }, {}, false},
        {"several", [&] { return op.isMultipleSelected(); }, {nullptr, nullptr}, true},
    };
    // Every row starts from an empty selection, because the operation is shared and would
    // otherwise still hold the previous row's objects.
    for (const auto& test : cases) {
        op.deselectAllObjects();
        QList<std::shared_ptr<KRObject>> objects;
        for (const Set& set : test.selection)
            objects << capable(set);
        // With two objects both are added, the first to an empty selection; without the flag the
        // second would replace the first and the two-object rows would test only one.
        for (const auto& object : objects)
            op.select(object, objects.size() > 1);
        EXPECT_EQ(test.query(), test.expected) << test.name;
    }
    op.deselectAllObjects();
    EXPECT_EQ(op.selectedWorkspaceNumber(), 0);
    // These calls judge the list they are given. Nothing is selected at this point, so a yes
    // cannot come from the selection, and an empty list answers no just as an empty selection
    // does.
    EXPECT_FALSE(op.canEraseWithObjects({}));
    EXPECT_TRUE(op.canEraseWithObjects({capable()}));
    EXPECT_FALSE(op.canEraseWithObjects({capable(), capable([](CapableObject& o) { o.erase = false; })}));
}

TEST_F(ObjectOperationTest, anEditCommitsRollsBackOrCancelsItsRecord)
{
    const auto page = openPage();
    const auto object = placed(QRectF(100, 100, 200, 100), page);
    operation().select(object, false);
    // All later positions are measured from here; the four edits that are not rolled back add up
    // to 200 units, and the last undo takes off 50.
    const QRectF start = object->printingFrame();
    // Builds an edit that shifts the object by dx from wherever it is when the edit runs, then
    // answers with the given result. The distance and result are captured by copy because they are
    // parameters that end with this call; the object is captured by reference and outlives every
    // edit.
    const auto moveBy = [&](double dx, qint64 result) {
        return [&object, dx, result] {
            object->setPrintingFrame(object->printingFrame().translated(dx, 0), 0.0);
            return result;
        };
    };
    // A redo record is planted first, so that the test can tell an edit that leaves the redo stack
    // alone from one that empties it.
    undo().addRedoRecordWithInfo(KRUndoRedoInfo::initWithType(KRUndoRecordType::commonEdit, {object}));

    // 1: the state at the reservation comes back; neither stack changes.
    delegate.log.clear();
    operation().editObject(KRObjectOperation::editKindMove, moveBy(50, KRObjectOperation::editResultRollBack));
    EXPECT_EQ(object->printingFrame(), start);
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(undo().redoRecords().size(), 1);
    // A rollback must also drop the reservation; left pending, it would be decided by a later edit
    // and record a state the user had already left.
    EXPECT_EQ(undo().reservedUndoRecord(), nullptr);
    EXPECT_EQ(delegate.log.last(), "update");

    // 2: the change stays, unrecorded.
    operation().editObject(KRObjectOperation::editKindMove, moveBy(50, KRObjectOperation::editResultCancel));
    // Cancel drops only the record: the object stands at start + 50 with nothing to undo.
    EXPECT_EQ(object->printingFrame(), start.translated(50, 0));
    EXPECT_FALSE(undo().canUndo());

    // 0 (and any other answer): one undo step, the redo stack emptied.
    operation().editObject(KRObjectOperation::editKindMove, moveBy(50, 7));
    // The answer 7 is none of the named results and is treated as a commit. The object goes from
    // start + 50 to start + 100, and the planted redo record goes, since it no longer follows from
    // the present state.
    EXPECT_EQ(undo().undoRecords().size(), 1);
    EXPECT_FALSE(undo().canRedo());

    // Kind 13 reserves nothing of its own.
    operation().editObject(KRObjectOperation::editKindPhotoFrameDrag, moveBy(50, KRObjectOperation::editResultCommit));
    // The object did move, to start + 150, yet the count stays at one: with no reservation, a
    // commit of this kind has nothing to record.
    EXPECT_EQ(undo().undoRecords().size(), 1);
    // ... but decides a reservation still pending.
    undo().reserveUndoRecordWithType(KRUndoRecordType::commonEdit, {object});
    // The reservation made just before holds start + 150, and the move ends at start + 200.
    // Committing turns that pending record into the second undo step.
    operation().editObject(KRObjectOperation::editKindPhotoFrameDrag, moveBy(50, KRObjectOperation::editResultCommit));
    EXPECT_EQ(undo().undoRecords().size(), 2);

    // One undo returns to the state of the last reservation, start + 150. The unrecorded shift
    // from 100 to 150 is part of that state and so survives.
    operation().undoEdit();
    EXPECT_EQ(object->printingFrame(), start.translated(150, 0));
}

TEST_F(ObjectOperationTest, anArrowMoveAndATurnBeforeTheKeyIsReleasedAreOneStep)
{
    const auto page = openPage();
    const auto object = placed(QRectF(100, 100, 200, 100), page);
    operation().select(object, false);
    const QRectF start = object->printingFrame();

    // The arrow key reserves and moves; its record stays pending until the key is released.
    ASSERT_TRUE(KRObjectEditServices::shared().reserveUndoRecordWithType(KRUndoRecordType::commonEdit, {object}));
    // The move happens while the reservation is pending, so the reserved state is the one from
    // before the arrow key.
    object->moveWithPoint(object->frame().topLeft() + QPointF(10, 0));
    // The rotation is an edit of its own that commits, and still only one record results: it uses
    // up the reservation already pending instead of adding another. Two records would make the
    // user undo twice for one key press.
    operation().editObject(KRObjectOperation::editKindRotation, [&] {
        object->setPrintingFrame(object->printingFrame(), 90.0);
        return qint64(KRObjectOperation::editResultCommit);
    });
    KRObjectEditServices::shared().decideReserveUndoRecord();  // the release: nothing left to decide
    ASSERT_EQ(undo().undoRecords().size(), 1);

    operation().undoEdit();
    // Both the move and the turn are gone, which shows that the single record was taken before the
    // move and not before the turn.
    EXPECT_EQ(object->printingFrame(), start);
    EXPECT_EQ(object->frameRotation(), 0.0);
}

TEST_F(ObjectOperationTest, aSecondSheetWithinTheGuardIsDropped)
{
    int runs = 0;
    // The first call runs its function at once and starts the guard; the second arrives at once
    // after it and does not run.
    operation().editObject([&] { ++runs; });
    operation().editObject([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    // The function has long returned, so this yes speaks of the guard time still running and not
    // of work in progress.
    EXPECT_TRUE(operation().isEditing());
    // Three guard lengths leave room for a timer that fires late on a busy machine.
    runMainQueue(3 * KRObjectOperation::kEditGuardMilliseconds);
    EXPECT_FALSE(operation().isEditing());
    operation().editObject([&] { ++runs; });
    // Two and not three: the dropped call was not queued to run once the guard ended.
    EXPECT_EQ(runs, 2);
}

TEST_F(ObjectOperationTest, propertyNoticesMarkTheSessionAndAbsentDelegatesAnswerNo)
{
    // The mark is cleared first, so a true below can only come from the notice.
    KREditDataManager::sharedManager().setIsEdited(false);
    operation().selectObjectDidChangeProperty();
    EXPECT_TRUE(KREditDataManager::sharedManager().isEdited());
    EXPECT_EQ(delegate.log, QStringList{"property"});

    EXPECT_FALSE(operation().rectInDisc(QRectF(0, 0, 10, 10), 0));
    {
        // The delegate dies at the closing brace while the operation still points to it, with no
        // call to setDelegate in between.
        RecordingOperationDelegate shortLived;
        operation().setDelegate(&shortLived);
    }
    EXPECT_EQ(operation().delegate(), nullptr);  // a destroyed delegate takes itself out
    // With no delegate left the notice goes nowhere. There is no expectation on it: returning
    // without a crash is the check, and the query after it answers no.
    operation().selectObjectDidEdit();
    EXPECT_FALSE(KRObjectServices::shared().rectInDisc(QRectF(), 0));
}

TEST_F(ObjectOperationTest, anObjectOffThePageMeasuresAgainstTheCurrentPage)
{
    const auto loose = capable();
    // Neither on a page nor with a page open, the object has nothing to measure against and gets
    // an empty rectangle.
    EXPECT_EQ(loose->parentPrintFrame(), QRectF());
    const auto page = openPage();
    EXPECT_EQ(operation().currentPage(), page);
    // The same object, still not added to the page, now takes the open page's frame: the answer is
    // looked up at each call and not fixed when the object is made.
    EXPECT_EQ(loose->parentPrintFrame(), page->printingFrame());
    EXPECT_EQ(page->printingFrame().size(), QSizeF(2000, 3000));
}

namespace {
// Keeps the in-place editor's completion for the test to end the editing with.
class TextEditingDelegate : public RecordingOperationDelegate
{
public:
    void textObjectStringEdit(const std::shared_ptr<KRTextObject>& text,
                              const std::function<void(const QString&)>& didFinish) override
    {
        log << QStringLiteral("edit %1").arg(text->objectId());
        // The function is copied, because the caller's reference need not live until the test ends
        // the editing, well after this call has returned.
        finish = didFinish;
    }
    std::function<void(const QString&)> finish;
};
}  // namespace

TEST_F(ObjectOperationTest, aDoubleClickedTextIsEditedInPlaceAsOneStep)
{
    TextEditingDelegate editing;
    operation().setDelegate(&editing);
    const auto page = openPage();
    auto text = std::make_shared<KRTextObject>();
    text->setPrintingFrame(QRectF(300, 300, 600, 200));
    text->resizeWithPreviewScale(1.0);
    text->setTextValue(QStringLiteral("before"));
    // The text has to be on the page, since after the undo it is looked up there by its
    // identifier.
    ASSERT_TRUE(page->addObject(text));
    ASSERT_TRUE(text->isTextFrame());

    operation().didDoubleClick(text);
    EXPECT_TRUE(text->isSelected());
    EXPECT_FALSE(editing.finish);  // the editor opens on the next turn of the main queue
    runMainQueue(1);
    ASSERT_TRUE(editing.finish);
    EXPECT_EQ(editing.log.last(), QStringLiteral("edit %1").arg(text->objectId()));

    // The kept completion is called twice, once for each way an edit can end. Only the second call
    // changes the value, so it alone may leave an undo step.
    editing.finish(QStringLiteral("before"));  // unchanged: no step
    EXPECT_FALSE(undo().canUndo());
    editing.finish(QStringLiteral("after"));
    EXPECT_EQ(text->textValue(), "after");
    ASSERT_EQ(undo().undoRecords().size(), 1);
    operation().undoEdit();
    // The text is fetched from the page by identifier instead of through the old pointer, so the
    // check holds even if undo puts another object in its place.
    const auto shown = std::dynamic_pointer_cast<KRTextObject>(operation().pageObjectWithID(text->objectId()));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->textValue(), "before");
    // Hands the operation back to the fixture's delegate before the local one is destroyed.
    operation().setDelegate(&delegate);
}

TEST_F(ObjectOperationTest, collaboratorsBuiltOnTheirOwnWorkWithTheNotifierAndManagersTheyAreGiven)
{
    const auto page = openPage();
    const auto object = capable();
    ASSERT_TRUE(page->addObject(object));
    const QRectF start = object->printingFrame();
    // Declared outside the block so that it outlives the notifier, which holds its address.
    RecordingOperationDelegate own;
    int sheets = 0;
    {
        KRObjectOperationNotifier notifier;
        notifier.setDelegate(&own);
        // The context takes the shared managers but a notifier of its own. Everything built on it
        // therefore works on the real page and undo stacks while its notices go to another
        // delegate.
        const KRObjectOperationContext context{
            KREditDataManager::sharedManager(), KRPageDataManager::sharedManager(), undo(),
            KREditOperation::sharedOperation(), KREditTracker::tracker(),           notifier};
        // Each collaborator takes the ones declared before it, and locals are destroyed in
        // reverse, so none outlives what it was handed. Keep this order when adding one.
        KRObjectSelection selection(context);
        KRFramePhotoPlacement framePhotos(context, selection);
        KRUndoRedoApplier undoRedo(context, selection, framePhotos);
        KRObjectEditRecorder recorder(context, selection, undoRedo);

        ASSERT_TRUE(selection.select(object, false));
        recorder.editObject(KRObjectEditRecorder::editKindMove, [&] {
            object->moveWithPoint(object->frameOrigin() + QPointF(40, 0));
            return qint64(KRObjectEditRecorder::editResultRollBack);
        });
        EXPECT_EQ(object->printingFrame(), start);  // rolled back on the page of the given manager
        EXPECT_FALSE(undo().canUndo());
        const QString id = QString::number(object->objectId());
        // The first two notices come from the select call. The other four belong to the
        // rolled-back edit, which clears the selection, selects the restored object again and asks
        // for two updates.
        EXPECT_EQ(own.log, QStringList({"allDeselect", "select " + id, "allDeselect", "select " + id, "update", "update"}));
        EXPECT_TRUE(delegate.log.isEmpty());  // the shared operation's delegate hears nothing
        // The selection lives in the KRObjectSelection built here; selecting through it leaves the
        // shared operation's list empty.
        EXPECT_TRUE(operation().selectedObjects().isEmpty());

        recorder.editObject([&] { ++sheets; });
        recorder.editObject([&] { ++sheets; });
        EXPECT_EQ(sheets, 1);
        // The guard belongs to one recorder, so while this one refuses a second sheet the shared
        // operation does not count as editing.
        EXPECT_FALSE(operation().isEditing());
    }
    // The recorder is gone while its guard runs: the guard's end must not reach it. A timer of the
    // same length started now fires after the guard's.
    bool guardEnded = false;
    QTimer::singleShot(KRObjectEditRecorder::kEditGuardMilliseconds, [&] { guardEnded = true; });
    // Waiting for events avoids a busy loop, and the pending timer is sure to wake it. The loop
    // also keeps guardEnded alive until the timer's function, which refers to it, has run.
    while (!guardEnded)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
