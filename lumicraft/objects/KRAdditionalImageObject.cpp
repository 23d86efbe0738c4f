/*
 * Restores, crops, replaces and copies a freely placed photo on top of the general photo object.
 * The crop is stored in full-size pixels and passed to the effect step by setEffectData(), so a
 * new crop goes through updateTrimRect(), which stores it and renders again. Replacing the file
 * stages a private copy, loads the new image and then refits the crop from the old and new pixel
 * sizes. Print and thumbnail copies start from clone(), which carries crop and shape over.
 */
#include "KRAdditionalImageObject.h"

#include "KRCorrectionServices.h"
#include "KRCustom.h"
#include "KRError.h"
#include "KRImageCachePath.h"
#include "KRImageEffect.h"
#include "KRImageView.h"
#include "KRTemplatePhoto.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

constexpr qint64 kFreeImageFrameIndex = -1;

QRectF scaledRect(const QRectF& rect, double factor)
{
    // The position scales along with the size: at factor 0.5 a crop of 800 × 600 at (400, 200)
    // becomes 400 × 300 at (200, 100).
    return QRectF(rect.x() * factor, rect.y() * factor, rect.width() * factor, rect.height() * factor);
}

}  // namespace

KRAdditionalImageObject::KRAdditionalImageObject(const QRectF& frame, const std::optional<QString>& manageID, double scale)
    : KRPhotoObject(frame, manageID, scale)
{
}

std::shared_ptr<KRAdditionalImageObject>
KRAdditionalImageObject::initWithTemplatePhoto(const std::shared_ptr<KRTemplatePhoto>& record, double scale,
                                               const std::shared_ptr<KRObjectContext>& context)
{
    if (!record)
        return nullptr;
    auto image = std::make_shared<KRAdditionalImageObject>(QRectF(), record->manageID(), scale);
    image->setObjectContext(context);
    if (record->vivoraInfo())
        image->setVivoraInfo(record->vivoraInfo());
    if (record->effectInfo())
        image->setEffectInfo(record->effectInfo());
    // A record without a path is passed on as an empty string. A failed load returns before the
    // geometry and crop are restored, and the half-built object is dropped.
    if (!image->setImageWithPath(record->imagePath().value_or(QString()), false))
        return nullptr;
    image->setPrintingBasisSize(record->originalSize());
    image->setZIndex(record->zindex());
    image->setWorkSpaceNumber(record->workSpaceNumber());
    image->setPrintingFrame(
        image->initPrintingFrameWithCenter(record->center(), record->originalSize() * record->scale(), record->angle()));
    image->updateFrameBasedPrintFrame();
    image->initFrameRotation(record->angle());
    // The record's type is signed and the member is not: a negative type becomes 0 here, where a
    // bare cast would turn -1 into a huge number.
    image->mTrimmingType = quint64(std::max<qint64>(record->crop().type, 0));
    // Comes after the type is stored because it renders the image, and that rendering needs both.
    image->updateTrimRect(record->crop().rect);
    return image;
}

std::shared_ptr<KRAdditionalImageObject> KRAdditionalImageObject::initWithImageUrl(const QString& path, double scale)
{
    auto image = std::make_shared<KRAdditionalImageObject>(QRectF(), std::nullopt, scale);
    if (!image->setImageWithPath(path, true))
        return nullptr;
    return image;
}

// ------------------------------------------------------------------------------------ Trimming

void KRAdditionalImageObject::setEffectData(KRImageEffect& effect, bool print) const
{
    KRPhotoObject::setEffectData(effect, print);
    effect.setTrimRect(print ? mTrimmedRect : scaledRect(mTrimmedRect, previewReductionRatio()));
    effect.setTrimmingType(mTrimmingType);
}

void KRAdditionalImageObject::updateTrimRect(const QRectF& rect)
{
    // Negative widths and heights count as empty too. A crop can therefore be changed here but not
    // cleared; setTrimmedRect() can clear it, without rendering.
    if (rect.isEmpty())
        return;
    mTrimmedRect = rect;
    updateEffectImage();
}

bool KRAdditionalImageObject::replacePhotoWithImagePath(const QString& path)
{
    if (!imageCanLoadWithPath(path, true))
        return false;
    // Measured before the old copy is deleted, since the crop can be refitted only against the
    // size it was made for.
    const QSizeF previousSize = KRCustom::sizeOfFirstContentsOfFile(filePath());
    // The new file is staged beside the copies; the old copy gives way only once it is there.
    const QString target = KRImageCachePath::originalCopyPath(manageID(), QFileInfo(path).suffix());
    const QString staged = target.isEmpty() ? QString() : target + QStringLiteral(".replacing");
    // QFile::copy() does not overwrite, so a staged file left by an earlier run would make the
    // copy fail.
    QFile::remove(staged);
    if (staged.isEmpty() || !QFile::copy(path, staged)) {
        QFile::remove(staged);
        reportLoadFailure(KRError::imageReadFailed, true);
        return false;
    }
    removeCacheImage();
    QFile::remove(target);
    if (!QFile::rename(staged, target)) {
        QFile::remove(staged);
        reportLoadFailure(KRError::imageReadFailed, true);
        return false;
    }
    if (!setImageWithPath(path, true))
        return false;
    adjustTrimmeRectWithImageSize(KRCustom::sizeOfFirstContentsOfFile(filePath()), previousSize);
    return true;
}

