// Undo and redo applied to the current page: a move, the deletion of two objects, a text colour,
// a photo exchange between two slots, bringing forward the top object, three background patterns,
// and a frame photo's correction with the photo list following the photo.

#include "UndoTestSupport.h"

#include "KRTemplateBackgroundData.h"
#include "KRTemplateBackgroundPattern.h"
#include "KRPhotoDetail.h"
#include "KRShapeObject.h"
#include "KRTemplatePhotoDetail.h"
#include "KRTemplatePhotoDetailInfo.h"
#include "KRTextObject.h"
#include "KRVivoraInfo.h"

#include <gtest/gtest.h>

namespace {

// Cases that take a step back and forth on an open page. The steps come about in two ways: through
// edit(), which lets editObject handle the record, or by reserving a record, changing the objects
// and then deciding it. The reservation has to come before the change, because it is what captures
// the state undo returns to.
class UndoApplyTest : public UndoFixture
{
protected:
    // The edit of the selection as one undo step of kind.
    static void edit(KREditKind kind, const std::function<void()>& change)
    {
        // editObject works on the current selection, so a test selects its objects before it calls
        // edit().
        operation().editObject(kind, [&] {
            change();
            // Only a committed edit is wanted here; a cancelled or rolled back one leaves no undo
            // record.
            return qint64(KRObjectOperation::editResultCommit);
        });
    }
    static QList<qint64> pageIDs(const KRPage& page)
    {
        // The IDs come in the page's stacking order, back to front, so one comparison checks both
        // which objects are present and how they are stacked.
        QList<qint64> ids;
        for (const auto& object : page.allPageObjects())
            ids << object->objectId();
        return ids;
    }
    // The frame photos standing in slot.
    static int photosIn(const KRPhotoFrame& slot)
    {
        // Other kinds of subview fail the cast and are not counted. A result of 2 would mean that
        // a replaced photo was left in the slot beside its successor.
        return int(std::count_if(slot.subviews().cbegin(), slot.subviews().cend(),
                                 [](const auto& view) { return dynamic_cast<KRPhotoFrameObject*>(view.get()); }));
    }
};

}  // namespace

TEST_F(UndoApplyTest, aMoveIsUndoneAndRedone)
{
    const auto page = openPage();
    const auto object = placed(QRectF(100, 100, 200, 100), page);
    operation().select(object, false);
    // Kept by value, so the edits below do not change what they are compared with.
    const QRectF start = object->printingFrame();
    // The frame goes from (100, 100) to (140, 130) and the angle from 0 to 15 in one call, so a
    // single undo has to bring back both.
    edit(KRObjectOperation::editKindMove, [&] { object->setPrintingFrame(start.translated(40, 30), 15.0); });

    operation().undoEdit();
    EXPECT_EQ(object->printingFrame(), start);
    EXPECT_EQ(object->frameRotation(), 0.0);
    // The undone step has moved over to the redo stack.
    EXPECT_EQ(undo().redoRecords().size(), 1);
    EXPECT_TRUE(object->isSelected());

    operation().redoEdit();
    EXPECT_EQ(object->printingFrame(), start.translated(40, 30));
    EXPECT_EQ(object->frameRotation(), 15.0);
    EXPECT_TRUE(undo().redoRecords().isEmpty());
    // The redo gives the step back to the undo stack once, not as a second record.
    EXPECT_EQ(undo().undoRecords().size(), 1);

    // Undo then redo leaves the redo stack to the next undo; a new edit empties it.
    operation().undoEdit();
    // The redo stack holds the undone move at this point, so there is something for the new edit
    // to empty.
    edit(KRObjectOperation::editKindMove, [&] { object->setPrintingFrame(start.translated(5, 5), 0.0); });
    EXPECT_FALSE(undo().canRedo());
}

