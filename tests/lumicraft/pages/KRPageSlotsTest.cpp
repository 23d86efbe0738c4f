// Photo slots on the page: built from the layout in their order below the background, found by
// point and index, refitted to the frame border, emptied, saved from and rebuilt to the record;
// date captions placed on filled slots; slots, captions and dates in print views; removing a page
// drops its photos' corrected images and empties its slots.

#include "../objects/PhotoFixture.h"

#include "KRBackgroundPatternView.h"
#include "KRDateObject.h"
#include "KRImageView.h"
#include "KRPageDataManager.h"
#include "KRPhotoDetail.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRPhotoListServicesStandIn.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplateProject.h"
#include "PageTestSupport.h"
#include "ViewRenderer.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

class PageSlotsTest : public PageTest
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        ASSERT_TRUE(runtime.isValid() && sources.isValid());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        KRPhotoListServices::install(photoList);
        KRCorrectionServices::install(correction);
        // The manager is shared by the whole process, so pages left from an earlier test would
        // otherwise be counted in this one.
        KRPageDataManager::sharedManager().reset();
    }
    void TearDown() override
    {
        KRPageDataManager::sharedManager().reset();
        KRCorrectionServices::install(nullptr);
        KRPhotoListServices::install(nullptr);
        qunsetenv("XDG_RUNTIME_DIR");
        PageTest::TearDown();
    }

    // The index is the number by which photos and captions name their slot; the zindex only
    // decides how slots are stacked. The tests give them different orders to keep the two apart.
    static std::shared_ptr<KRTemplateImageFrame> imageFrame(const QRectF& rect, qint64 index, qint64 zindex)
    {
        auto frame = std::make_shared<KRTemplateImageFrame>();
        frame->setTopleft(rect.topLeft());
        frame->setSize(rect.size());
        frame->setIndex(index);
        frame->setZindex(zindex);
        return frame;
    }

    // A design of 2098 x 2976 whose slots have these rectangles; slot i has index i + 1 and the
    // zindex given; the border adds nothing. The first slot has a caption record below it.
    static std::shared_ptr<KRTemplateInfo> slotDesign(const QList<QRectF>& rects, const QList<qint64>& zindexes)
    {
        auto record = design(QSizeF(2098, 2976));
        const auto& layout = record->editedPaperSize();
        KRRecordList<KRTemplateImageFrame> frames;
        // Slot numbers start at 1, so position 0 in the list is frame index 1. A missing zindex
        // counts as 0, because value() returns a default past the end of the list.
        for (qsizetype i = 0; i < rects.size(); ++i)
            frames.append(imageFrame(rects.at(i), i + 1, zindexes.value(i)));
        layout->setImageFrames(frames);
        auto border = std::make_shared<KRTemplateVergeData>();
        border->setType(KRVergeType::BL);
        layout->setVergeData(border);
        // The caption is a strip 100 high directly under the first slot and as wide as it. For
        // rectA that is y 700 to 800. At least one rectangle is needed, since first() is called on
        // the list.
        auto caption = std::make_shared<KRTemplatePhotoDetail>();
        caption->setTopleft(rects.first().bottomLeft());
        caption->setSize(QSizeF(rects.first().width(), 100));
        caption->setFrameIndex(1);
        auto lines = std::make_shared<KRTemplatePhotoDetailInfo>();
        lines->setDate(true);
        lines->setName(true);
        caption->setDetails(lines);
        auto font = std::make_shared<KRTemplateFontInfo>();
        font->setSize(8);
        font->setColor(KRColor{0.2, 0.2, 0.2, 1});
        caption->setFontInfo(font);
        layout->setPhotoDetails(KRRecordList<KRTemplatePhotoDetail>{caption});
        return record;
    }

    // The returned path is also what the tests later compare with the path saved in the record.
    // The picture is 4:3, like the 800 x 600 slots. A failed save is reported with EXPECT because
    // the ASSERT macros cannot be used in a function that returns a value.
    QString writeImage(const QString& name, const QColor& colour = Qt::red) const
    {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = sources.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // Sets the image directly on the slot's photo object. Tests that look at date captions call
    // updateDateObjects() on the page afterwards.
    static void fill(const std::shared_ptr<KRPhotoFrame>& slot, const QString& path)
    {
        EXPECT_TRUE(slot->photoFrameObject()->setImageWithPath(path, false));
    }

    QTemporaryDir runtime;
    QTemporaryDir sources;
    std::shared_ptr<KRPhotoListServicesStandIn> photoList = std::make_shared<KRPhotoListServicesStandIn>();
    std::shared_ptr<RecordingCorrection> correction = std::make_shared<RecordingCorrection>();
};

