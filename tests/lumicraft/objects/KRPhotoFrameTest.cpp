/*
 * Tests photo slots from template record to pixels. A helper describes a slot in print units,
 * another builds the KRPhotoFrame and loads a picture into its photo object, and the tests then
 * read the resulting frames, make print or thumbnail copies, or render them and examine the
 * pixels. Printing frames stay in print units while view frames are multiplied by the preview
 * scale. Edit mode, page use and page version live in a context shared by all slots of a test, so
 * the moment at which a test changes them matters.
 */
#include "KRPhotoFrame.h"

#include "KRCoordinateConverter.h"
#include "KRImageView.h"
#include "KRLocalization.h"
#include "KRPhotoFrameObject.h"
#include "KRPhotoListServices.h"
#include "KRPhotoListServicesStandIn.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplatePhoto.h"
#include "KREffectInfo.h"
#include "KRImageEffect.h"
#include "PhotoFixture.h"
#include "PictureDifference.h"
#include "SamplePhoto.h"
#include "ViewRenderer.h"

#include <QFile>
#include <QPainter>

#include <cmath>

namespace {

class KRPhotoFrameTest : public PhotoFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes up first and goes down last, so the photo list services are
        // installed and removed while the rest of the fixture is in place.
        PhotoFixture::SetUp();
        photoList = std::make_shared<KRPhotoListServicesStandIn>();
        KRPhotoListServices::install(photoList);
    }
    void TearDown() override
    {
        KRPhotoListServices::install(nullptr);
        PhotoFixture::TearDown();
    }

    // The rectangle is in print units. Fitting 0 makes a photo fill the slot and 1 makes it fit
    // inside. The index is fixed at 2 so that tests can check that it reaches the photo and its
    // records.
    static std::shared_ptr<KRTemplateImageFrame> imageFrame(const QRectF& rect, double angle = 0.0, qint64 fitting = 0)
    {
        auto frame = std::make_shared<KRTemplateImageFrame>();
        frame->setTopleft(rect.topLeft());
        frame->setSize(rect.size());
        frame->setAngle(angle);
        frame->setFitting(KRPhotoFitting(fitting));
        frame->setIndex(2);
        return frame;
    }
    // A slot of the frame holding the file (none for an empty slot).
    std::shared_ptr<KRPhotoFrame> filledSlot(const std::shared_ptr<KRTemplateImageFrame>& frame, const QString& path,
                                             double scale = 1.0, qint64 frameCount = 1)
    {
        auto slot = KRPhotoFrame::initWithImageFtame(frame, nullptr, scale, frameCount);
        if (!path.isEmpty()) {
            // A failed load is reported here but does not stop the test, and the slot is returned
            // regardless. Tests that expect a refusal therefore load the picture themselves.
            EXPECT_TRUE(slot->photoFrameObject()->setImageWithPath(path, false));
        }
        return slot;
    }
    static void expectRect(const QRectF& actual, const QRectF& expected)
    {
        // The tolerance absorbs expected values written with three decimals, such as 1333.333.
        EXPECT_NEAR(actual.x(), expected.x(), 0.05);
        EXPECT_NEAR(actual.y(), expected.y(), 0.05);
        EXPECT_NEAR(actual.width(), expected.width(), 0.05);
        EXPECT_NEAR(actual.height(), expected.height(), 0.05);
    }
    static QImage render(ViewNode& node)
    {
        // The picture starts fully transparent and holds premultiplied colours, so the alpha of a
        // pixel is what the node drew there, and colour channels must be unpremultiplied before
        // they are compared.
        QImage image(node.frameSize().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        node.paintInBounds(painter, PaintContext(PaintContext::Target::Screen));
        return image;
    }

    std::shared_ptr<KRPhotoListServicesStandIn> photoList;
};

}  // namespace

TEST_F(KRPhotoFrameTest, photosFillOrFitTheirSlot)
{
    const QString landscape = writeImage("l.png", {400, 300});
    // Filling takes the larger ratio: 1000 / 300 turns 400 x 300 into 1333.333 x 1000, centred at
    // x = (1000 - 1333.333) / 2 = -166.667. Fitting takes the smaller, 1000 / 400, giving 1000 x
    // 750 at y = 125. Positions are relative to the slot, so its own offset of 100 does not
    // appear.
    const struct
    {
        qint64 fitting;
        double scale;
        QRectF printFrame;
    } cases[] = {
        {0, 1.0, {-166.667, 0, 1333.333, 1000}},
        {1, 1.0, {0, 125, 1000, 750}},
        {1, 0.5, {0, 125, 1000, 750}},
    };
    for (const auto& c : cases) {
        const auto slot = filledSlot(imageFrame({100, 100, 1000, 1000}, 0, c.fitting), landscape, c.scale);
        const auto& photo = slot->photoFrameObject();
        expectRect(photo->printingFrame(), c.printFrame);
        // The preview scale affects just the view frame: at 0.5 the fitted photo keeps its print
        // frame and is shown at (0, 62.5) with size 500 x 375.
        expectRect(photo->frame(), QRectF(c.printFrame.topLeft() * c.scale, c.printFrame.size() * c.scale));
        EXPECT_EQ(photo->printingBasisSize(), photo->printingFrame().size());
        // The basis size equals the size the photo was placed at, so a new photo reports scale 1
        // however much the picture was enlarged to fit.
        EXPECT_DOUBLE_EQ(photo->scale(), 1.0);
    }
}

