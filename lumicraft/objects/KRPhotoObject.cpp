/*
 * Loads a photo into a private copy and renders it for preview, thumbnail and print. The
 * management ID ties things together, naming both the private copy and the corrected image held by
 * KRCorrectionServices, which takes precedence over the file in the preview and print renderings.
 * Blur and transparency are applied on top through KRImageEffect. The preview keeps its reduced
 * base image in mImageEffect so that effect changes need no new decoding; that cache must be
 * rebuilt whenever the file or the correction changes, and may be released at any time because it
 * is rebuilt on demand.
 */
#include "KRPhotoObject.h"

#include "KRCorrectionServices.h"
#include "KRCustom.h"
#include "KREffectInfo.h"
#include "KRError.h"
#include "KRErrorAlerts.h"
#include "KRErrorUtils.h"
#include "KRImageCachePath.h"
#include "KRImageEffect.h"
#include "KRImageView.h"
#include "KRObjectContext.h"
#include "KRPath.h"
#include "KRPrinterServices.h"
#include "KRTemplatePhoto.h"
#include "KRUtil.h"
#include "KRVivoraInfo.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// The media type whose prints get a one-off correction one step more vivid.
constexpr qint64 kVividMediaTypeValue = 0;

// The reduction of an image of that upright pixel size drawn to cover the size (pixels), the larger
// of the two axes, at most the limit; the limit when either size is empty.
double reductionToCover(const QSize& image, const QSizeF& drawn, double limit)
{
    // The negated comparisons also catch NaN sides, which would pass a plain test for zero or
    // less.
    if (!image.isValid() || image.isEmpty() || !(drawn.width() > 0.0) || !(drawn.height() > 0.0))
        return limit;
    // Taking the larger axis leaves no side short of pixels: a 4000 × 3000 image drawn at 1000 ×
    // 1500 gives 0.25 and 0.5, so 0.5 is used. The limit keeps the result from enlarging beyond
    // what the caller allows.
    return std::min(limit, std::max(drawn.width() / image.width(), drawn.height() / image.height()));
}

}  // namespace

// Both settings objects exist from the start, because drawing dereferences the effect settings
// without a check.
KRPhotoObject::KRPhotoObject(const QRectF& frame, const std::optional<QString>& manageID, double scale)
    : KRBaseImageObject(frame)
    , mEffectInfo(std::make_shared<KREffectInfo>())
    , mVivoraInfo(std::make_shared<KRVivoraInfo>())
    , mManageID(KRImageCachePath::validManagementID(manageID.value_or(QString())))
{
    setPreviewScale(scale);
}

KRPhotoObject::~KRPhotoObject() = default;

void KRPhotoObject::setManageID(const QString& manageID)
{
    mManageID = KRImageCachePath::validManagementID(manageID);
}

// ------------------------------------------------------------------------------------ Loading

bool KRPhotoObject::setImageWithPath(const QString& path, bool showAlert)
{
    // A page built only for its thumbnail or to be printed reads the file's header here and decodes
    // the photo once, for the thumbnail or the print: a file whose pixels do not decode draws nothing
    // there; the print reports it unreadable (printDecoded()), a shown page refuses it when opened.
    const bool decodedOnceLater = objectContext().pageUse() != KRPageUse::shown;
    if (!imageReadsWithPath(path, showAlert,
                            decodedOnceLater ? KRCustom::canReadHeaderOfFirstContentsOfFile
                                             : KRCustom::canLoadFirstContentsOfFile))
        return false;
    // A failure up to and including this step leaves the previous file path, original path and
    // shown image as they were.
    const QString copy = copyOriginalImage(path);
    if (copy.isEmpty()) {
        // A photo without its private copy would show nothing and print nothing.
        reportLoadFailure(KRError::imageReadFailed, showAlert);
        return false;
    }
    // From here on pixels are read from the private copy, while the original path is kept for the
    // record. The path must be set before shouldAdjustColor() is asked, since that judges the file
    // by its extension.
    setFilePath(copy);
    mOriginalPath = path;
    KRCorrectionServices& correction = KRCorrectionServices::shared();
    // A corrected image already stored under this ID is kept, so a photo loaded again with its
    // saved ID is not corrected a second time.
    if (!correction.isGeneratedVivoraWithManagementID(mManageID) && shouldAdjustColor())
        correction.generateVivoraImage(filePath(), *mVivoraInfo, mManageID);
    setObjectImage();
    // The drawn preview stays in the view; only the base image behind it is freed, and
    // effectedImage() rebuilds that when needed.
    releaseEffectCache();
    return true;
}

bool KRPhotoObject::imageCanLoadWithPath(const QString& path, bool showAlert)
{
    return imageReadsWithPath(path, showAlert, KRCustom::canLoadFirstContentsOfFile);
}

