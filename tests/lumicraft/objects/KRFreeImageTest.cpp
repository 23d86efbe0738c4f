/*
 * Checks images placed freely on a page and stamps: their crops, size limits, stored records,
 * replacement and cache files. The fixture gives the coordinate converter and the page the same
 * size, 4000 × 3000, so the centres held in records are offsets from the middle of that page.
 * Objects are built from an image file or from a record, and the tests then read back their
 * geometry, the pixels shown, a newly written record or the list of cached files. Crops are held
 * in pixels of the full image and scaled down when the preview works on a reduced one.
 */
#include "KRAdditionalImageObject.h"
#include "KRCoordinateConverter.h"
#include "KRImageEffect.h"
#include "KRImageView.h"
#include "KRStampObject.h"
#include "KRTemplateClipArt.h"
#include "KRTemplatePhoto.h"
#include "PhotoFixture.h"

#include <QFile>

namespace {

class KRFreeImageTest : public PhotoFixture
{
protected:
    void SetUp() override
    {
        PhotoFixture::SetUp();
        context->converter = KRCoordinateConverter(QSizeF(4000, 3000));
        page = std::make_shared<KREditView>(QRectF(0, 0, 4000, 3000));
    }
    std::shared_ptr<KRAdditionalImageObject> freeImage(const QString& path, double scale = 1.0)
    {
        auto image = KRAdditionalImageObject::initWithImageUrl(path, scale);
        EXPECT_TRUE(image);
        // The size limits are multiples of this basis, so it is set explicitly instead of being
        // left to depend on the pixels of the test image.
        image->setPrintingBasisSize(QSizeF(800, 600));
        image->setPrintingFrame(QRectF(500, 400, 800, 600));
        // Takes the frame from the printing frame, so it has to follow setPrintingFrame.
        image->updateFrameBasedPrintFrame();
        image->viewDidUpdate();
        page->addSubview(image);
        return image;
    }
    static void expectRect(const QRectF& actual, const QRectF& expected)
    {
        // The tolerance allows for expected values written to three decimals, such as 333.333.
        EXPECT_NEAR(actual.x(), expected.x(), 0.05);
        EXPECT_NEAR(actual.y(), expected.y(), 0.05);
        EXPECT_NEAR(actual.width(), expected.width(), 0.05);
        EXPECT_NEAR(actual.height(), expected.height(), 0.05);
    }

    std::shared_ptr<KREditView> page;
};

}  // namespace

TEST_F(KRFreeImageTest, cropAdaptsToANewImage)
{
    // In the first case the crop grows by 1000 / 600, not by 2000 / 1000, so 800 × 600 becomes
    // 1333.333 × 1000 and keeps its proportions. It was centred across the old image and stays so:
    // (2000 - 1333.333) / 2 = 333.333. An image of the same size leaves the crop as it was.
    const struct
    {
        QRectF crop;
        QSizeF previous;
        QSizeF next;
        QRectF expected;
    } cases[] = {
        {{100, 0, 800, 600}, {1000, 600}, {2000, 1000}, {333.333, 0, 1333.333, 1000}},
        {{100, 100, 400, 300}, {1000, 600}, {1000, 600}, {100, 100, 400, 300}},
        {{100, 0, 800, 600}, {0, 0}, {2000, 1000}, {100, 0, 800, 600}},  // no previous size: kept
    };
    for (const auto& c : cases) {
        KRAdditionalImageObject image(QRectF(), std::nullopt, 1.0);
        image.setTrimmedRect(c.crop);
        // The new size comes first and the previous one second.
        image.adjustTrimmeRectWithImageSize(c.next, c.previous);
        expectRect(image.trimmedRect(), c.expected);
    }
}

TEST_F(KRFreeImageTest, previewCropFollowsTheReduction)
{
    // An image this wide is shown at half size, so the preview crop is half the stored one, while
    // print uses the stored pixels.
    const auto image = freeImage(writeImage("wide.png", {3840, 100}));
    EXPECT_EQ(image->trimmingType(), 1u);
    // An empty rectangle means that no crop has been set yet.
    EXPECT_TRUE(image->trimmedRect().isEmpty());
    image->updateTrimRect(QRectF(100, 20, 400, 60));
    image->setTrimmingType(5);
    KRImageEffect preview;
    image->setEffectData(preview, false);
    EXPECT_EQ(preview.trimRect(), QRectF(50, 10, 200, 30));
    EXPECT_EQ(preview.trimmingType(), 5u);
    KRImageEffect print;
    image->setEffectData(print, true);
    EXPECT_EQ(print.trimRect(), QRectF(100, 20, 400, 60));
    // The image on show is already cut to the preview crop, not merely masked.
    EXPECT_EQ(image->imageView()->image().size(), QSize(200, 30));
}