TEST_F(KRPhotoFrameTest, oddQuarterTurnsExchangeTheSlotSides)
{
    const QString landscape = writeImage("l.png", {400, 300});
    // At 90 degrees the photo is fitted into 500 x 1000 instead of 1000 x 500, so the ratio drops
    // from 500 / 300 to 500 / 400 and the size to 500 x 375. An angle of -270 counts as an odd
    // quarter turn too, while 45 leaves the sides as they are.
    const struct
    {
        double angle;
        QSizeF size;
    } cases[] = {{0, {666.667, 500}}, {90, {500, 375}}, {45, {666.667, 500}}, {-270, {500, 375}}};
    for (const auto& c : cases) {
        const auto slot = filledSlot(imageFrame({0, 0, 1000, 500}, c.angle, 1), landscape);
        const auto& photo = slot->photoFrameObject();
        EXPECT_NEAR(photo->printingFrame().width(), c.size.width(), 0.01) << c.angle;
        EXPECT_NEAR(photo->printingFrame().height(), c.size.height(), 0.01) << c.angle;
        EXPECT_DOUBLE_EQ(photo->frameRotation(), c.angle);
        // The turned photo stays centred in its slot.
        EXPECT_NEAR(photo->centerPoint().x(), 500, 0.01) << c.angle;
        EXPECT_NEAR(photo->centerPoint().y(), 250, 0.01) << c.angle;
    }
}

TEST_F(KRPhotoFrameTest, idCardPhotosTurnByTheirUprightOrientation)
{
    // Must be set before the slots are filled, because the angle checked below results from
    // loading the photo in this mode.
    context->mode = KREditMode::idCard;
    // Stored landscape, upright portrait.
    const QString turned = writeImage("turned.jpg", {400, 300});
    // Orientation 6 means the picture is shown turned by a quarter, so 400 x 300 stored pixels
    // appear as 300 x 400. The exiv2 program has to be installed, and the test stops here if it
    // cannot run.
    ASSERT_EQ(QProcess::execute("exiv2", {"-q", "-M", "set Exif.Image.Orientation 6", turned}), 0);
    const struct
    {
        QString path;
        QRectF frame;
        double angle;
    } cases[] = {
        {turned, {0, 0, 1000, 500}, 90},
        {writeImage("p.png", {300, 400}), {0, 0, 1000, 500}, 90},
        {writeImage("l.png", {400, 300}), {0, 0, 1000, 500}, 0},
        {writeImage("l2.png", {400, 300}), {0, 0, 500, 1000}, 90},
    };
    // The slot's own angle plays no part in this mode: with 30 degrees the photos get the same 0
    // or 90 as with none. The turn depends on whether the upright photo and the slot lie in
    // different directions, as with a portrait photo in a 1000 x 500 slot.
    for (const double frameAngle : {0.0, 30.0}) {
        for (const auto& c : cases) {
            const auto slot = filledSlot(imageFrame(c.frame, frameAngle), c.path);
            EXPECT_DOUBLE_EQ(slot->photoFrameObject()->frameRotation(), c.angle) << c.path.toStdString() << frameAngle;
        }
    }
}

