// The undo and redo stacks and their records: depth, refused reservations, the redo stack after a
// new edit, the z-index order, the removal made of a moved frame photo, and the cache files of
// the photo copies records hold.

#include "UndoTestSupport.h"

#include "KRAdditionalImageObject.h"
#include "KRTextObject.h"

#include <gtest/gtest.h>

namespace {

// Cases that look at the records themselves rather than at the page. Records come in two sorts:
// some refer to the live object, others own a copy of it. A photo copy has its own management ID
// and its own cache files, so dropping a record must delete those files unless the copy has gone
// onto the page.
class UndoRecordsTest : public UndoFixture
{
protected:
    // Cache files belonging to a management ID.
    static QStringList filesOf(const QString& manageID) { return cacheFiles().filter(manageID, Qt::CaseInsensitive); }

    // A free image showing a fresh file, on page when given.
    std::shared_ptr<KRAdditionalImageObject> freeImage(const std::shared_ptr<KRPage>& page = nullptr)
    {
        auto image = std::make_shared<KRAdditionalImageObject>(QRectF(0, 0, 400, 300), std::nullopt, 1.0);
        // The counter gives each image its own file name: free1.png, free2.png and so on. EXPECT
        // is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(image->setImageWithPath(writeImage(QStringLiteral("free%1.png").arg(++mImages), {40, 30}), false));
        image->setPrintingFrame(QRectF(100, 100, 400, 300));
        image->resizeWithPreviewScale(1.0);
        if (page)
            page->addObject(image);
        return image;
    }

private:
    // Starts at 0 in each test, as the fixture is built anew for it.
    int mImages = 0;
};

}  // namespace

TEST_F(UndoRecordsTest, stacksKeepTheTenNewestRecords)
{
    const auto page = openPage();
    QList<std::shared_ptr<KRObject>> objects;
    // One step more than the stack holds, each with its own object, so the object ID tells which
    // record is which.
    for (int i = 0; i < 11; ++i) {
        objects << placed(QRectF(10 * i, 0, 50, 50), page);
        ASSERT_TRUE(undo().reserveUndoRecordWithType(KRUndoRecordType::commonEdit, {objects.last()}));
        undo().decideReserveUndoRecord();
    }
    ASSERT_EQ(undo().undoRecords().size(), KRUndoRedoManager::kStackDepth);
    // Newest first; the first record was dropped.
    EXPECT_EQ(undo().undoRecords().first()->objectDataList().first()->objectID(), objects.last()->objectId());
    // Of the objects 0 to 10, object 0 has lost its record, so the oldest one left belongs to
    // object 1.
    EXPECT_EQ(undo().undoRecords().last()->objectDataList().first()->objectID(), objects.at(1)->objectId());
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(undo().canUndo());
        operation().undoEdit();
    }
    EXPECT_FALSE(undo().canUndo());
    // The redo stack takes all ten undone records, so none is lost on the way back.
    EXPECT_EQ(undo().redoRecords().size(), 10);
    // Taking from the empty stack yields null.
    EXPECT_EQ(undo().dequeueUndoRecord(), nullptr);
}

TEST_F(UndoRecordsTest, refusedReservationsChangeNothing)
{
    const auto first = placed(QRectF(0, 0, 50, 50));
    const auto second = placed(QRectF(100, 0, 50, 50));
    // The two ways to be refused: no kind given, and a kind given without objects.
    const struct
    {
        KRUndoRecordType type;
        QList<std::shared_ptr<KRObject>> objects;
    } refused[] = {{KRUndoRecordType::none, {first}}, {KRUndoRecordType::commonEdit, {}}};
    for (const auto& reservation : refused) {
        EXPECT_FALSE(undo().reserveUndoRecordWithType(reservation.type, reservation.objects));
        EXPECT_EQ(undo().reservedUndoRecord(), nullptr);
    }
    EXPECT_FALSE(undo().reserveUndoRecordWithBackground(KRUndoRecordType::background, nullptr));

    // While one is pending every further reservation fails; the first one is decided.
    ASSERT_TRUE(undo().reserveUndoRecordWithType(KRUndoRecordType::commonEdit, {first}));
    EXPECT_FALSE(undo().reserveUndoRecordWithType(KRUndoRecordType::commonEdit, {second}));
    EXPECT_FALSE(
        undo().reserveUndoRecordWithBackground(KRUndoRecordType::background, std::make_shared<KRTemplateBackgroundPattern>()));
    undo().decideReserveUndoRecord();
    ASSERT_EQ(undo().undoRecords().size(), 1);
    EXPECT_EQ(undo().undoRecords().first()->objectDataList().first()->objectID(), first->objectId());

    // Deciding with nothing reserved keeps the redo stack; a decided record empties it.
    undo().addRedoRecordWithInfo(KRUndoRedoInfo::initWithType(KRUndoRecordType::commonEdit, {second}));
    undo().decideReserveUndoRecord();
    EXPECT_EQ(undo().redoRecords().size(), 1);
    ASSERT_TRUE(undo().reserveUndoRecordWithType(KRUndoRecordType::commonEdit, {second}));
    undo().decideReserveUndoRecord();
    EXPECT_TRUE(undo().redoRecords().isEmpty());
    // A null record is turned down rather than stored.
    EXPECT_FALSE(undo().addUndoRecordWithInfo(nullptr));
}