TEST_F(KRFreeImageTest, scaleLimitsOfStampsAndFreeImages)
{
    const QString path = writeImage("s.png", {100, 50});
    const auto stamp = KRStampObject::initWithObjectInfo("s.png", path, 0.5);
    ASSERT_TRUE(stamp);
    // A stamp takes its basis from the pixels of its file, so 100 × 50 shows as 50 × 25 at scale
    // 0.5.
    EXPECT_EQ(stamp->printingBasisSize(), QSizeF(100, 50));
    EXPECT_EQ(stamp->frame(), QRectF(0, 0, 50, 25));
    // A stamp may grow to twice its basis and shrink to a fifth. The limit in preview units is the
    // print limit times the scale: 200 × 0.5 = 100.
    EXPECT_EQ(stamp->maxPrintSize(), QSizeF(200, 100));
    EXPECT_EQ(stamp->minPrintSize(), QSizeF(20, 10));
    EXPECT_EQ(stamp->maxSize(), QSizeF(100, 50));
    const auto image = freeImage(path);
    // A free image has more room to grow, eight times its basis of 800 × 600, but the same lower
    // limit of a fifth.
    EXPECT_EQ(image->maxPrintSize(), QSizeF(6400, 4800));
    EXPECT_EQ(image->minPrintSize(), QSizeF(160, 120));
    EXPECT_TRUE(image->canTrim());
}

TEST_F(KRFreeImageTest, recordsRoundTripAtBothScales)
{
    const QString path = writeImage("a.png", {400, 300});
    // Turns are taken in single precision, so centres come back within 1e-4 print units.
    for (const double scale : {1.0, 0.5}) {
        auto record = std::make_shared<KRTemplatePhoto>();
        record->setImagePath(path);
        // A free image writes -1 as its frame index, so the record starts with the same value to
        // make the round trip comparable.
        record->setFrameIndex(-1);
        record->setOriginalSize(QSizeF(800, 600));
        record->setScale(1.5);
        record->setCenter(QPointF(-300, 200));
        record->setAngle(20);
        record->setCrop(KRTemplatePhotoCrop{5, QRectF(10, 20, 300, 200)});
        const auto image = KRAdditionalImageObject::initWithTemplatePhoto(record, scale);
        ASSERT_TRUE(image);
        page->addSubview(image);
        EXPECT_EQ(image->trimmingType(), 5u);
        // The original width times the record's scale, 800 × 1.5, in print units; the preview
        // scale must not enter into it.
        EXPECT_NEAR(image->printingFrame().width(), 1200, 1e-9);
        const auto saved = image->createTemplatePhoto();
        EXPECT_EQ(saved->frameIndex(), -1);
        EXPECT_EQ(saved->crop(), record->crop());
        EXPECT_EQ(saved->imagePath(), path);
        EXPECT_NEAR(saved->center().x(), -300, 1e-4);
        EXPECT_NEAR(saved->center().y(), 200, 1e-4);
        EXPECT_NEAR(saved->angle(), 20, 1e-9);
        EXPECT_NEAR(saved->scale(), 1.5, 1e-9);

        auto clipArt = std::make_shared<KRTemplateClipArt>();
        clipArt->setClipartName(QString("star"));
        clipArt->setFilePath(path);
        clipArt->setSize(QSizeF(400, 300));
        clipArt->setScale(0.5);
        clipArt->setCenter(QPointF(100, -50));
        clipArt->setAngle(-15);
        const auto stamp = KRStampObject::initWithClipArt(clipArt, scale);
        page->addSubview(stamp);
        const auto written = stamp->createTemplateClipart();
        EXPECT_EQ(written->clipartName(), QString("star"));
        EXPECT_NEAR(written->center().x(), 100, 1e-4);
        EXPECT_NEAR(written->center().y(), -50, 1e-4);
        EXPECT_NEAR(written->scale(), 0.5, 1e-9);
        EXPECT_NEAR(written->angle(), -15, 1e-9);
        // The size is written unscaled, with the factor of 0.5 kept apart, so loading and saving
        // again does not shrink the stamp twice.
        EXPECT_EQ(written->size(), QSizeF(400, 300));
    }
}

