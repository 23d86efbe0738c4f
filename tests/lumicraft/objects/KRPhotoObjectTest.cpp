/*
 * Exercises a photo view from loading a file to printing it and saving it as a template record.
 * Loading makes a private copy in the image cache, named by the photo's ID, builds a reduced
 * preview and may run colour correction. Results are read back as paths, image sizes, error codes
 * and recorded calls. The fixture's objects are shared state: the printer is set before the step
 * that reads it, and recorded calls are cleared before the step being checked.
 */
#include "KRPhotoObject.h"

#include "KRImageCachePath.h"
#include "KRImageView.h"
#include "KRTemplatePhoto.h"
#include "KRUtil.h"
#include "PhotoFixture.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPainter>

#include <cmath>

namespace {

class KRPhotoObjectTest : public PhotoFixture
{
protected:
    // A photo at preview scale 0.5 on a large page, showing the file.
    std::shared_ptr<KRPhotoObject> loadedPhoto(const QString& path)
    {
        page = std::make_shared<KREditView>(QRectF(0, 0, 4000, 4000));
        auto photo = std::make_shared<KRPhotoObject>(QRectF(100, 100, 400, 300), std::nullopt, 0.5);
        page->addSubview(photo);
        EXPECT_TRUE(photo->setImageWithPath(path, false));
        // The basis is read from the printing frame, so the frame is fitted first. A 400 x 300
        // view at scale 0.5 gives a basis of 800 x 600.
        photo->fitPrintingFrameToPreviewFrame();
        photo->setPrintingBasisSize(photo->printingFrame().size());
        return photo;
    }
    // A PDF whose one page is 200 x 100 points.
    QString writePdf(const QString& name) const
    {
        const QString path = sourcePath(name);
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QSizeF(200, 100), QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        // Declared after the writer and so destroyed before it, which ends the painting and
        // completes the file before the caller uses the path.
        QPainter painter(&writer);
        painter.fillRect(QRectF(0, 0, 50, 50), Qt::blue);
        return path;
    }

    std::shared_ptr<KREditView> page;
};

}  // namespace

TEST_F(KRPhotoObjectTest, previewRatioFollowsTheLongerSideAbove1920)
{
    const struct
    {
        QSize size;
        // 1920 divided by the longer side, or 1 up to 1920: 1920 / 4000 = 0.48, and 1920 / 3000 =
        // 0.64, where the height decides.
        double ratio;
    } cases[] = {{{4000, 3000}, 0.48}, {{1000, 3000}, 0.64}, {{1920, 1080}, 1.0}};
    for (const auto& c : cases) {
        const auto photo = loadedPhoto(writeImage(QString("p%1.jpg").arg(c.size.width()), c.size));
        EXPECT_DOUBLE_EQ(photo->previewReductionRatio(), c.ratio) << c.size.width();
        // The shown preview is the base reduced by that ratio.
        EXPECT_EQ(photo->imageView()->image().size(), QSize(int(c.size.width() * c.ratio), int(c.size.height() * c.ratio)));
    }
}