TEST_F(UndoRecordsTest, snapshotsKeepGeometryAndTheStackingBesideThem)
{
    const auto page = openPage();
    const auto back = placed(QRectF(10, 20, 30, 40), page);
    const auto front = placed(QRectF(50, 60, 70, 80), page);
    // Set before the snapshot is taken, which has to carry the angle along with both frames.
    front->setFrameRotation(30);
    const auto data = KRUndoRedoData::initWithType(KRUndoRecordType::commonEdit, front);
    EXPECT_EQ(data->recordObject(), front);  // a live reference
    EXPECT_EQ(data->objectID(), front->objectId());
    EXPECT_EQ(data->printFrame(), front->printingFrame());
    EXPECT_EQ(data->frame(), front->frame());
    EXPECT_EQ(data->rotate(), 30);
    EXPECT_EQ(data->zIndex(), 1);
    // The snapshot covers the stacking of the whole page, not just its own object: back at 0 and
    // front at 1.
    EXPECT_EQ(data->objectsZIndex(), (QMap<qint64, qint64>{{back->objectId(), 0}, {front->objectId(), 1}}));
    // Kinds that replace the object hold a copy with the same identity.
    const auto copied = KRUndoRedoData::initWithType(KRUndoRecordType::shapeProperty, front);
    // A different object with the same ID, so lookups by ID find the copy once it is on the page.
    ASSERT_NE(copied->recordObject(), front);
    EXPECT_EQ(copied->recordObject()->objectId(), front->objectId());
    EXPECT_EQ(copied->recordObject()->zIndex(), 1);
}