TEST_F(UndoApplyTest, aDeletionOfTwoComesBackInItsPlacesAndGoesAgain)
{
    const auto page = openPage();
    QList<std::shared_ptr<KRShapeObject>> shapes;
    // Added one after the other, the shapes get the stacking positions 0, 1 and 2.
    for (const double at : {100, 150, 200}) {
        shapes << KRShapeObject::initWithPrintingFrame(QRectF(at, at, 200, 100), KRShapeType::square, 1.0);
        shapes.last()->resizeWithPreviewScale(1.0);
        ASSERT_TRUE(page->addObject(shapes.last()));
    }
    const auto &back = shapes.at(0), &middle = shapes.at(1), &front = shapes.at(2);
    operation().select(back, false);
    // With true the object joins the selection, so back stays selected beside front.
    operation().select(front, true);
    edit(KRObjectOperation::editKindDeletion, [&] {
        // A copy of the list, because deselect shortens the selection while the loop runs.
        const auto selection = operation().selectedObjects();
        // Comes before the removals, while both objects still have their place on the page.
        undo().reserveUndoRecordChangeType(KRUndoRecordType::remove, selection);
        for (const auto& object : selection) {
            page->removeWithObject(object);
            operation().deselect(object);
        }
    });
    ASSERT_EQ(pageIDs(*page), QList<qint64>{middle->objectId()});

    operation().undoEdit();
    // The two return to positions 0 and 2 around middle; putting them simply on top would give
    // middle, back, front.
    EXPECT_EQ(pageIDs(*page), (QList<qint64>{back->objectId(), middle->objectId(), front->objectId()}));
    EXPECT_EQ(selectedIDs(), (QList<qint64>{back->objectId(), front->objectId()}));
    // The stored z index must equal the position in the list, without gaps or doubles, after the
    // objects are put back.
    for (const auto& object : page->allPageObjects())
        EXPECT_EQ(object->zIndex(), page->allPageObjects().indexOf(object));
    ASSERT_EQ(undo().redoRecords().size(), 1);
    // A redo record is named after what the undo did: undoing a removal adds the objects. The redo
    // turns it round again, so the undo record below is a removal once more.
    EXPECT_EQ(undo().redoRecords().first()->objectDataList().first()->type(), KRUndoRecordType::add);

    operation().redoEdit();
    EXPECT_EQ(pageIDs(*page), QList<qint64>{middle->objectId()});
    ASSERT_EQ(undo().undoRecords().size(), 1);
    EXPECT_EQ(undo().undoRecords().first()->type(), KRUndoRecordType::remove);
}

TEST_F(UndoApplyTest, aTextColourIsUndoneByItsCopyWhichOlderRecordsStillFind)
{
    // Two steps are recorded on the same text: a move, then a colour. Undoing the colour puts a
    // copy in the text's place, so the older move record can reach its object only through the ID.
    const auto page = openPage();
    auto text = std::make_shared<KRTextObject>();
    text->setPrintingFrame(QRectF(300, 300, 600, 200));
    text->resizeWithPreviewScale(1.0);
    text->setTextColor(KRColor{1, 0, 0, 1});
    ASSERT_TRUE(page->addObject(text));
    operation().select(text, false);
    const QRectF start = text->printingFrame();
    edit(KRObjectOperation::editKindMove, [&] { text->setPrintingFrame(start.translated(50, 0), 0.0); });
    // The copy is made at this point, while the text is still red and already moved by 50.
    ASSERT_TRUE(undo().reserveUndoRecordWithType(KRUndoRecordType::textProperty, {text}));
    text->setTextColor(KRColor{0, 0, 1, 1});
    undo().decideReserveUndoRecord();

    operation().undoEdit();
    // Looked up by ID, because text no longer stands on the page after the undo.
    const auto shown = std::dynamic_pointer_cast<KRTextObject>(operation().pageObjectWithID(text->objectId()));
    ASSERT_TRUE(shown);
    EXPECT_NE(shown, text);
    EXPECT_EQ(shown->textColor(), (KRColor{1, 0, 0, 1}));
    // The copy takes the place of the old object and does not stand beside it.
    EXPECT_EQ(pageIDs(*page), QList<qint64>{text->objectId()});
    EXPECT_TRUE(shown->isSelected());

    operation().undoEdit();  // the move, found again on the copy
    EXPECT_EQ(shown->printingFrame(), start);

    // The first redo repeats the move, the second the colour, in the order in which they were
    // made.
    operation().redoEdit();
    operation().redoEdit();
    // Looked up afresh, since redoing a text property may replace the object as undoing it does.
    const auto again = std::dynamic_pointer_cast<KRTextObject>(operation().pageObjectWithID(text->objectId()));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->textColor(), (KRColor{0, 0, 1, 1}));
    EXPECT_EQ(again->printingFrame(), start.translated(50, 0));
}