TEST_F(KRPhotoFrameTest, otherFrameDataMapsThePlaceBetweenSlots)
{
    const QString landscape = writeImage("l.png", {400, 300});
    const auto source = filledSlot(imageFrame({0, 0, 1000, 500}, 0, 1), landscape);
    // Places the centre three quarters across and half way down the 1000 x 500 slot. Doubling the
    // slot's sides should therefore give 1500 and 500.
    source->photoFrameObject()->moveWithCenter(QPointF(750, 250));
    source->photoFrameObject()->effectInfo()->setTransparency(40);

    // Same orientation: the place in proportion to the slots.
    const auto wide = filledSlot(imageFrame({0, 0, 2000, 1000}, 0, 1), landscape);
    wide->photoFrameObject()->applyOtherFrameData(*source->photoFrameObject());
    EXPECT_NEAR(wide->photoFrameObject()->centerPoint().x(), 1500, 0.01);
    EXPECT_NEAR(wide->photoFrameObject()->centerPoint().y(), 500, 0.01);
    EXPECT_EQ(wide->photoFrameObject()->effectInfo()->transparency(), 40);
    // The settings are copied into the target's own object, not shared, so a later change to one
    // photo cannot show up in the other.
    EXPECT_NE(wide->photoFrameObject()->effectInfo(), source->photoFrameObject()->effectInfo());

    // Portrait slot whose photo is turned a quarter: the place is mapped across, the turn
    // difference reduced by 90 leaves it unturned.
    const auto tall = filledSlot(imageFrame({0, 0, 500, 1000}, 90, 1), landscape);
    // The source's position across, 750 / 1000, becomes the position down the tall slot, 0.75 x
    // 1000 = 750. Its position down, 250 / 500, becomes the position across, 0.5 x 500 = 250.
    tall->photoFrameObject()->applyOtherFrameData(*source->photoFrameObject());
    EXPECT_NEAR(tall->photoFrameObject()->centerPoint().x(), 250, 0.01);
    EXPECT_NEAR(tall->photoFrameObject()->centerPoint().y(), 750, 0.01);

    // A photo outside any slot takes the settings but is not moved.
    KRPhotoFrameObject loose(QRectF(10, 10, 100, 100), 0, 1.0, std::nullopt);
    loose.applyOtherFrameData(*source->photoFrameObject());
    EXPECT_EQ(loose.frame(), QRectF(10, 10, 100, 100));
}

TEST_F(KRPhotoFrameTest, movingASlotKeepsAFilledPhotoInPlaceOnThePage)
{
    const QString landscape = writeImage("l.png", {400, 300});
    const auto filled = filledSlot(imageFrame({100, 100, 1000, 500}), landscape, 0.5);
    // The photo's origin is relative to its slot, so the sum of both origins is its place on the
    // page, in view points.
    const QPointF onPage = filled->frameOrigin() + filled->photoFrameObject()->frameOrigin();
    // Takes print units: halved, the slot becomes (70, 60, 450, 225). Its origin moves from (50,
    // 50) by (20, 10), so the photo's origin inside it has to move by (-20, -10) to stand still on
    // the page.
    filled->updateFrameWithVergeFrame(QRectF(140, 120, 900, 450));
    EXPECT_EQ(filled->frame(), QRectF(70, 60, 450, 225));
    const QPointF after = filled->frameOrigin() + filled->photoFrameObject()->frameOrigin();
    EXPECT_NEAR(after.x(), onPage.x(), 1e-9);
    EXPECT_NEAR(after.y(), onPage.y(), 1e-9);
    const auto record = filled->templateImageFrame();
    EXPECT_EQ(record->topleft(), QPointF(140, 120));
    EXPECT_EQ(record->size(), QSizeF(900, 450));
    EXPECT_EQ(record->index(), 2);

    // An empty photo has no place of its own to keep, so it follows the slot's new bounds. The
    // placeholder is 450 / 3 = 150 points square, which puts it at x = (450 - 150) / 2 and y =
    // (225 - 150) / 2.
    const auto empty = filledSlot(imageFrame({100, 100, 1000, 500}), QString(), 0.5);
    empty->updateFrameWithVergeFrame(QRectF(140, 120, 900, 450));
    EXPECT_EQ(empty->photoFrameObject()->frame(), empty->bounds());
    EXPECT_EQ(empty->photoFrameObject()->printingFrame(), QRectF(0, 0, 900, 450));
    // The placeholder: a third of the width, centred.
    EXPECT_EQ(empty->noImageView()->frame(), QRectF(150, 37.5, 150, 150));
}