TEST_F(KRPhotoObjectTest, failedLoadsReportTheirErrorOrAlert)
{
    QFile text(sourcePath("notes.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not an image");
    text.close();
    const QString forbidden = writePdf("plain.pdf");
    const QString locked = sourcePath("locked.pdf");
    // Needs the qpdf tool on the search path; execute waits for it and returns its exit code. The
    // result does not permit printing, and loading refuses it. The PDF held in forbidden carries
    // no such restriction and loads.
    ASSERT_EQ(QProcess::execute("qpdf", {"--encrypt", "", "owner", "256", "--print=none", "--", forbidden, locked}), 0);
    const QString upperCase = sourcePath("locked.PDF");
    // Same bytes as the refused file, so the case of the extension alone decides. copy does not
    // overwrite, so the file system must tell the two names apart.
    ASSERT_TRUE(QFile::copy(locked, upperCase));

    const struct
    {
        QString path;
        bool loads;
        int code;
        QString alert;
    } cases[] = {
        {sourcePath("missing.jpg"), false, 10001, "alert_non_template_photo"},
        {text.fileName(), false, 10000, "alert_image_read_failed"},
        {locked, false, 10000, "alert_image_read_failed"},
        {upperCase, true, 0, ""},  // the checks of ".pdf" do not apply
        {forbidden, true, 0, ""},
    };
    for (const auto& c : cases) {
        // A failure is told in one of two ways: with alerts off its code is recorded, with alerts
        // on the alert is shown and no code is recorded.
        for (const bool showAlert : {false, true}) {
            KRErrorUtils::utils().resetErrors();
            shownAlerts->alerts.clear();
            KRPhotoObject photo(QRectF(), std::nullopt, 1.0);
            EXPECT_EQ(photo.setImageWithPath(c.path, showAlert), c.loads) << c.path.toStdString();
            EXPECT_EQ(errorCodes(), !c.loads && !showAlert ? QList<int>{c.code} : QList<int>{}) << c.path.toStdString();
            EXPECT_EQ(shownAlerts->alerts, !c.loads && showAlert ? QStringList{c.alert} : QStringList{})
                << c.path.toStdString();
            EXPECT_EQ(photo.filePath().isEmpty(), !c.loads);
        }
    }
}

TEST_F(KRPhotoObjectTest, aPrivateCopyThatCannotBeMadeFailsTheLoad)
{
    const QString source = writeImage("a.jpg", {40, 30});
    // Something that is not a folder stands where the copies go.
    ASSERT_TRUE(QDir().mkpath(KRPath::imageCacheDirectory()));
    // Opening a file does not create its parent folders, hence the mkpath before it. With a plain
    // file under this name, the readable source has no folder to be copied into.
    QFile blocker(KRImageCachePath::originalsDirectory());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    KRPhotoObject photo(QRectF(), std::nullopt, 1.0);
    EXPECT_FALSE(photo.setImageWithPath(source, false));
    // The same code as for an unreadable image; 10001 stands for a missing file.
    EXPECT_EQ(errorCodes(), QList<int>{10000});
    EXPECT_TRUE(photo.imageView()->image().isNull());
}

TEST_F(KRPhotoObjectTest, privateCopiesAreNamedByIdReusedAndOwnedByEachCopy)
{
    const QString source = writeImage("a.jpg", {40, 30});
    const auto photo = loadedPhoto(source);
    const QString id = photo->manageID();
    EXPECT_TRUE(KRImageCachePath::isManagementID(id));
    EXPECT_EQ(photo->filePath(), KRImageCachePath::originalCopyPath(id, "jpg"));
    EXPECT_EQ(photo->originalPath(), source);
    EXPECT_EQ(cacheFiles(), QStringList{"Originals/" + id + ".jpg"});

    // A photo taking an existing ID takes that ID's copy as it is.
    KRPhotoObject sameID(QRectF(), id, 1.0);
    // The 10 x 10 file does not replace the 40 x 30 one: the copy already stored under the ID is
    // used.
    EXPECT_TRUE(sameID.setImageWithPath(writeImage("b.jpg", {10, 10}), false));
    EXPECT_EQ(sameID.filePath(), photo->filePath());
    EXPECT_EQ(QImage(sameID.filePath()).size(), QSize(40, 30));

    correction->calls.clear();
    const auto copy = std::dynamic_pointer_cast<KRPhotoObject>(photo->clone());
    ASSERT_TRUE(copy);
    // With an ID and a file of its own, the clone can drop its cache files without taking the
    // first photo's image away.
    EXPECT_NE(copy->manageID(), id);
    EXPECT_EQ(copy->filePath(), KRImageCachePath::originalCopyPath(copy->manageID(), "jpg"));
    EXPECT_EQ(copy->originalPath(), source);
    EXPECT_EQ(correction->calls, QStringList{QString("copy %1 %2").arg(id, copy->manageID())});
    copy->removeCacheImage();
    EXPECT_EQ(cacheFiles(), QStringList{"Originals/" + id + ".jpg"});
}

// A photo without a capture date of its own (a PNG) is dated by its file's modification time, which
// a date caption shows: the photo's private copy, and a copy of the photo, keep that date.
TEST_F(KRPhotoObjectTest, aPhotoWithoutACaptureDateKeepsItsFilesDateInItsCopies)
{
    const QString source = writeImage("a.png", {40, 30});
    QFile file(source);
    // setFileTime needs an open file. A day in 2020 differs from the time of copying, so a copy
    // that lost the date would fail below.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)
                && file.setFileTime(QDateTime(QDate(2020, 3, 4), QTime(12, 0)), QFileDevice::FileModificationTime));
    file.close();
    const std::string taken = KRUtil::photoShootingDateFromFile(source).toStdString();
    const auto photo = loadedPhoto(source);
    const auto copy = std::dynamic_pointer_cast<KRPhotoObject>(photo->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(photo->exifDateString().value_or(QString()).toStdString(), taken);
    EXPECT_EQ(copy->exifDateString().value_or(QString()).toStdString(), taken);
}

TEST_F(KRPhotoObjectTest, managementIdsFromRecordsEnterPathsOnlyAsUuids)
{
    const QString source = writeImage("a.jpg", {40, 30});
    const QStringList before = privateRootEntries();
    for (const QString& id : {QString("../x"), QString("../../victim"), QString("/tmp/x"), QString("")}) {
        KRPhotoObject photo(QRectF(), id, 1.0);
        // An ID that is not a UUID is replaced when the photo is made, so no separator or parent
        // step in it reaches a file path.
        EXPECT_TRUE(KRImageCachePath::isManagementID(photo.manageID())) << id.toStdString();
        ASSERT_TRUE(photo.setImageWithPath(source, false));
        EXPECT_TRUE(photo.filePath().startsWith(KRImageCachePath::originalsDirectory() + "/"));
        photo.removeCacheImage();
    }
    // Only the (now empty) cache folders were added.
    QStringList after = privateRootEntries();
    for (const QString& entry : after)
        EXPECT_TRUE(before.contains(entry) || QFileInfo(entry).isDir()) << entry.toStdString();
    // A lower-case UUID passes the check and is kept as given, so it still names the same files.
    const QString lower = KRImageCachePath::newManagementID().toLower();
    EXPECT_EQ(KRPhotoObject(QRectF(), lower, 1.0).manageID(), lower);
}

TEST_F(KRPhotoObjectTest, resizeByScaleKeepsTheCentreAndReachesLimitsExactly)
{
    const auto photo = loadedPhoto(writeImage("a.png", {400, 300}));
    const QSizeF size = photo->frameSize();
    const QPointF centre = photo->centerPoint();

    context->isEdited = false;
    photo->resizeWithScale(1.0);
    EXPECT_EQ(photo->frameSize(), size);
    EXPECT_TRUE(context->isEdited);

    // The factor applies to the current size, 400 x 300. With the centre fixed, the origin moves
    // by half the growth: 100 left and 75 up.
    photo->resizeWithScale(1.5);
    EXPECT_EQ(photo->frameSize(), QSizeF(600, 450));
    EXPECT_NEAR(photo->centerPoint().x(), centre.x(), 1e-9);
    EXPECT_NEAR(photo->centerPoint().y(), centre.y(), 1e-9);

    // Eight times the basis is the limit; a width a hair below it rounds onto it.
    const QSizeF maximum = photo->maxSize();
    // The factor is relative to the present width of 600, not to the basis. The limit is 8 * 400 =
    // 3200 in view units, so 3199.96 is asked for, a factor of about 5.333.
    photo->resizeWithScale((maximum.width() - 0.04) / photo->frameSize().width());
    EXPECT_EQ(photo->frameSize(), maximum);

    KRPhotoObject empty(QRectF(0, 0, 100, 100), std::nullopt, 1.0);
    // No ratio can be formed against a zero basis, so the call has to leave both size and scale as
    // they are.
    empty.setPrintingBasisSize(QSizeF(0, 0));
    empty.resizeWithScale(2.0);
    EXPECT_EQ(empty.frameSize(), QSizeF(100, 100));
    EXPECT_DOUBLE_EQ(empty.scale(), 1.0);
}

TEST_F(KRPhotoObjectTest, colourCorrectionDependsOnExtensionAndPrinter)
{
    // JPEG and TIFF qualify and PNG does not; "a.JPEG" shows that capitals are accepted. A
    // driverless printer switches correction off even for a JPEG.
    const struct
    {
        QString name;
        bool driverless;
        bool canAdjust;
    } cases[] = {
        {"a.jpg", false, true},  {"a.JPEG", false, true}, {"a.tif", false, true},
        {"a.png", false, false}, {"a.jpg", true, false},
    };
    for (const auto& c : cases) {
        printer->isDriverless = c.driverless;
        correction->calls.clear();
        KRPhotoObject photo(QRectF(), std::nullopt, 1.0);
        ASSERT_TRUE(photo.setImageWithPath(writeImage(c.name, {20, 20}), false)) << c.name.toStdString();
        EXPECT_EQ(photo.canAdjustColor(), c.canAdjust) << c.name.toStdString();
        // Loading corrects exactly when correction applies.
        EXPECT_EQ(correction->calls.size(), c.canAdjust ? 1 : 0) << c.name.toStdString();
    }
}

TEST_F(KRPhotoObjectTest, printingOnMediaZeroUsesAOneOffVividCorrection)
{
    const auto photo = loadedPhoto(writeImage("a.jpg", {40, 30}));
    photo->vivoraInfo()->setContrast(1);
    photo->vivoraInfo()->setSaturation(2);
    photo->vivoraInfo()->setSharpness(0);
    // Drops what loading recorded, so that the print calls start at index 0.
    correction->calls.clear();
    correction->generationSucceeds = true;
    printer->mediaTypeValue = 0;

    const QImage printed = photo->printObjectImage();
    EXPECT_EQ(printed.size(), correction->correctedSize);
    ASSERT_EQ(correction->calls.size(), 2);
    // The second word of the entry is the ID. It differs from the photo's own, so the one-off does
    // not overwrite the photo's corrected image.
    const QString vividID = correction->calls[0].section(' ', 1, 1);
    EXPECT_NE(vividID, photo->manageID());
    EXPECT_EQ(correction->calls[0], QString("generate %1 2 2 1").arg(vividID));
    // Removed after use, so printing leaves no extra image behind.
    EXPECT_EQ(correction->calls[1], "remove " + vividID);
    EXPECT_TRUE(correction->generated.isEmpty());

    // Another media type prints the full-size file.
    correction->calls.clear();
    printer->mediaTypeValue = 3;
    EXPECT_EQ(photo->printObjectImage().size(), QSize(40, 30));
    EXPECT_TRUE(correction->calls.isEmpty());
}

TEST_F(KRPhotoObjectTest, templateRecordKeepsTheUsersFileAndSettings)
{
    const QString source = writeImage("a.png", {400, 300});
    const auto photo = loadedPhoto(source);
    photo->effectInfo()->setBlur(20);
    photo->resizeWithScale(2.0);
    const auto record = photo->createTemplatePhoto();
    EXPECT_EQ(record->imagePath(), source);
    EXPECT_EQ(record->manageID(), photo->manageID());
    // The basis in print units, 400 / 0.5 by 300 / 0.5. The enlargement is not included but kept
    // apart in scale.
    EXPECT_EQ(record->originalSize(), QSizeF(800, 600));
    EXPECT_DOUBLE_EQ(record->scale(), 2.0);
    EXPECT_EQ(record->effectInfo()->blur(), 20);
    // A separate object with equal values, so later changes to the photo's effects do not alter a
    // record already made.
    EXPECT_NE(record->effectInfo(), photo->effectInfo());
    EXPECT_EQ(record->zindex(), 0);
}