TEST_F(UndoApplyTest, bringingTheTopObjectForwardIsUndoneInPlaceWithoutANotice)
{
    const auto page = openPage();
    const auto back = placed(QRectF(100, 100, 200, 100), page);
    const auto top = placed(QRectF(150, 150, 200, 100), page);
    operation().select(top, false);
    // The record is reserved before it is known whether the order changes, so a step without
    // effect still lands on the undo stack.
    ASSERT_TRUE(undo().reserveUndoRecordWithType(KRUndoRecordType::orderUp, {top}));
    page->changeOrder(true, top);  // at the top: nothing moves
    page->updateAllObjectZIndex();
    undo().decideReserveUndoRecord();

    // Emptied so that the check at the end sees only what the undo reports.
    delegate.log.clear();
    operation().undoEdit();
    EXPECT_EQ(pageIDs(*page), (QList<qint64>{back->objectId(), top->objectId()}));
    EXPECT_TRUE(top->isSelected());
    ASSERT_EQ(undo().redoRecords().size(), 1);
    // The opposite direction is recorded even though no object moved.
    EXPECT_EQ(undo().redoRecords().first()->type(), KRUndoRecordType::orderDown);
    EXPECT_FALSE(delegate.log.contains("update"));
}

TEST_F(UndoApplyTest, anOrderStepIsUndoneAndRedone)
{
    const auto page = openPage();
    const auto a = placed(QRectF(100, 100, 200, 100), page);
    const auto b = placed(QRectF(150, 150, 200, 100), page);
    const auto c = placed(QRectF(200, 200, 200, 100), page);
    operation().select(a, false);
    ASSERT_TRUE(undo().reserveUndoRecordWithType(KRUndoRecordType::orderUp, {a}));
    // One call moves the object by one place, not to the top: a, b, c becomes b, a, c.
    page->changeOrder(true, a);
    // The z indexes are brought in line with the new order before the record is decided.
    page->updateAllObjectZIndex();
    undo().decideReserveUndoRecord();
    ASSERT_EQ(pageIDs(*page), (QList<qint64>{b->objectId(), a->objectId(), c->objectId()}));

    operation().undoEdit();
    EXPECT_EQ(pageIDs(*page), (QList<qint64>{a->objectId(), b->objectId(), c->objectId()}));
    operation().redoEdit();
    EXPECT_EQ(pageIDs(*page), (QList<qint64>{b->objectId(), a->objectId(), c->objectId()}));
    // Undo and redo each reverse the direction, so after both it is orderUp again.
    EXPECT_EQ(undo().undoRecords().first()->type(), KRUndoRecordType::orderUp);
}

TEST_F(UndoApplyTest, backgroundChangesStepBackAndForthThroughEachPattern)
{
    // Makes a new pattern on each call, so no two steps share an object; the patterns are told
    // apart by their colour.
    const auto colour = [](const KRColor& value) {
        auto pattern = std::make_shared<KRTemplateBackgroundPattern>();
        pattern->setType(KRBackgroundType::color);
        pattern->setPatternColor(value);
        return pattern;
    };
    const KRColor p0{1, 0, 0, 1}, p1{0, 1, 0, 1}, p2{0, 0, 1, 1};
    auto record = design();
    auto background = std::make_shared<KRTemplateBackgroundData>();
    background->setBackgroundPattern(colour(p0));
    // Set on the design before the page is opened from it, so that p0 is the pattern shown at the
    // start.
    record->editedPaperSize()->setBackgroundData(background);
    const auto page = openPage(0, record);
    // Asks the page each time, because a step replaces the pattern object.
    const auto shown = [&] { return page->currentBackgroundPattern()->patternColor(); };
    // As the background inspector does: the pattern shown is reserved, then replaced.
    for (const KRColor& next : {p1, p2}) {
        // The records hold the pattern being replaced: p0 in the first round, p1 in the second. p2
        // is in neither, so an undo has to keep the pattern it takes off for the redo to find.
        ASSERT_TRUE(undo().reserveUndoRecordWithBackground(KRUndoRecordType::background, page->currentBackgroundPattern()));
        page->updateBackgroundPattern(colour(next));
        undo().decideReserveUndoRecord();
    }
    ASSERT_EQ(shown(), p2);

    delegate.log.clear();
    operation().undoEdit();
    // The newest record goes first, so the colours run p2, p1, p0 and then back up to p2.
    EXPECT_EQ(shown(), p1);
    operation().undoEdit();
    EXPECT_EQ(shown(), p0);
    operation().redoEdit();
    EXPECT_EQ(shown(), p1);
    operation().redoEdit();
    EXPECT_EQ(shown(), p2);
    EXPECT_FALSE(delegate.log.contains("update"));
}