const QRectF rectA(100, 100, 800, 600);
const QRectF rectB(500, 100, 800, 600);  // overlaps A on x 500 to 900
const QRectF rectC(100, 1000, 800, 600);

}  // namespace

TEST_F(PageSlotsTest, slotsAreBuiltInTheirOrderBelowTheBackground)
{
    // The zindexes 3, 1, 2 differ from the layout order: the second slot is lowest, then the
    // third, and the first is on top.
    auto page = builtPage(slotDesign({rectA, rectB, rectC}, {3, 1, 2}));
    const auto& frames = page->photoFrames();
    ASSERT_EQ(frames.size(), 3);
    EXPECT_EQ(frames.at(0)->printingFrame(), rectA);  // layout order
    // Looks up by frame index and not by position: index 2 is the slot at position 1. An index
    // that no slot has gives null.
    EXPECT_EQ(page->photoSlots().photoFrameAtFrameIndex(2), frames.at(1));
    EXPECT_EQ(page->photoSlots().photoFrameAtFrameIndex(7), nullptr);

    const auto at = [&](const std::shared_ptr<ViewNode>& view) { return page->indexOfSubview(view.get()); };
    // Bottom to top by zindex 1, 2, 3, all between the pattern and the background.
    EXPECT_EQ(at(page->patternView()), 0);
    EXPECT_LT(at(frames.at(1)), at(frames.at(2)));
    EXPECT_LT(at(frames.at(2)), at(frames.at(0)));
    EXPECT_LT(at(frames.at(0)), at(page->background()));
    EXPECT_LT(at(page->background()), at(page->workSpace()));
    EXPECT_LT(at(page->workSpace()), at(page->outlineSpace()));
    // The caption of the first slot, on its photo, below the background.
    ASSERT_EQ(page->photoSlots().photoDetails().size(), 1);
    // The caption found its photo through frame index 1 in its record, which is the slot at
    // position 0.
    EXPECT_EQ(page->photoSlots().photoDetails().first()->photoObject(), frames.at(0)->photoFrameObject());
    EXPECT_LT(at(page->photoSlots().photoDetails().first()), at(page->background()));

    // Every object: the slots' photos bottom to top, then the work space.
    auto object = PageTest::object(QRectF(1000, 2000, 100, 100));
    ASSERT_TRUE(page->addObject(object));
    const auto all = page->allPageObjects();
    // Three slot photos and the added object. The slots are all empty here, so a slot's photo
    // object exists and is listed before it has an image.
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all.at(0), frames.at(1)->photoFrameObject());
    EXPECT_EQ(all.at(1), frames.at(2)->photoFrameObject());
    EXPECT_EQ(all.at(2), frames.at(0)->photoFrameObject());
    EXPECT_EQ(all.at(3), object);
}

TEST_F(PageSlotsTest, pointsFindLayoutObjectsBeforeSlotPhotos)
{
    // A (zindex 2) lies over B (zindex 1); A's photo is shrunk to its top left 100 x 100.
    auto page = builtPage(slotDesign({rectA, rectB}, {2, 1}));
    const auto slotA = page->photoFrames().at(0);
    const auto slotB = page->photoFrames().at(1);
    // This frame is in the slot's own coordinates. On the page, where slot A starts at 100, 100,
    // the photo covers 100 to 200 on both axes.
    slotA->photoFrameObject()->setFrame(QRectF(0, 0, 100, 100));
    auto object = PageTest::object(QRectF(120, 120, 50, 50));
    ASSERT_TRUE(page->addObject(object));

    // The two lookups answer separately. topObjectAtPoint tries layout objects first, then the
    // slots' photos from the top down, passing through a slot whose photo is missed.
    // photoFrameAtPoint goes by the slot rectangles alone, so at 700, 400 it still names A while
    // the object found is B's photo.
    const struct
    {
        QPointF point;
        std::shared_ptr<KRObject> object;
        std::shared_ptr<KRPhotoFrame> slot;
    } cases[] = {
        {{140, 140}, object, slotA},                     // a layout object over a slot photo
        {{180, 180}, slotA->photoFrameObject(), slotA},  // in A's photo
        {{700, 400}, slotB->photoFrameObject(), slotA},  // A's photo missed, B's under it
        {{200, 600}, nullptr, slotA},                    // A's photo missed, nothing under it
        {{1200, 400}, slotB->photoFrameObject(), slotB},
        {{1900, 2900}, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y());
        EXPECT_EQ(page->topObjectAtPoint(c.point), c.object);
        EXPECT_EQ(page->photoFrameAtPoint(c.point), c.slot);
    }
}