bool KRPhotoObject::imageReadsWithPath(const QString& path, bool showAlert, bool (*reads)(const QString& path))
{
    // A missing file and an unreadable one are reported with different codes, which
    // reportLoadFailure() turns into different alerts.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        reportLoadFailure(KRError::templatePhotoMissing, showAlert);
        return false;
    }
    const bool refusedPdf = QFileInfo(path).suffix() == QLatin1String("pdf") && !KRUtil::isSupportPDFFile(path);
    if (refusedPdf || !reads(path)) {
        reportLoadFailure(KRError::imageReadFailed, showAlert);
        return false;
    }
    return true;
}

QString KRPhotoObject::copyOriginalImage(const QString& sourcePath) const
{
    if (sourcePath.isEmpty() || !QFileInfo::exists(sourcePath))
        return QString();
    if (!KRPath::createDirectoryWithPath(KRImageCachePath::originalsDirectory()))
        return QString();
    const QString target = KRImageCachePath::originalCopyPath(mManageID, QFileInfo(sourcePath).suffix());
    if (target.isEmpty())
        return QString();
    // A copy already present under this ID and suffix is reused without being compared to the
    // source.
    if (QFileInfo::exists(target))
        return target;
    if (!QFile::copy(sourcePath, target))
        return QString();
    // The copy keeps the source's modification time: it is the shooting date of a photo without a
    // date of its own, which a date caption shows. A copy whose time cannot be set still serves.
    QFile copy(target);
    // Qt can set a file's time only while the file is open, which is the sole reason for opening
    // it.
    if (copy.open(QIODevice::ReadOnly))
        copy.setFileTime(QFileInfo(sourcePath).lastModified(), QFileDevice::FileModificationTime);
    return target;
}

void KRPhotoObject::removeCacheImage()
{
    if (!mManageID.isEmpty())
        KRCorrectionServices::shared().removeGeneratedVivoraImageWithManagementID(mManageID);
    // This path is the private copy, so the file the user picked, kept in mOriginalPath, is not
    // touched.
    const QString path = filePath();
    if (!path.isEmpty() && QFileInfo(path).isFile())
        QFile::remove(path);
}

// ------------------------------------------------------------------------------------ Images

double KRPhotoObject::previewReductionRatio() const
{
    const QSize size = KRCustom::sizeOfFirstContentsOfFile(filePath());
    if (!size.isValid())
        return 1.0;
    const double longer = size.height() > size.width() ? size.height() : size.width();
    // The longer side is brought down to previewMaxPixels, and smaller photos are not enlarged. If
    // the limit were 1500, a 6000 × 4000 photo would give 0.25.
    return longer > previewMaxPixels ? previewMaxPixels / longer : 1.0;
}

QImage KRPhotoObject::objectImage() const
{
    const double ratio = previewReductionRatio();
    const QImage corrected = KRCorrectionServices::shared().getGeneratedImageWithManagementID(mManageID);
    // Without a correction the file is decoded directly at the reduced size, which avoids holding
    // the full image; a corrected image has to be resized after it is fetched.
    if (corrected.isNull())
        return KRCustom::initWithFirstContentsOfFile(filePath(), ratio);
    return KRCustom::resizeImage(corrected, ratio).value_or(QImage());
}

double KRPhotoObject::printReductionRatio() const
{
    // With a limit of 1.0 the photo is never enlarged: 4000 × 3000 pixels in a printing frame of
    // 1000 × 750 give 0.25, while a frame of 8000 × 6000 gives 1.0.
    return reductionToCover(KRCustom::sizeOfFirstContentsOfFile(filePath()), printingFrame().size(), 1.0);
}

double KRPhotoObject::thumbnailReductionRatio() const
{
    // The preview ratio is the upper limit, so a thumbnail is not decoded larger than the preview
    // would be.
    return reductionToCover(KRCustom::sizeOfFirstContentsOfFile(filePath()), printingFrame().size() * thumbnailScale(),
                            previewReductionRatio());
}

QImage KRPhotoObject::thumbnailEffectedImage() const
{
    const double ratio = thumbnailReductionRatio();
    // This reads the file and ignores any corrected image. That fits its one use here, as
    // showPreviewWhenAsked() declines a photo that has a correction.
    KRImageEffect effect(KRCustom::initWithFirstContentsOfFile(filePath(), ratio), ratio);
    setEffectData(effect, false);
    return effect.effectedImage();
}