TEST_F(UndoApplyTest, anExchangeOfTwoFramePhotosIsUndoneAndRedone)
{
    const auto page = openPage(2);
    const QString first = writeImage("first.png", {40, 30});
    const QString second = writeImage("second.png", {30, 40}, Qt::blue);
    const auto slot1 = slotWith(*page, 1, QRectF(0, 0, 400, 300), first);
    const auto slot2 = slotWith(*page, 2, QRectF(500, 0, 400, 300), second);
    // Taken before the exchange together with the IDs; afterwards the slots are asked again for
    // what they show.
    const auto dragged = slot1->photoFrameObject();
    const auto target = slot2->photoFrameObject();
    const QString firstID = dragged->manageID();
    const QString secondID = target->manageID();
    // The list has one inner list for the page, with the slots' photo IDs in frame order.
    ASSERT_EQ(photoList->mapping(), std::optional(KRPhotoManager::Mapping{{firstID, secondID}}));

    // One record covers both photos, so a single undo restores both slots.
    ASSERT_TRUE(undo().reserveUndoRecordWithType(KRUndoRecordType::framePhotoSwap, {dragged, target}));
    ASSERT_TRUE(operation().replaceFramePhotoObject(dragged, target));
    undo().decideReserveUndoRecord();
    EXPECT_EQ(slot1->photoFrameObject()->originalPath(), second);
    EXPECT_EQ(slot2->photoFrameObject()->originalPath(), first);
    // The management IDs travel with the photos, so the list shows them in exchanged order.
    EXPECT_EQ(photoList->mapping(), std::optional(KRPhotoManager::Mapping{{secondID, firstID}}));
    EXPECT_EQ(selectedIDs(), QList<qint64>{target->objectId()});

    operation().undoEdit();
    EXPECT_EQ(slot1->photoFrameObject()->originalPath(), first);
    EXPECT_EQ(slot2->photoFrameObject()->originalPath(), second);
    // The list has to return to the original IDs too, not merely the pictures in the slots.
    EXPECT_EQ(photoList->mapping(), std::optional(KRPhotoManager::Mapping{{firstID, secondID}}));

    operation().redoEdit();
    EXPECT_EQ(slot1->photoFrameObject()->originalPath(), second);
    EXPECT_EQ(slot2->photoFrameObject()->originalPath(), first);

    // A drop on a slot of the same frame index changes nothing.
    EXPECT_FALSE(operation().replaceFramePhotoObject(dragged, dragged));
}