void KRAdditionalImageObject::adjustTrimmeRectWithImageSize(const QSizeF& imageSize, const QSizeF& previousImageSize)
{
    const double nw = imageSize.width();
    const double nh = imageSize.height();
    const double pw = previousImageSize.width();
    const double ph = previousImageSize.height();
    if (pw == 0.0 || ph == 0.0)
        return;
    const double tx = mTrimmedRect.x();
    const double ty = mTrimmedRect.y();
    // The side whose length changed more sets the scale. From 1000 × 800 to 2000 × 1600 the ratio
    // is 2, so a crop of 500 × 400 at (100, 200) becomes 1000 × 800 at (200, 400).
    const double ratio = std::fabs(nw - pw) > std::fabs(nh - ph) ? nw / pw : nh / ph;
    double w = ratio * mTrimmedRect.width();
    double h = ratio * mTrimmedRect.height();
    const double overflowWidth = w - nw;
    const double overflowHeight = h - nh;
    // For a crop inside the old image, the side that gave the ratio still fits, so at most the
    // other side is cut, with the proportions kept. From 1000 × 1000 to 2000 × 500, a crop of 800
    // × 500 grows to 1600 × 1000 and is cut to 800 × 500.
    if (overflowWidth > overflowHeight) {
        if (overflowWidth > 0.0) {
            h = h * nw / w;
            w = nw;
        }
    } else if (overflowHeight > 0.0) {
        w = w * nh / h;
        h = nh;
    }
    const double roomX = pw - mTrimmedRect.width();
    const double roomY = ph - mTrimmedRect.height();
    const double x = roomX > 0.0 && tx > 0.0 ? tx / roomX * (nw - w) : 0.0;
    double y = 0.0;
    // A crop of the full old height has no relative place to keep, so it goes to the upper end of
    // the y axis. From 1000 × 800 to 2000 × 1700 its height becomes 1600 and y becomes 100.
    if (roomY == 0.0 && ty == 0.0)
        y = nh - h;
    else if (roomY > 0.0 && ty > 0.0)
        y = ty / roomY * (nh - h);
    updateTrimRect(QRectF(x, y, w, h));
}

// ------------------------------------------------------------------------------------ Records and copies

std::shared_ptr<KRTemplatePhoto> KRAdditionalImageObject::createTemplatePhoto() const
{
    std::shared_ptr<KRTemplatePhoto> record = KRPhotoObject::createTemplatePhoto();
    record->setFrameIndex(kFreeImageFrameIndex);
    record->setCrop(KRTemplatePhotoCrop{qint64(mTrimmingType), mTrimmedRect});
    return record;
}

void KRAdditionalImageObject::deleteObject()
{
    removeCacheImage();
    KRPhotoObject::deleteObject();
}

std::shared_ptr<KREditView> KRAdditionalImageObject::printingView()
{
    auto copy = std::dynamic_pointer_cast<KRAdditionalImageObject>(clone());
    if (!copy)
        return nullptr;
    // This object renders with the crop in full-size pixels; the copy is only given the result.
    copy->showImage(effectedImage(true));
    copy->resizeForPrinting();
    copy->removeCacheImage();
    return copy;
}

std::shared_ptr<KREditView> KRAdditionalImageObject::thumbnailView()
{
    auto copy = std::dynamic_pointer_cast<KRAdditionalImageObject>(clone());
    if (!copy)
        return nullptr;
    copy->resizeWithPreviewScale(thumbnailScale());
    copy->removeCacheImage();
    return copy;
}

std::shared_ptr<KREditView> KRAdditionalImageObject::clone()
{
    std::shared_ptr<KREditView> copy = KRPhotoObject::clone();
    // The cast also yields null when the base returns no copy. The crop is assigned directly, so
    // copying it starts no rendering.
    if (auto* image = dynamic_cast<KRAdditionalImageObject*>(copy.get())) {
        image->mTrimmingType = mTrimmingType;
        image->mTrimmedRect = mTrimmedRect;
        image->setFrame(frame());
        image->setFrameRotation(frameRotation(), false);
        image->viewDidUpdate();
    }
    return copy;
}