TEST_F(KRPhotoFrameTest, capabilitiesFollowTheImageAndEditMode)
{
    const auto slot = filledSlot(imageFrame({0, 0, 1000, 500}), writeImage("a.jpg", {40, 30}));
    const auto empty = KRPhotoFrame::initWithImageFtame(imageFrame({0, 0, 1000, 500}), nullptr, 1.0, 1);
    const auto& photo = *slot->photoFrameObject();
    const struct
    {
        KREditMode mode;
        bool adjust;
        bool move;
        bool applyAll;
    } cases[] = {{KREditMode::layout, true, true, false},
                 {KREditMode::indexPrint, false, false, false},
                 {KREditMode::idPhoto, true, true, true}};
    for (const auto& c : cases) {
        // Switches the mode after both slots were built: the answers follow the current mode at
        // the time of the call, so existing slots need no rebuilding. The empty one cannot move in
        // any of these modes.
        context->mode = c.mode;
        EXPECT_EQ(photo.canAdjustColor(), c.adjust) << quint64(c.mode);
        EXPECT_EQ(photo.canMove(), c.move) << quint64(c.mode);
        EXPECT_EQ(photo.canApplyAllPhotos(), c.applyAll) << quint64(c.mode);
        EXPECT_FALSE(empty->photoFrameObject()->canMove());
    }
    EXPECT_TRUE(photo.canRotate() && photo.canErase() && photo.supportScaling());
    EXPECT_FALSE(empty->photoFrameObject()->canRotate() || empty->photoFrameObject()->canErase()
                 || empty->photoFrameObject()->supportScaling() || empty->photoFrameObject()->canExpand());
    EXPECT_FALSE(photo.canCopy() || photo.canTrim() || photo.canMultiSelect() || photo.canMoveUp() || photo.canAlignment());
}