TEST_F(UndoApplyTest, aFramePhotoCorrectionKeepsThePhotoInTheListAndAloneInItsSlot)
{
    const auto page = openPage(2);
    const QString file = writeImage("photo.png", {40, 30});
    const auto slot = slotWith(*page, 2, QRectF(0, 0, 400, 300), file);
    const auto photo = slot->photoFrameObject();
    // The object ID outlives the replacement of the photo object by a copy, whereas its management
    // ID may change.
    const qint64 identity = photo->objectId();
    // Frame indexes start at 1 and positions in the list at 0, so the photo of frame 2 is the
    // second entry.
    ASSERT_EQ(photoList->mapping(), std::optional(KRPhotoManager::Mapping{{QString(), photo->manageID()}}));

    ASSERT_TRUE(undo().reserveUndoRecordWithType(KRUndoRecordType::photoCorrection, {photo}));
    const qint32 before = photo->vivoraInfo()->contrast();
    // The contrast is changed on a clone, so the settings the photo held until now are not altered
    // in place.
    auto corrected = photo->vivoraInfo()->clone();
    corrected->setContrast(before + 1);
    photo->setVivoraInfo(corrected);
    undo().decideReserveUndoRecord();

    // Checks the slot, the list and the lookup by ID against the photo now shown, whichever object
    // that is. A failed ASSERT leaves only the lambda, not the test; step tells in the message
    // which call it was.
    const auto expectListed = [&](const char* step) {
        const auto shown = slot->photoFrameObject();
        ASSERT_TRUE(shown) << step;
        EXPECT_EQ(shown->objectId(), identity) << step;
        EXPECT_EQ(photosIn(*slot), 1) << step;
        // Compared with the ID of the photo now shown: an entry that still named the replaced
        // object would fail here.
        EXPECT_EQ(photoList->mapping(), std::optional(KRPhotoManager::Mapping{{QString(), shown->manageID()}})) << step;
        ASSERT_EQ(photoList->selectedImages().size(), 1) << step;
        EXPECT_EQ(photoList->selectedImages().first()->imageID(), shown->manageID()) << step;
        EXPECT_EQ(photoList->selectedImages().first()->imagePath(), file) << step;
        EXPECT_EQ(operation().pageObjectWithID(identity), shown) << step;
    };
    operation().undoEdit();
    expectListed("undo");
    EXPECT_EQ(slot->photoFrameObject()->vivoraInfo()->contrast(), before);
    // The undo put the recorded copy into the slot, so photo is no longer the one shown.
    EXPECT_NE(slot->photoFrameObject(), photo);
    operation().redoEdit();
    expectListed("redo");
    EXPECT_EQ(slot->photoFrameObject()->vivoraInfo()->contrast(), before + 1);
}

TEST_F(UndoApplyTest, aPhotoPutIntoAnEmptySlotIsTakenOutAndPutBack)
{
    const auto page = openPage(2);
    const auto slot = slotWith(*page, 1, QRectF(0, 0, 400, 300), QString());
    // The photo object is there before it has a picture; the test fills and empties this one
    // object.
    const auto photo = slot->photoFrameObject();
    const QString file = writeImage("new.png", {40, 30});
    // Reserved as an addition although the object already stands in the slot: what is added, and
    // taken out by the undo, is its picture.
    ASSERT_TRUE(undo().reserveUndoRecordWithType(KRUndoRecordType::add, {photo}));
    ASSERT_TRUE(operation().addFramePhotoImageWithPath(file, photo, true));
    undo().decideReserveUndoRecord();
    // The entry of the first slot on the first page. It relies on the mapping being present and
    // not empty.
    const auto listed = [&] { return photoList->mapping()->first().first(); };
    ASSERT_EQ(listed(), photo->manageID());

    operation().undoEdit();
    EXPECT_FALSE(photo->hasImage());
    EXPECT_TRUE(photoList->selectedImages().isEmpty());
    // The picture's entry has to leave the mapping as well as the selected images.
    EXPECT_EQ(listed(), QString());

    operation().redoEdit();
    EXPECT_TRUE(photo->hasImage());
    EXPECT_EQ(photo->originalPath(), file);
    // Unlike a correction, this step keeps the same object in the slot.
    EXPECT_EQ(slot->photoFrameObject(), photo);
    ASSERT_EQ(photoList->selectedImages().size(), 1);
    EXPECT_EQ(photoList->selectedImages().first()->imageID(), photo->manageID());
    EXPECT_EQ(listed(), photo->manageID());
}

TEST_F(UndoApplyTest, photoBookSlotsTakeAFreshIdentityOutsideThePhotoList)
{
    const auto page = openPage(2);
    // The mode belongs to the shared manager, so it holds for the following calls until it is set
    // again below.
    KREditDataManager::sharedManager().setEditMode(KREditMode::photoBook);
    const auto slot = slotWith(*page, 1, QRectF(0, 0, 400, 300), QString());
    const QString before = slot->photoFrameObject()->manageID();
    ASSERT_TRUE(operation().addFramePhotoImageWithPath(writeImage("book.png", {40, 30}), slot->photoFrameObject(), true));
    // Filling the slot gives the photo a new management ID, while the list stays empty in this
    // mode.
    EXPECT_NE(slot->photoFrameObject()->manageID(), before);
    EXPECT_TRUE(photoList->selectedImages().isEmpty());

    // A file that does not load leaves no list entry behind (the list mode again).
    KREditDataManager::sharedManager().setEditMode(KREditMode::layout);
    // A second slot, so the book photo in the first has no part in the failed load.
    const auto empty = slotWith(*page, 2, QRectF(500, 0, 400, 300), QString());
    EXPECT_FALSE(operation().addFramePhotoImageWithPath(sourcePath("missing.png"), empty->photoFrameObject(), true));
    EXPECT_TRUE(photoList->selectedImages().isEmpty());
}