TEST_F(UndoRecordsTest, zIndexSortOrdersSnapshotsAscending)
{
    QList<std::shared_ptr<KRUndoRedoData>> snapshots;
    // Deliberately out of order, so the sort has to move something.
    for (const qint64 z : {3, 1, 2}) {
        const auto object = placed(QRectF(0, 0, 10, 10));
        object->setZIndex(z);
        snapshots << KRUndoRedoData::initWithType(KRUndoRecordType::orderUp, object);
    }
    // The comparison gives a negative, zero or positive number, while the sort wants a strict
    // "comes before". Testing for < 0 makes equal indexes count as not before each other.
    std::stable_sort(snapshots.begin(), snapshots.end(),
                     [](const auto& a, const auto& b) { return KRUndoRedoZIndexSort(*a, *b) < 0; });
    QList<qint64> order;
    for (const auto& snapshot : snapshots)
        order << snapshot->zIndex();
    EXPECT_EQ(order, (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(KRUndoRedoZIndexSort(*snapshots.at(0), *snapshots.at(0)), 0);
    // After the sort the last snapshot has index 3 and the first 1, so the larger one on the left
    // gives 1.
    EXPECT_EQ(KRUndoRedoZIndexSort(*snapshots.at(2), *snapshots.at(0)), 1);
}

TEST_F(UndoRecordsTest, aMovedFramePhotoTurnedIntoARemovalGoesBackFirst)
{
    const auto page = openPage(2);
    const auto slot = slotWith(*page, 1, QRectF(0, 0, 400, 300), writeImage("a.png", {40, 30}));
    const auto photo = slot->photoFrameObject();
    const QRectF before = photo->frame();
    ASSERT_TRUE(undo().reserveUndoRecordWithType(KRUndoRecordType::commonEdit, {photo}));
    // Moves the photo by (25, 10) while the reservation is pending, as a drag would before it ends
    // in a removal.
    photo->setFrame(before.translated(25, 10), 0.0);

    undo().reserveUndoRecordChangeType(KRUndoRecordType::remove, {photo});
    const auto data = undo().reservedUndoRecord()->objectDataList().first();
    // The photo is put back before it is copied; otherwise the copy would hold the moved frame and
    // an undo would restore the photo in the wrong place.
    EXPECT_EQ(photo->frame(), before);
    EXPECT_EQ(data->type(), KRUndoRecordType::remove);
    ASSERT_NE(data->recordObject(), photo);
    // Not owned here: the record keeps the copy alive, and the pointer serves below to recognise
    // it by its address.
    const auto* copy = dynamic_cast<const KRPhotoFrameObject*>(data->recordObject().get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->frame(), before);
    EXPECT_EQ(data->originalImagePath(), photo->originalPath());
    EXPECT_EQ(data->manageID(), copy->manageID());
    EXPECT_NE(data->vivoraInfo(), nullptr);
    EXPECT_NE(data->effectInfo(), nullptr);

    // Already a removal: no second copy is made.
    undo().reserveUndoRecordChangeType(KRUndoRecordType::remove, {photo});
    EXPECT_EQ(undo().reservedUndoRecord()->objectDataList().first()->recordObject().get(), copy);
    // Ends the pending reservation, which was never meant to become a step.
    undo().cancelReserveUndoRecord();
}

TEST_F(UndoRecordsTest, droppedRecordsDeleteOnlyTheirPhotoCopiesFiles)
{
    const auto page = openPage();
    const auto image = freeImage(page);
    // Not a photo, so its record has no cache files to delete.
    auto text = std::make_shared<KRTextObject>();
    ASSERT_TRUE(undo().reserveUndoRecordWithType(KRUndoRecordType::textProperty, {text}));
    undo().decideReserveUndoRecord();
    ASSERT_TRUE(undo().reserveUndoRecordWithType(KRUndoRecordType::photoReplace, {image}));
    undo().decideReserveUndoRecord();
    // The newest record stands first, which is the photo's and not the text's.
    const auto copy
        = std::dynamic_pointer_cast<KRPhotoObject>(undo().undoRecords().first()->objectDataList().first()->recordObject());
    ASSERT_TRUE(copy);
    ASSERT_FALSE(filesOf(copy->manageID()).isEmpty());
    // The live image has files under its own ID, and these must outlast the record.
    const QStringList liveFiles = filesOf(image->manageID());
    ASSERT_FALSE(liveFiles.isEmpty());

    const QStringList before = cacheFiles();
    undo().clearRecords();
    EXPECT_TRUE(filesOf(copy->manageID()).isEmpty());
    EXPECT_EQ(filesOf(image->manageID()), liveFiles);
    // The type-7 record held no photo: nothing else went.
    QStringList remaining = before;
    // Takes just the copy's files out of the earlier list, so the comparison fails both when a
    // file is left behind and when one too many is deleted.
    remaining.removeIf([&](const QString& file) { return file.contains(copy->manageID(), Qt::CaseInsensitive); });
    EXPECT_EQ(cacheFiles(), remaining);
}

TEST_F(UndoRecordsTest, aCancelledDeletionLeavesNoCopyFilesAndARollBackKeepsThem)
{
    const auto page = openPage();
    const auto image = freeImage(page);
    ASSERT_TRUE(operation().select(image, false));
    // Taken before the edit, so a file left over from the reservation's copy would show up as a
    // difference.
    const QStringList before = cacheFiles();

    // Refused: the reservation's copy goes with it.
    operation().editObject(KRObjectOperation::editKindDeletion, [] { return qint64(KRObjectOperation::editResultCancel); });
    EXPECT_EQ(cacheFiles(), before);
    EXPECT_FALSE(undo().canUndo());

    // Rolled back: the copy stands on the page in place of the removed image, with its files.
    operation().editObject(KRObjectOperation::editKindDeletion, [&] {
        undo().reserveUndoRecordChangeType(KRUndoRecordType::remove, {image});
        page->removeWithObject(image);
        return qint64(KRObjectOperation::editResultRollBack);
    });
    // The copy carries the ID of the removed image, so the lookup finds it in the image's place.
    const auto restored = std::dynamic_pointer_cast<KRPhotoObject>(operation().pageObjectWithID(image->objectId()));
    ASSERT_TRUE(restored);
    EXPECT_NE(restored, image);
    // The copy has passed from the record to the page, so giving up the record must not delete its
    // files.
    EXPECT_FALSE(filesOf(restored->manageID()).isEmpty());
    EXPECT_FALSE(undo().canUndo());
    EXPECT_FALSE(undo().canRedo());
    // Nothing may stay pending, since a pending record makes further reservations fail.
    EXPECT_EQ(undo().reservedUndoRecord(), nullptr);
}