// A clip design's picture shows whole past its slot's edges (on screen, in print and in the
// thumbnail) and has its size and place on the page in the inspector; every other slot cuts its
// photo at its edges and keeps the inspector's fields empty.
TEST_F(KRPhotoFrameTest, aClipDesignsPictureShowsWholePastItsSlotAndIsMeasuredOnThePage)
{
    QImage magenta(400, 300, QImage::Format_RGB32);
    // One solid colour that differs from the white page lets a single pixel tell whether the photo
    // was drawn there.
    magenta.fill(Qt::magenta);
    const QString path = sourcePath("clip.png");
    ASSERT_TRUE(magenta.save(path));
    // Whether the page copy shows the photo at that point of the page (print units).
    const auto showsPhotoAt = [](const std::shared_ptr<KREditView>& slotCopy, double scale, const QPointF& at) {
        // The page and the sampled point are multiplied by the same scale, so one position in
        // print units serves full-size copies and thumbnails alike.
        KREditView page(QRectF(0, 0, 700 * scale, 500 * scale));
        page.addSubview(slotCopy);
        QImage image(page.frameSize().toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        page.paintInBounds(painter, PaintContext(PaintContext::Target::Screen));
        return image.pixel((at * scale).toPoint()) == QColor(Qt::magenta).rgb();
    };
    for (const KREditMode mode : {KREditMode::layout, KREditMode::quickEdit}) {
        context->mode = mode;
        const bool whole = mode == KREditMode::quickEdit;
        const auto slot = filledSlot(imageFrame({100, 100, 400, 300}, 0, 1), path);
        const auto photo = slot->photoFrameObject();
        // The offsets below count on the photo covering its slot exactly, so the test stops if the
        // placement differs.
        ASSERT_EQ(photo->printingFrame(), QRectF(0, 0, 400, 300));
        // On the page the slot spans x = 100 to 500 and the moved photo 200 to 600. The point at
        // 450 therefore lies in both, and 550 lies on the photo but outside the slot.
        photo->moveWithPoint(QPointF(100, 0));

        EXPECT_TRUE(showsPhotoAt(slot, 1.0, {450, 250})) << "inside the slot";
        // Past the slot's right edge (at 500), where the moved photo reaches to 600.
        EXPECT_EQ(showsPhotoAt(slot, 1.0, {550, 250}), whole) << quint64(mode);
        EXPECT_EQ(showsPhotoAt(slot->printingView(), 1.0, {550, 250}), whole) << quint64(mode);
        EXPECT_EQ(showsPhotoAt(slot->thumbnailView(), slot->thumbnailScale(), {550, 250}), whole) << quint64(mode);
        EXPECT_EQ(showsPhotoAt(slot->clone(), 1.0, {550, 250}), whole) << quint64(mode);

        EXPECT_EQ(photo->canEditDetail(), whole) << quint64(mode);
        // The rectangle is measured on the page, slot origin plus photo origin, and is the same in
        // both modes. What differs between them is whether the photo lets its details be edited.
        expectRect(photo->detailRect(), QRectF(200, 100, 400, 300));
    }
}

TEST_F(KRPhotoFrameTest, recordsRoundTripAtBothScalesAndPageVersions)
{
    const QString landscape = writeImage("l.png", {400, 300});
    const auto frame = imageFrame({200, 300, 1000, 800}, 30, 0);
    for (const bool version3 : {true, false}) {
        for (const double scale : {1.0, 0.5}) {
            // Both the slot and its first record are made under the newer page version, so the
            // version being tested affects just the reading.
            context->createdByVer3OrLater = true;
            const auto slot = filledSlot(frame, landscape, scale);
            // The offset is in print units and is scaled to view points. It moves the photo away
            // from its automatic placement, so a reader that ignored the record and placed the
            // photo afresh would be noticed.
            slot->photoFrameObject()->moveWithPoint(slot->photoFrameObject()->frameOrigin() + QPointF(30, -20) * scale);
            const auto record = slot->photoFrameObject()->createTemplatePhoto();
            EXPECT_EQ(record->frameIndex(), 2);
            // An older page reads the same record differently; what it saves reads back unchanged.
            context->createdByVer3OrLater = version3;
            const auto read = KRPhotoFrame::initWithImageFtame(frame, record, scale, 1);
            // Back to the newer version before saving and rereading, so that saving and reading
            // follow the same rules. If the result then matches the first reading, the save lost
            // nothing, whichever way that reading went.
            context->createdByVer3OrLater = true;
            const auto saved = read->photoFrameObject()->createTemplatePhoto();
            const auto again = KRPhotoFrame::initWithImageFtame(frame, saved, scale, 1);
            expectRect(again->photoFrameObject()->printingFrame(), read->photoFrameObject()->printingFrame());
            EXPECT_NEAR(again->photoFrameObject()->frameRotation(), read->photoFrameObject()->frameRotation(), 1e-9);
            // Comparison with the original slot makes sense just for the newer version, since an
            // older page places the photo of the same record differently.
            if (version3) {
                expectRect(read->photoFrameObject()->printingFrame(), slot->photoFrameObject()->printingFrame());
                EXPECT_NEAR(read->photoFrameObject()->frameRotation(), 30, 1e-9);
            }
        }
    }
}

TEST_F(KRPhotoFrameTest, deletingEmptiesThePhotoInItsSlot)
{
    const auto slot = filledSlot(imageFrame({0, 0, 1000, 500}, 30), writeImage("a.png", {40, 30}));
    const auto photo = slot->photoFrameObject();
    // Taken before the deletion, to show that the photo keeps its identifier and that the photo
    // list is told about exactly this one.
    const QString id = photo->manageID();
    photo->deleteObject();
    // The photo object stays in its slot and gives up just its contents: image, cached file,
    // placement and the slot's 30 degree turn. It is then ready to take another picture.
    EXPECT_EQ(photo->superview(), slot.get());
    EXPECT_FALSE(photo->hasImage());
    EXPECT_TRUE(slot->isEmpty());
    EXPECT_EQ(photo->manageID(), id);
    EXPECT_EQ(photo->frame(), slot->bounds());
    EXPECT_DOUBLE_EQ(photo->frameRotation(), 0.0);
    EXPECT_EQ(photoList->deletedImageIDs, QStringList{id});
    EXPECT_TRUE(cacheFiles().isEmpty());
    EXPECT_EQ(slot->toolTip(), KRLocalizedString("select_photo"));
    EXPECT_EQ(slot->noImageView()->superview(), slot.get());
}

TEST_F(KRPhotoFrameTest, aMissingTemplatePhotoGivesAnEmptySlotAndAnErrorRecord)
{
    auto record = std::make_shared<KRTemplatePhoto>();
    record->setImagePath(sourcePath("gone.jpg"));
    record->setFrameIndex(2);
    // The slot is still built when its file cannot be found, with the photo keeping the record's
    // index and covering the slot: 900 x 600 at scale 0.5 is 450 x 300. The failure shows up as an
    // error code and not as an alert.
    const auto slot = KRPhotoFrame::initWithImageFtame(imageFrame({0, 0, 900, 600}), record, 0.5, 1);
    EXPECT_TRUE(slot->isEmpty());
    EXPECT_EQ(slot->photoFrameObject()->frameIndex(), 2);
    EXPECT_EQ(slot->photoFrameObject()->frame(), QRectF(0, 0, 450, 300));
    EXPECT_EQ(errorCodes(), QList<int>{10001});
    EXPECT_TRUE(shownAlerts->alerts.isEmpty());
    EXPECT_FALSE(slot->toolTip().isEmpty());
}

TEST_F(KRPhotoFrameTest, emptySlotsAreGreyAndOutlinedOnlyAmongSeveralFrames)
{
    for (const qint64 count : {1, 2}) {
        const auto slot = KRPhotoFrame::initWithImageFtame(imageFrame({0, 0, 90, 60}), nullptr, 1.0, count);
        const QImage image = render(*slot);
        // Inside: the grey area at alpha 0.5.
        EXPECT_NEAR(qAlpha(image.pixel(10, 30)), 128, 1);
        // The left edge carries the outline only among several frames.
        if (count == 1) {
            EXPECT_NEAR(qAlpha(image.pixel(0, 30)), 128, 1);
        } else {
            // The outline is painted over the half-transparent grey, so the alpha at the edge must
            // rise clearly above the 128 of the area inside.
            EXPECT_GT(qAlpha(image.pixel(0, 30)), 150);
        }
    }
}

TEST_F(KRPhotoFrameTest, aCoveringPhotoSkipsTheSlotBackground)
{
    QImage blue(40, 30, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QString path = sourcePath("blue.png");
    ASSERT_TRUE(blue.save(path));
    for (const bool covering : {true, false}) {
        // Filling covers the whole 100 x 100 slot, whereas fitting gives 100 x 75 and leaves bands
        // of 12.5 above and below. The centre pixel lies on the photo either way, so the test can
        // sample the same spot.
        const auto slot = filledSlot(imageFrame({0, 0, 100, 100}, 0, covering ? 0 : 1), path);
        // The photo is pure blue, so red at the centre can come from nothing but this background,
        // showing through the half-transparent photo.
        slot->setBackgroundColor(KRColor{1, 0, 0, 1});
        slot->photoFrameObject()->effectInfo()->setTransparency(50);
        // Brings the displayed picture up to date with the changed transparency before it is
        // rendered.
        slot->photoFrameObject()->updateEffectImage();
        const QImage image = render(*slot);
        // Where the photo lies, the background shows through only when it is drawn.
        EXPECT_EQ(qRed(image.pixel(50, 50)) > 0, !covering) << covering;
    }
}

TEST_F(KRPhotoFrameTest, replaceOverlayIsHalfTransparentGrey)
{
    const auto slot = filledSlot(imageFrame({0, 0, 100, 100}), QString());
    const auto photo = slot->photoFrameObject();
    photo->setReplaseMode(true);
    // Switching the mode on twice must not stack a second overlay: the count of two below is the
    // image view and a single overlay.
    photo->setReplaseMode(true);
    ASSERT_TRUE(photo->replaceModeView());
    EXPECT_EQ(photo->subviews().size(), 2u);
    const QImage image = render(*photo);
    const QColor pixel = QColor::fromRgba(image.pixel(50, 50));
    EXPECT_NEAR(pixel.alpha(), 128, 1);
    // The stored red is premultiplied, about 150 x 128 / 255 = 75, and dividing the alpha out
    // again recovers the grey of 150.
    EXPECT_NEAR(qRed(qUnpremultiply(image.pixel(50, 50))), 150, 2);
    photo->setReplaseMode(false);
    EXPECT_FALSE(photo->replaceModeView());
    EXPECT_EQ(photo->subviews().size(), 1u);
}

TEST_F(KRPhotoFrameTest, printAndThumbnailCopiesLeaveNoCacheFile)
{
    const auto slot = filledSlot(imageFrame({0, 0, 1000, 500}), writeImage("a.jpg", {400, 300}), 0.5);
    // Loading has left one cached file. Both copies are compared against this list at the end,
    // while they are still alive.
    const QStringList before = cacheFiles();
    ASSERT_EQ(before.size(), 1);

    const auto thumbnail = std::dynamic_pointer_cast<KRPhotoFrame>(slot->thumbnailView());
    ASSERT_TRUE(thumbnail);
    // The thumbnail is a tenth of the print size, not of the view size: 1000 x 500 gives 100 x 50,
    // although the slot is shown at 500 x 250.
    EXPECT_EQ(thumbnail->frame(), QRectF(0, 0, 100, 50));
    EXPECT_EQ(thumbnail->photoFrameObject()->imageView()->image(), slot->photoFrameObject()->imageView()->image());
    EXPECT_FALSE(thumbnail->noImageView());

    const auto print = std::dynamic_pointer_cast<KRPhotoFrame>(slot->printingView());
    ASSERT_TRUE(print);
    EXPECT_EQ(print->frame(), QRectF(0, 0, 1000, 500));
    // The photo fills a printing frame of 1000 x 750, yet the print copy keeps the file's 400 x
    // 300 pixels: a picture smaller than its frame is not enlarged beforehand.
    EXPECT_EQ(print->photoFrameObject()->imageView()->image().size(), QSize(400, 300));
    EXPECT_EQ(cacheFiles(), before);
}

// A photo prints from an image of its printing frame's size (one pixel per print unit) instead of
// the full-size file, and the printed page looks as it did when the full-size image was drawn into
// the frame, effects included.
TEST_F(KRPhotoFrameTest, printCopiesDrawAPrintSizeImageThatLooksLikeTheFullSizeOne)
{
    const QImage full = sampleLandscape(QSize(1600, 1200));
    const QString path = sourcePath("photo.jpg");
    ASSERT_TRUE(full.save(path, "JPEG", 95));

    // Has the same 4:3 shape as the 1600 x 1200 source, so the fitted photo covers the slot
    // completely and no paper shows at the edges.
    const QSize printSize(520, 390);
    const struct
    {
        qint64 blur;
        qint64 transparency;
    } cases[] = {{0, 0}, {0, 30}, {10, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "blur " << c.blur << ", transparency " << c.transparency);
        const auto slot = filledSlot(imageFrame(QRectF(QPointF(0, 0), printSize), 0, 1), path, 0.5);
        const auto& photo = slot->photoFrameObject();
        // The effects are set after the photo was loaded and before the print copy is made, so the
        // copy has to pick up the current settings.
        photo->effectInfo()->setBlur(c.blur);
        photo->effectInfo()->setTransparency(c.transparency);
        const auto print = std::dynamic_pointer_cast<KRPhotoFrame>(slot->printingView());
        ASSERT_TRUE(print);
        EXPECT_EQ(print->photoFrameObject()->imageView()->image().size(), printSize);
        // Drawn on white just as the expected picture is, so that a photo with transparency blends
        // with the same paper colour in both.
        const QImage printed = ViewRenderer::renderImage(*print, PaintContext(PaintContext::Target::Print), Qt::white);
        ASSERT_EQ(printed.size(), printSize);

        // What the page showed before: the full-size rendering drawn into the frame.
        KRImageEffect fullSize(QImage(path), 1.0);
        // Applies this photo's settings to the large picture. That picture is read back from the
        // JPEG instead of using the generated one, so both sides of the comparison carry the same
        // compression losses.
        photo->setEffectData(fullSize, true);
        QImage expected(printSize, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        {
            // The inner block ends the painter before the picture it draws on is compared.
            QPainter painter(&expected);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(expected.rect()), fullSize.effectedImage());
        }
        // Hard edges resample a little differently (area averaging against the painter's sampling).
        const PictureDifference difference = pictureDifference(printed, expected);
        EXPECT_LT(difference.mean, 1.0);
        EXPECT_LE(difference.largest, 64);
    }
}

// A page built only to be printed leaves its photos' previews to be made when asked, yet lays them
// out and prints them exactly as a shown page does.
TEST_F(KRPhotoFrameTest, photosOfAPrintOnlyPageLayOutAndPrintAsShownOnes)
{
    const QString path = sourcePath("photo.jpg");
    ASSERT_TRUE(sampleLandscape(QSize(1600, 1200)).save(path, "JPEG", 95));
    // The photo fills this slot at 520 x 390, which is 90 units too high, so the comparison also
    // covers a photo that is cut off at the top and bottom.
    const auto frame = imageFrame(QRectF(0, 0, 520, 300), 0, 0);
    const auto shownSlot = filledSlot(frame, path, 0.5);
    // Changed between the two fills, so that the first photo is loaded as on a shown page and the
    // second for printing. Swapping these lines would load both the same way.
    context->use = KRPageUse::printOnly;
    const auto printOnlySlot = filledSlot(frame, path, 0.5);
    const auto& shown = shownSlot->photoFrameObject();
    const auto& printOnly = printOnlySlot->photoFrameObject();

    EXPECT_TRUE(printOnly->hasImage());
    EXPECT_EQ(printOnly->frame(), shown->frame());
    EXPECT_EQ(printOnly->printingFrame(), shown->printingFrame());
    // The picture's size is known for both photos, so layout does not have to wait for a preview.
    EXPECT_EQ(printOnly->imageView()->imageSize(), shown->imageView()->imageSize());
    const auto printed = [](KRPhotoFrame& slot) {
        const auto print = slot.printingView();
        return ViewRenderer::renderImage(*print, PaintContext(PaintContext::Target::Print), Qt::white);
    };
    // Exact equality is required here, with no tolerance, so both slots have to print the very
    // same pixels.
    EXPECT_EQ(printed(*printOnlySlot), printed(*shownSlot));
    // Asked for last, since asking makes the preview: the layout and print checks above have to
    // hold before it exists.
    EXPECT_EQ(printOnly->imageView()->image(), shown->imageView()->image()) << "the preview, made when asked";
}

// A page built only for its thumbnail lays its photos out as a shown page does, but decodes each at
// about the size the thumbnail draws it rather than at preview size, and the thumbnail looks the same.
TEST_F(KRPhotoFrameTest, photosOfAThumbnailOnlyPageDecodeAtTheSizeTheThumbnailDrawsThem)
{
    const QString path = sourcePath("photo.jpg");
    ASSERT_TRUE(sampleLandscape(QSize(2000, 1500)).save(path, "JPEG", 95));
    const auto frame = imageFrame(QRectF(0, 0, 1300, 975), 0, 0);
    const auto shownSlot = filledSlot(frame, path);
    // The second slot alone is loaded for the thumbnail use; the first already holds its photo by
    // then.
    context->use = KRPageUse::thumbnailOnly;
    const auto thumbnailOnlySlot = filledSlot(frame, path);
    const auto& shown = shownSlot->photoFrameObject();
    const auto& thumbnailOnly = thumbnailOnlySlot->photoFrameObject();
    EXPECT_EQ(thumbnailOnly->printingFrame(), shown->printingFrame());
    // The reported picture size is the same although far fewer pixels get decoded, which is what
    // keeps the layout equal.
    EXPECT_EQ(thumbnailOnly->imageView()->imageSize(), shown->imageView()->imageSize());

    // The size of the photo's image in the thumbnail, and the thumbnail drawn.
    const auto thumbnailOf = [](KRPhotoFrame& slot) {
        const auto view = std::dynamic_pointer_cast<KRPhotoFrame>(slot.thumbnailView());
        const QSize decoded = view->photoFrameObject()->imageView()->image().size();
        return std::pair(decoded, ViewRenderer::renderImage(*view, PaintContext(PaintContext::Target::Thumbnail), Qt::white));
    };
    const auto [shownSize, shownThumbnail] = thumbnailOf(*shownSlot);
    const auto [smallSize, smallThumbnail] = thumbnailOf(*thumbnailOnlySlot);
    // The 2000 x 1500 source is reduced to 1920 across, and 1920 x 3 / 4 = 1440 down. The
    // thumbnail of a shown page reuses this preview instead of decoding again.
    EXPECT_EQ(shownSize, QSize(1920, 1440)) << "the shown page's preview";
    EXPECT_EQ(smallSize, QSize(130, 97)) << "the slot's 1300 x 975 at the thumbnail scale";
    // Pixels can be compared just between pictures of equal size, so a mismatch stops the test
    // before the comparison.
    ASSERT_EQ(smallThumbnail.size(), shownThumbnail.size());
    // The decoded rows are whole pixels (97 for 97.5), so hard edges may move by half a pixel.
    const PictureDifference difference = pictureDifference(smallThumbnail, shownThumbnail);
    EXPECT_LT(difference.mean, 2.0) << difference.largest;
}

// A photo cut off after its header: a shown page decodes it before taking it, and refuses it; a page
// built only for its thumbnail reads just its header, so that the thumbnail's decode is the only one,
// and the photo draws nothing there.
TEST_F(KRPhotoFrameTest, aCutOffPhotoIsRefusedByAShownPageAndDrawsNothingInAThumbnail)
{
    const QString path = sourcePath("photo.png");
    ASSERT_TRUE(sampleLandscape(QSize(2000, 1500)).save(path, "PNG"));
    QFile cut(path);
    // Keeps the first half of the file: the header with the dimensions survives, but the pixel
    // data breaks off.
    ASSERT_TRUE(cut.resize(cut.size() / 2));
    const auto frame = imageFrame(QRectF(0, 0, 1300, 975), 0, 0);

    const auto shown = KRPhotoFrame::initWithImageFtame(frame, nullptr, 1.0, 1);
    // Loads the picture directly because filledSlot would report the expected refusal as a
    // failure. The code 10000 differs from the 10001 recorded for a file that is not there.
    EXPECT_FALSE(shown->photoFrameObject()->setImageWithPath(path, false));
    EXPECT_EQ(errorCodes(), QList<int>{10000});

    // Clears the error left by the refused load, so that the empty list checked below speaks for
    // the second slot alone.
    KRErrorUtils::utils().resetErrors();
    context->use = KRPageUse::thumbnailOnly;
    // The helper also checks that loading succeeds, so this line asserts that the damaged file is
    // accepted when just its header is read.
    const auto thumbnailOnly = filledSlot(frame, path);
    EXPECT_EQ(errorCodes(), QList<int>{});
    const auto view = std::dynamic_pointer_cast<KRPhotoFrame>(thumbnailOnly->thumbnailView());
    ASSERT_TRUE(view);
    // The damage surfaces when the thumbnail's picture is decoded: the view itself exists, but its
    // image is null, so there is nothing to draw.
    EXPECT_TRUE(view->photoFrameObject()->imageView()->image().isNull());
}