TEST_F(PageSlotsTest, borderChangeRefitsSlotsAndMarksTheSessionEdited)
{
    // Two slots side by side, each half the paper wide and half of it high: 2 x 1049 = 2098 and 2
    // x 1488 = 2976.
    const auto record = slotDesign({QRectF(0, 0, 1049, 1488), QRectF(1049, 0, 1049, 1488)}, {1, 2});
    record->editedPaperSize()->setImageFramesMatrix();
    auto page = builtPage(record);
    // A reference into the record, so the checks below see what the border change writes there.
    const auto& layout = *record->editedPaperSize();
    const auto slot = page->photoFrames().at(1);
    EXPECT_EQ(slot->printingFrame(), slot->imageFrame()->rect());
    // Cleared after the page is built, so that a set flag at the end can come only from the border
    // change.
    KREditDataManager::sharedManager().setIsEdited(false);

    page->photoSlots().updatePhotoFrameMargin(0, 40);  // white border 40
    EXPECT_EQ(layout.vergeData()->type(), KRVergeType::WB);
    EXPECT_EQ(layout.vergeData()->width(), 40);
    // The expected rectangle is asked of the layout itself, so this tests that slot and record
    // agree. The check that it differs from the plain rectangle makes sure the border had an
    // effect at all.
    const QRectF bordered = layout.vergeFrameWithImageFrame(*slot->imageFrame());
    EXPECT_NE(bordered, slot->imageFrame()->rect());
    EXPECT_EQ(slot->printingFrame(), bordered);
    EXPECT_EQ(slot->frame(), bordered);  // at preview scale 1
    EXPECT_TRUE(KREditDataManager::sharedManager().isEdited());
}

TEST_F(PageSlotsTest, photosOfOneFileAndEmptyingEverySlot)
{
    auto page = builtPage(slotDesign({rectA, rectB, rectC}, {1, 2, 3}));
    const auto& frames = page->photoFrames();
    const QString sea = writeImage("sea.png");
    fill(frames.at(0), sea);
    fill(frames.at(1), writeImage("hill.png", Qt::green));
    fill(frames.at(2), sea);
    // Returns the photos that use this file, in layout order; the second slot holds another file
    // and is left out.
    const auto same = page->photoSlots().sameFrameObjectsWithImagePath(sea);
    ASSERT_EQ(same.size(), 2);
    EXPECT_EQ(same.at(0), frames.at(0)->photoFrameObject());
    EXPECT_EQ(same.at(1), frames.at(2)->photoFrameObject());

    // Empties every slot of the page. The photo list is told once for each slot, so three
    // deletions are noted although two slots share a file.
    page->photoSlots().removePhotoFrameObject();
    for (const auto& slot : frames)
        EXPECT_TRUE(slot->isEmpty());
    EXPECT_EQ(photoList->deletedImageIDs.size(), 3);
    EXPECT_TRUE(page->photoSlots().sameFrameObjectsWithImagePath(sea).isEmpty());
}