TEST_F(KRFreeImageTest, stampsFromCatalogueAndRecordsWithMissingFiles)
{
    // From the catalogue a missing file gives no stamp at all. From a record it gives one with a
    // null image and the recorded size, so the stamp keeps its place on the page.
    EXPECT_FALSE(KRStampObject::initWithObjectInfo("gone.png", sourcePath("gone.png"), 1.0));
    auto clipArt = std::make_shared<KRTemplateClipArt>();
    clipArt->setFilePath(sourcePath("gone.png"));
    clipArt->setSize(QSizeF(100, 100));
    clipArt->setScale(1.0);
    const auto stamp = KRStampObject::initWithClipArt(clipArt, 1.0);
    ASSERT_TRUE(stamp);
    EXPECT_TRUE(stamp->imageView()->image().isNull());
    EXPECT_EQ(stamp->printingFrame().size(), QSizeF(100, 100));
}

TEST_F(KRFreeImageTest, replacementKeepsTheIdAndFailureLeavesTheImage)
{
    const auto image = freeImage(writeImage("a.jpg", {1000, 600}, Qt::red));
    const QString id = image->manageID();
    // Set before both attempts: the successful one has to adapt this crop to the new image size.
    image->updateTrimRect(QRectF(100, 0, 800, 600));

    // A file that does not load changes nothing.
    QFile text(sourcePath("text.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no image");
    // Closed before the attempt, so that the buffered bytes are on disk when the file is read. The
    // name ends in .jpg, but the content cannot be decoded.
    text.close();
    EXPECT_FALSE(image->replacePhotoWithImagePath(text.fileName()));
    EXPECT_EQ(shownAlerts->alerts, QStringList{"alert_image_read_failed"});
    EXPECT_EQ(cacheFiles(), QStringList{"Originals/" + id + ".jpg"});
    // JPEG is lossy, so pure red need not come back as exactly 255.
    EXPECT_GT(qRed(image->imageView()->image().pixel(5, 5)), 240);

    // A new image under the same extension replaces the old copy.
    ASSERT_TRUE(image->replacePhotoWithImagePath(writeImage("b.jpg", {2000, 1000}, Qt::blue)));
    EXPECT_EQ(image->manageID(), id);
    // The cached copy is named after the id and the extension. Both stay the same here, so there
    // is still one file, now with the new picture.
    EXPECT_EQ(cacheFiles(), QStringList{"Originals/" + id + ".jpg"});
    EXPECT_GT(qBlue(image->imageView()->image().pixel(5, 5)), 240);
    // From 1000 × 600 to 2000 × 1000, as in the first case of the crop test.
    expectRect(image->trimmedRect(), QRectF(333.333, 0, 1333.333, 1000));
}

TEST_F(KRFreeImageTest, printAndThumbnailViewsLeaveNoCacheFile)
{
    const auto image = freeImage(writeImage("a.jpg", {400, 300}), 0.5);
    image->effectInfo()->setTransparency(30);
    const QStringList before = cacheFiles();
    // Exactly one cached original must exist beforehand; otherwise an unchanged list at the end
    // would say little.
    ASSERT_EQ(before.size(), 1);
    const auto print = std::dynamic_pointer_cast<KRAdditionalImageObject>(image->printingView());
    ASSERT_TRUE(print);
    EXPECT_EQ(print->frame(), QRectF(500, 400, 800, 600));
    // A transparency of 30 leaves 70 percent of 255, about 178, and the print view has to carry
    // that effect too.
    EXPECT_NEAR(qAlpha(print->imageView()->image().pixel(10, 10)), 178, 1);
    const auto thumbnail = image->thumbnailView();
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->frame(), QRectF(50, 40, 80, 60));
    // Both views are still alive here, so the list would show a cache file that either had added.
    EXPECT_EQ(cacheFiles(), before);
}