// Sources are tried in order: a more vivid correction made for this print, the stored correction,
// then the file. A failed or null vivid result falls through to the next source.
QImage KRPhotoObject::printObjectImage() const
{
    const double ratio = printReductionRatio();
    const auto reduced = [ratio](const QImage& image) {
        return ratio < 1.0 ? KRCustom::resizeImage(image, ratio).value_or(QImage()) : image;
    };
    KRCorrectionServices& correction = KRCorrectionServices::shared();
    if (shouldAdjustColor() && KRPrinterServices::shared().selectedMediaTypeValue() == kVividMediaTypeValue) {
        // A temporary ID keeps the vivid version from replacing the photo's own corrected image,
        // which the preview still uses. It is removed as soon as it has been read.
        const QString vividID = KRImageCachePath::newManagementID();
        if (correction.generateVivoraImage(filePath(), *mVivoraInfo->clearlyVividInfo(), vividID)) {
            const QImage vivid = correction.getGeneratedImageWithManagementID(vividID);
            correction.removeGeneratedVivoraImageWithManagementID(vividID);
            if (!vivid.isNull())
                return reduced(vivid);
        }
    }
    const QImage corrected = correction.getGeneratedImageWithManagementID(mManageID);
    if (!corrected.isNull())
        return reduced(corrected);
    // The file is decoded straight to the reduced size.
    return filePath().isEmpty() ? QImage() : printDecoded(filePath(), ratio);
}

// Needs only the path and ratio and no photo object, so a print view can call it later, even after
// the photo is gone. A failed decode is added to the error list through the main thread.
QImage KRPhotoObject::printDecoded(const QString& path, double ratio)
{
    const QImage image = KRCustom::initWithFirstContentsOfFile(path, ratio);
    if (image.isNull())
        KRUtil::executeMainThread([] { reportLoadFailure(KRError::imageReadFailed, false); });
    return image;
}

QImage KRPhotoObject::effectedImage(bool print)
{
    if (print) {
        // The print uses an effect of its own, so the cached preview base is neither replaced nor
        // changed.
        KRImageEffect effect(printObjectImage(), printReductionRatio());
        setEffectData(effect, true);
        return effect.effectedImage();
    }
    if (!mImageEffect)
        updatePreviewEffectBase();
    setEffectData(*mImageEffect, false);
    return mImageEffect->effectedImage();
}

void KRPhotoObject::setEffectData(KRImageEffect& effect, bool print) const
{
    Q_UNUSED(print);
    // Negative values are raised to 0 before the cast, because -1 as a quint64 would become
    // 18446744073709551615.
    effect.setBlur(quint64(std::max<qint64>(mEffectInfo->blur(), 0)));
    effect.setTransparency(quint64(std::max<qint64>(mEffectInfo->transparency(), 0)));
}

void KRPhotoObject::setObjectImage()
{
    updatePreviewEffectBase();
    showImage(effectedImage(false));
}

void KRPhotoObject::updatePreviewEffectBase()
{
    mImageEffect = std::make_unique<KRImageEffect>(objectImage(), previewReductionRatio());
}

void KRPhotoObject::updateEffectImage()
{
    // The cached base is reused here, which suits a change of effect values alone. After a change
    // of file or correction, updatePreviewEffectBase() has to run first.
    showImage(effectedImage(false));
    setIsEdited(true);
}

void KRPhotoObject::releaseEffectCache()
{
    mImageEffect.reset();
}

void KRPhotoObject::updateVivoraImage()
{
    KRCorrectionServices& correction = KRCorrectionServices::shared();
    if (shouldAdjustColor())
        correction.generateVivoraImage(filePath(), *mVivoraInfo, mManageID);
    else
        correction.removeGeneratedVivoraImageWithManagementID(mManageID);
    // The corrected image has just changed or gone, and updateEffectImage() alone would draw from
    // the old base.
    updatePreviewEffectBase();
    updateEffectImage();
}

std::optional<QString> KRPhotoObject::exifDateString() const
{
    if (filePath().isEmpty())
        return std::nullopt;
    return KRUtil::photoShootingDateFromFile(filePath());
}

void KRPhotoObject::reportLoadFailure(int code, bool showAlert)
{
    if (showAlert) {
        if (code == KRError::templatePhotoMissing)
            KRErrorAlerts::shared().alertNoTemplatePhoto();
        else
            KRErrorAlerts::shared().alertImageReadFailed();
    } else {
        KRErrorUtils::utils().addError(KRError::errorWithCode(code));
    }
}

void KRPhotoObject::showImage(const QImage& image)
{
    imageView()->setImage(image);
}