TEST_F(PageSlotsTest, framePhotosAreSavedFromTheirSlotsAndRebuiltFromTheRecord)
{
    const auto record = slotDesign({rectA, rectB, rectC}, {1, 2, 3});
    auto free = std::make_shared<KRTemplatePhoto>();
    // Frame index -1 marks an image that lies in no slot.
    free->setFrameIndex(-1);
    free->setImageName(QStringLiteral("missing.png"));
    record->editedPaperSize()->setPhotos(KRRecordList<KRTemplatePhoto>{free});
    KRPageKinds::shared().additionalImage = {};  // free images not built: kept as read
    auto page = builtPage(record);
    fill(page->photoFrames().at(1), writeImage("b.png"));
    fill(page->photoFrames().at(2), writeImage("c.png", Qt::blue));
    // A quarter turn swaps the sides of the frame, so the rebuilt page must restore both the angle
    // and the place for the frames to match.
    page->photoFrames().at(2)->photoFrameObject()->rotateWithDegree(90);

    // Saving writes the photos into the record the page was built from. The first slot is empty
    // and adds no entry, so two slot photos and the free image make three.
    page->templateDataForSaving();
    // Copies the list, so the second save further down cannot change which entries are compared.
    const auto saved = *record->editedPaperSize()->photos();
    ASSERT_EQ(saved.size(), 3);  // the filled slots in slot order, then the free image
    EXPECT_EQ(saved.at(0)->frameIndex(), 2);
    EXPECT_EQ(saved.at(0)->imagePath(), sources.filePath("b.png"));
    EXPECT_EQ(saved.at(1)->frameIndex(), 3);
    // Compares pointers: the free image must be the very record that was read, not a new one with
    // equal contents.
    EXPECT_EQ(saved.at(2), free);

    // Built from the same record while the first page is still alive, so the frames of both can be
    // compared.
    auto rebuilt = builtPage(record);
    EXPECT_TRUE(rebuilt->photoFrames().at(0)->isEmpty());
    EXPECT_FALSE(rebuilt->photoFrames().at(1)->isEmpty());
    EXPECT_FALSE(rebuilt->photoFrames().at(2)->isEmpty());
    // The turned photo is back at its place, up to the objects' single-precision turning.
    const QRectF before = page->photoFrames().at(2)->photoFrameObject()->frame();
    const QRectF after = rebuilt->photoFrames().at(2)->photoFrameObject()->frame();
    EXPECT_NEAR(after.x(), before.x(), 1e-3);
    EXPECT_NEAR(after.y(), before.y(), 1e-3);
    EXPECT_NEAR(after.width(), before.width(), 1e-3);
    EXPECT_NEAR(after.height(), before.height(), 1e-3);
    EXPECT_EQ(rebuilt->photoFrames().at(2)->photoFrameObject()->frameRotation(), 90);
    rebuilt->templateDataForSaving();
    const auto again = *record->editedPaperSize()->photos();
    ASSERT_EQ(again.size(), 3);
    // Covers only the two slot photos, which are written anew from the page on each save.
    for (qsizetype i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(again.at(i)->center().x(), saved.at(i)->center().x(), 1e-3);
        EXPECT_NEAR(again.at(i)->center().y(), saved.at(i)->center().y(), 1e-3);
        // The centre has passed its tolerance check, so it is set equal here; the comparison that
        // follows can then be exact for all the other values.
        again.at(i)->setCenter(saved.at(i)->center());
        EXPECT_EQ(again.at(i)->dictionaryRepresentation(), saved.at(i)->dictionaryRepresentation());
    }
}

TEST_F(PageSlotsTest, aPhotoWhoseFileIsGoneIsSavedAsReadUntilReplaced)
{
    const auto record = slotDesign({rectA, rectB}, {1, 2});
    auto gone = std::make_shared<KRTemplatePhoto>();
    gone->setFrameIndex(1);
    // The folder "unplugged" is never created, so the file cannot be loaded and the slot stays
    // empty when the page is built.
    gone->setImagePath(sources.filePath("unplugged/photo.jpg"));
    record->editedPaperSize()->setPhotos(KRRecordList<KRTemplatePhoto>{gone});
    auto page = builtPage(record);
    ASSERT_TRUE(page->photoFrames().at(0)->isEmpty());

    page->templateDataForSaving();
    ASSERT_EQ(record->editedPaperSize()->photos()->size(), 1);
    EXPECT_EQ(record->editedPaperSize()->photos()->at(0)->imagePath(), sources.filePath("unplugged/photo.jpg"))
        << "saving keeps the reference to the missing file";

    // A new photo in the slot must take the place of the kept entry and not be added beside it,
    // hence a size of 1 again.
    auto reopened = builtPage(record);
    fill(reopened->photoFrames().at(0), writeImage("new.png"));
    reopened->templateDataForSaving();
    ASSERT_EQ(record->editedPaperSize()->photos()->size(), 1);
    EXPECT_EQ(record->editedPaperSize()->photos()->at(0)->imagePath(), sources.filePath("new.png"));
}