TEST_F(UndoApplyTest, fontSettingsRecordedAsAddressTextComeBackOnTheSameObject)
{
    const auto page = openPage();
    auto text = std::make_shared<KRTextObject>();
    text->setPrintingFrame(QRectF(300, 300, 600, 200));
    text->resizeWithPreviewScale(1.0);
    text->setFontName(QStringLiteral("Old"));
    text->setSize(12);
    text->setTextColor(KRColor{1, 0, 0, 1});
    ASSERT_TRUE(page->addObject(text));
    // This kind of record restores the settings on the live object, where textProperty puts a copy
    // in its place.
    ASSERT_TRUE(undo().reserveUndoRecordWithType(KRUndoRecordType::addressText, {text}));
    text->setFontName(QStringLiteral("New"));
    text->setSize(20);
    text->setTextColor(KRColor{0, 0, 1, 1});
    // Changed within the same step but not part of the record: the undo takes back font, size and
    // colour and leaves the text.
    text->setTextValue(QStringLiteral("kept"));
    undo().decideReserveUndoRecord();

    operation().undoEdit();
    // The pointer itself must be the same, not just the ID.
    EXPECT_EQ(operation().pageObjectWithID(text->objectId()), text);
    EXPECT_EQ(text->fontName(), "Old");
    EXPECT_EQ(text->size(), 12);
    EXPECT_EQ(text->textColor(), (KRColor{1, 0, 0, 1}));
    EXPECT_EQ(text->textValue(), "kept");
    operation().redoEdit();
    EXPECT_EQ(text->fontName(), "New");
    EXPECT_EQ(text->size(), 20);
}

TEST_F(UndoApplyTest, theCaptionOfACorrectedFramePhotoFollowsItsCopy)
{
    auto record = design();
    const auto& layout = record->editedPaperSize();
    auto frame = std::make_shared<KRTemplateImageFrame>();
    frame->setTopleft(QPointF(100, 100));
    frame->setSize(QSizeF(800, 600));
    // The caption below names the same index, which is what ties it to this frame.
    frame->setIndex(1);
    layout->setImageFrames(KRRecordList<KRTemplateImageFrame>{frame});
    auto caption = std::make_shared<KRTemplatePhotoDetail>();
    caption->setTopleft(QPointF(100, 700));
    caption->setSize(QSizeF(800, 100));
    caption->setFrameIndex(1);
    auto lines = std::make_shared<KRTemplatePhotoDetailInfo>();
    lines->setName(true);
    caption->setDetails(lines);
    layout->setPhotoDetails(KRRecordList<KRTemplatePhotoDetail>{caption});
    // Opened only when the frame and its caption are in the design, since the page takes both from
    // there.
    const auto page = openPage(1, record);
    ASSERT_EQ(page->photoFrames().size(), 1);
    ASSERT_EQ(page->photoSlots().photoDetails().size(), 1);
    const auto slot = page->photoFrames().first();
    ASSERT_TRUE(operation().addFramePhotoImageWithPath(writeImage("captioned.png", {40, 30}), slot->photoFrameObject(), true));

    // The record is decided without any change to the photo. That is enough here, because the undo
    // puts the recorded copy into the slot all the same.
    ASSERT_TRUE(undo().reserveUndoRecordWithType(KRUndoRecordType::photoCorrection, {slot->photoFrameObject()}));
    undo().decideReserveUndoRecord();
    operation().undoEdit();
    // The caption must point to the copy now in the slot; a link to the replaced photo would go on
    // describing an object off the page.
    EXPECT_EQ(page->photoSlots().photoDetails().first()->photoObject(), slot->photoFrameObject());
    EXPECT_EQ(photosIn(*slot), 1);
}