bool KRPhotoObject::showPreviewWhenAsked()
{
    if (KRCorrectionServices::shared().isGeneratedVivoraWithManagementID(mManageID))
        return false;
    const double ratio = previewReductionRatio();
    // The effect holds no image and is used only to ask for its trim rectangle. With a trim, the
    // size announced to the view below would not match the image delivered later.
    KRImageEffect effect(QImage(), ratio);
    setEffectData(effect, false);
    const QSize size = KRCustom::sizeOfFirstContentsOfFile(filePath(), ratio);
    if (!size.isValid() || !effect.trimRect().isEmpty())
        return false;
    releaseEffectCache();
    // The view keeps the callback, so a strong pointer there could make the photo keep itself
    // alive through its own view. If the photo is gone when the image is asked for, the view gets
    // a null image.
    const std::weak_ptr<ViewNode> weak = weak_from_this();
    const bool thumbnailOnly = objectContext().pageUse() == KRPageUse::thumbnailOnly;
    imageView()->setImageWhenAsked(size, [weak, thumbnailOnly] {
        const auto photo = std::static_pointer_cast<KRPhotoObject>(weak.lock());
        if (!photo)
            return QImage();
        return thumbnailOnly ? photo->thumbnailEffectedImage() : photo->effectedImage(false);
    });
    return true;
}

bool KRPhotoObject::showPrintImageWhenDrawn(KRImageView& view) const
{
    // Printing straight from the file is possible only when no correction is wanted or stored;
    // otherwise the caller must render through effectedImage(true).
    if (shouldAdjustColor() || KRCorrectionServices::shared().isGeneratedVivoraWithManagementID(mManageID))
        return false;
    const double ratio = printReductionRatio();
    KRImageEffect effect(QImage(), ratio);
    setEffectData(effect, true);
    const QSize size = KRCustom::sizeOfFirstContentsOfFile(filePath(), ratio);
    if (!size.isValid() || !effect.changesNothing())
        return false;
    // The path and ratio are captured by value, so later changes to this photo do not affect the
    // pending print.
    view.setImageWhenDrawn(size, [path = filePath(), ratio] { return printDecoded(path, ratio); });
    return true;
}

// ------------------------------------------------------------------------------------ Record

std::shared_ptr<KRTemplatePhoto> KRPhotoObject::createTemplatePhoto() const
{
    // The record holds the original path, not the private copy, and clones of the settings, so
    // editing the photo afterwards leaves the record unchanged. saveCenter() is overridden by the
    // frame photo to add its slot's position.
    auto photo = std::make_shared<KRTemplatePhoto>();
    photo->setImagePath(mOriginalPath);
    photo->setOriginalSize(printingBasisSize());
    photo->setCenter(saveCenter());
    photo->setAngle(frameRotation());
    photo->setScale(scale());
    photo->setVivoraInfo(mVivoraInfo->clone());
    photo->setEffectInfo(mEffectInfo->clone());
    photo->setZindex(viewsIndex());
    photo->setWorkSpaceNumber(workSpaceNumber());
    photo->setManageID(mManageID);
    return photo;
}

// ------------------------------------------------------------------------------------ Capabilities

bool KRPhotoObject::canAdjustColor() const
{
    if (KRPrinterServices::shared().isSelectedPrinterDriverless())
        return false;
    const QString extension = QFileInfo(filePath()).suffix();
    // Without a file the extension is empty and the answer is no. The extension is asked for in
    // upper case, so jpg and JPG are treated alike.
    return !extension.isEmpty() && KRUtil::isVivoraSupportExtension(extension.toUpper());
}

bool KRPhotoObject::shouldAdjustColor() const
{
    return canAdjustColor() && mVivoraInfo && mVivoraInfo->isAutoCorrection();
}

void KRPhotoObject::resizeWithScale(double factor)
{
    KRBaseImageObject::resizeWithScale(factor);
    // Redraws and marks the photo as edited, and builds the preview base again if it had been
    // released.
    updateEffectImage();
}

std::shared_ptr<KREditView> KRPhotoObject::clone()
{
    std::shared_ptr<KREditView> copy = KRBaseImageObject::clone();
    auto* photo = dynamic_cast<KRPhotoObject*>(copy.get());
    if (!photo)
        return copy;
    photo->mEffectInfo = mEffectInfo->clone();
    photo->mVivoraInfo = mVivoraInfo->clone();
    // The new ID must come before the two copies below: copyOriginalImage() names the file by it,
    // and the corrected image is stored under it. Sharing the ID would let deleting one photo
    // remove the other's files.
    photo->mManageID = KRImageCachePath::newManagementID();
    photo->mOriginalPath = mOriginalPath;
    // The source is this photo's private copy, so cloning does not depend on the original file. If
    // copying fails, the clone's file path is empty.
    photo->setFilePath(photo->copyOriginalImage(filePath()));
    KRCorrectionServices::shared().copyGeneratedVivoraImageWithManagementID(mManageID, photo->mManageID, photo->filePath());
    return copy;
}