// The caption's lower right corner lies 1 % of the slot's size inside the visible part: 800 x 600
// gives 8 and 6, so rectA, ending at 900, 700, gives 892, 694. At the paper's edge the printer
// margin counts instead if it is larger: 2098 - 40 = 2058, but with a margin of 5 the 8 stays and
// gives 2090.
TEST_F(PageSlotsTest, dateCaptionsSitInTheVisibleCornerOfFilledSlots)
{
    struct Case
    {
        const char* name;
        bool datesOn;
        double margin;  // printer margin, 0 borderless
        KRTemplateFunction function;
        QRectF slot;
        std::optional<QPointF> farCorner;  // of the caption; none: no caption
    };
    const QRectF touchingRight(1298, 100, 800, 600);
    using enum KRTemplateFunction;
    // In the "visible part only" case the slot runs past the paper to 2498, 3176 and is cut at
    // 2098, 2976. The inset still comes from the whole slot: 1 % of the visible 400 would give
    // 2094, not 2090.
    const Case cases[] = {
        {"dates off", false, 0, layout, rectA, std::nullopt},
        {"borderless: 1 % in", true, 0, layout, rectA, QPointF(892, 694)},
        {"margin 40 at the right edge: on the outline", true, 40, layout, touchingRight, QPointF(2058, 694)},
        {"margin 5, 1 % is more", true, 5, layout, touchingRight, QPointF(2090, 694)},
        {"disc case: no outline", true, 40, discCase, touchingRight, QPointF(2090, 694)},
        {"visible part only", true, 0, layout, QRectF(1698, 2576, 800, 600), QPointF(2090, 2970)},
        {"off the page", true, 0, layout, QRectF(2200, 100, 800, 600), std::nullopt},
    };
    const QString photo = writeImage("p.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPaper(QSizeF(2098, 2976), c.margin);
        const auto record = slotDesign({c.slot, rectC}, {1, 2});
        record->setFunction(c.function);
        auto project = std::make_shared<KRTemplateProject>();
        project->addTemplateInfo(record);
        KREditDataManager::sharedManager().setLoadedProject(project);
        KREditDataManager::sharedManager().setIsShowDate(c.datesOn);
        auto page = builtPage(record);
        fill(page->photoFrames().at(0), photo);  // the second slot stays empty
        page->updateDateObjects();
        if (!c.farCorner) {
            EXPECT_TRUE(page->dateCaptions().dateObjects().isEmpty());
            continue;
        }
        // One caption for two slots: an empty slot gets none.
        ASSERT_EQ(page->dateCaptions().dateObjects().size(), 1);
        const auto caption = page->dateCaptions().dateObjects().first();
        EXPECT_NEAR(caption->frame().right(), c.farCorner->x(), 1e-6);
        EXPECT_NEAR(caption->frame().bottom(), c.farCorner->y(), 1e-6);
        EXPECT_EQ(caption->printingFrame(), caption->frame());  // at preview scale 1
        // The caption sits directly below the outline layer, and so above the photos, the
        // background and the work space.
        EXPECT_EQ(page->indexOfSubview(caption.get()) + 1, page->indexOfSubview(page->outlineSpace().get()));
        EXPECT_FALSE(caption->textValue().isEmpty());

        // Emptying the photo (the page hears of it) takes the caption away.
        const auto framed = page->photoFrames().at(0)->photoFrameObject();
        // Deleting empties the photo, and removeProcessWithObject() is how the page hears of it.
        // The caption is still held by this test, so its missing superview can be checked after
        // the page has let it go.
        framed->deleteObject();
        page->removeProcessWithObject(framed);
        EXPECT_TRUE(page->dateCaptions().dateObjects().isEmpty());
        EXPECT_EQ(caption->superview(), nullptr);
    }
}

TEST_F(PageSlotsTest, printAndThumbnailViewsHoldSlotsCaptionsAndDates)
{
    const auto record = slotDesign({rectA, rectB}, {2, 1});
    auto project = std::make_shared<KRTemplateProject>();
    project->addTemplateInfo(record);
    KREditDataManager::sharedManager().setLoadedProject(project);
    KREditDataManager::sharedManager().setIsShowDate(true);
    auto page = builtPage(record);
    fill(page->photoFrames().at(0), writeImage("a.png"));
    page->updateDateObjects();
    ASSERT_TRUE(page->addObject(PageTest::object(QRectF(1000, 2000, 100, 100))));

    for (const bool thumbnail : {false, true}) {
        SCOPED_TRACE(thumbnail);
        const auto view = thumbnail ? page->thumbnailView() : page->printView();
        QStringList layers;
        for (const auto& child : view->subviews()) {
            const ViewNode* node = child.get();
            // The first cast that succeeds names the layer; a child that is none of the listed
            // kinds counts as an object.
            layers << (dynamic_cast<const KRBackgroundPatternView*>(node) ? "pattern"
                           : dynamic_cast<const KRPhotoFrame*>(node)      ? "slot"
                           : dynamic_cast<const KRPhotoDetail*>(node)     ? "caption"
                           : dynamic_cast<const KRDateObject*>(node)      ? "date"
                           : dynamic_cast<const KRImageView*>(node)       ? "background"
                                                                          : "object");
        }
        // Captions are placed below their slots; the slots are sorted among their places.
        EXPECT_EQ(layers, QStringList({"pattern", "slot", "caption", "slot", "background", "object", "date"}));
        const double scale = thumbnail ? 0.1 : 1.0;
        // Child 3 is the copy of slot A: B has the lower zindex and comes first at position 1,
        // followed by A's caption.
        const auto slotCopy = std::static_pointer_cast<KRPhotoFrame>(view->subviews().at(3));
        EXPECT_EQ(slotCopy->frame(), QRectF(rectA.topLeft() * scale, rectA.size() * scale));
        EXPECT_FALSE(slotCopy->isEmpty());
    }
    EXPECT_EQ(page->dateCaptions().dateObjects().size(), 1);  // the page is unchanged
    EXPECT_EQ(page->dateCaptions().dateObjects().first()->superview(), page.get());

    // For a person to look at: the filled slot with its caption (date and file name) and its
    // date at the bottom right, the empty slot below it with its placeholder, the object.
    const QString folder = QStringLiteral(LUMICRAFT_BINARY_DIR "/pictures/pages");
    QDir().mkpath(folder);
    page->setDisplayScale(1.0);
    auto host = std::make_shared<ViewNode>(QRectF(0, 0, 632, 832));
    host->addSubview(page);
    // The page now has a host, so this call fits it to 632 x 832, at 800 / 2976. The dates are
    // updated after that, for the new scale. The test only requires that the picture can be saved.
    page->setDisplayScale(1.0);
    page->updateDateObjects();
    EXPECT_TRUE(ViewRenderer::renderImage(*host, PaintContext(), Qt::lightGray).save(folder + "/page-slots.png"));
}

TEST_F(PageSlotsTest, removingAPageDropsCorrectedImagesAndEmptiesItsSlots)
{
    auto project = std::make_shared<KRTemplateProject>();
    project->addTemplateInfo(slotDesign({rectA, rectB}, {1, 2}));
    project->addTemplateInfo(design(QSizeF(2098, 2976)));
    // This record's page is never loaded, so the manage ID in its photo record is the only trace
    // of a corrected image.
    auto unloaded = slotDesign({rectA}, {1});
    auto kept = std::make_shared<KRTemplatePhoto>();
    kept->setFrameIndex(1);
    kept->setManageID(QStringLiteral("unloaded-photo"));
    unloaded->editedPaperSize()->setPhotos(KRRecordList<KRTemplatePhoto>{kept});
    project->addTemplateInfo(unloaded);
    KREditDataManager::sharedManager().setLoadedProject(project);
    KRPageDataManager& pages = KRPageDataManager::sharedManager();
    pages.initProjectPages();
    pages.changeCurrentPageWithIndex(0);
    const auto entry = pages.currentPageData();
    // Builds the view for the current page only. The test keeps its own reference to it, so the
    // slots can still be read after the page is removed.
    entry->loadPageView();
    const auto page = entry->pageView();
    fill(page->photoFrames().at(0), writeImage("a.png"));
    fill(page->photoFrames().at(1), writeImage("b.png"));
    // The IDs are read now because the removal empties the slots.
    const QString idA = page->photoFrames().at(0)->photoFrameObject()->manageID();
    const QString idB = page->photoFrames().at(1)->photoFrameObject()->manageID();

    pages.removeCurrentPage();
    EXPECT_EQ(pages.pageDataList().size(), 2);
    EXPECT_TRUE(correction->calls.contains("remove " + idA));
    EXPECT_TRUE(correction->calls.contains("remove " + idB));
    EXPECT_TRUE(page->photoFrames().at(0)->isEmpty());
    EXPECT_TRUE(page->photoFrames().at(1)->isEmpty());

    // A page that is not loaded: its record's photos.
    pages.changeCurrentPageWithIndex(1);
    correction->calls.clear();
    pages.removeCurrentPage();
    // The calls were cleared just before, so the whole list can be compared: exactly one removal,
    // with the ID from the record.
    EXPECT_EQ(correction->calls, QStringList{"remove unloaded-photo"});
    EXPECT_EQ(pages.pageDataList().size(), 1);
}
