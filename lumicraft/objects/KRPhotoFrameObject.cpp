/*
 * Keeps a photo placed inside its parent slot. Loading and turning compute a printing frame from
 * the slot and derive the preview frame from it, while emptying goes the other way, from the
 * slot's bounds to the printing frame. The slot is looked up through the superview on each use, so
 * a detached photo also works: one built from a record takes its geometry from the record, and the
 * copies for printing and display have theirs set directly. Pixels, corrected images and cache
 * files are left to KRPhotoObject.
 */
#include "KRPhotoFrameObject.h"

#include "KRBaseView.h"
#include "KRCoordinateConverter.h"
#include "KRCorrectionServices.h"
#include "KRCustom.h"
#include "KREditMode.h"
#include "KREffectInfo.h"
#include "KRImageView.h"
#include "KRObjectContext.h"
#include "KRPhotoFrame.h"
#include "KRPhotoListServices.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplatePhoto.h"
#include "KRTurnVector.h"
#include "KRUtil.h"
#include "KRVivoraInfo.h"

#include <cmath>

namespace {

constexpr double kQuarterTurn = 90.0;

// Whether the whole number of quarter turns in |degrees| is odd (the sides exchange).
bool turnsSideways(double degrees)
{
    // The sign is dropped and partial turns are cut off: -90 gives 1 (sideways), 180 gives 2 (not
    // sideways), and 89.9 gives 0 (not sideways).
    const qint64 quarters = qint64(std::trunc(std::fabs(degrees))) / qint64(kQuarterTurn);
    return quarters % 2 == 1;
}

}  // namespace

KRPhotoFrameObject::KRPhotoFrameObject(const QRectF& frame, qint64 frameIndex, double scale,
                                       const std::optional<QString>& manageID)
    : KRPhotoObject(frame, manageID, scale)
    , mFrameIndex(frameIndex)
{
    fitPrintingFrameToPreviewFrame();
}

KRPhotoFrameObject::~KRPhotoFrameObject() = default;

std::shared_ptr<KRPhotoFrameObject> KRPhotoFrameObject::initWithPhoto(const std::shared_ptr<KRTemplatePhoto>& record,
                                                                      double scale, const QRectF& imageFrame,
                                                                      const std::shared_ptr<KRObjectContext>& context)
{
    if (!record)
        return nullptr;
    auto photo = std::make_shared<KRPhotoFrameObject>(QRectF(), record->frameIndex(), scale, record->manageID());
    // The context and both settings objects must be in place before the load below, because
    // loading reads the page use, may generate the corrected image and draws with the effects.
    photo->setObjectContext(context);
    if (record->vivoraInfo())
        photo->setVivoraInfo(record->vivoraInfo());
    if (record->effectInfo())
        photo->setEffectInfo(record->effectInfo());
    // The new photo has no superview yet, so this load finds no slot, sets the angle to 0 and
    // skips the fit. The geometry comes from the record in the lines that follow.
    if (!photo->setImageWithPath(record->imagePath().value_or(QString()), false))
        return nullptr;
    photo->setPrintingBasisSize(record->originalSize());
    // The saved size is the unscaled one: 400 × 300 with a scale of 1.5 is placed as 600 × 450.
    const QSizeF size = record->originalSize() * record->scale();
    const KRCoordinateConverter converter = photo->objectContext().coordinateConverter();
    QRectF rect;
    // Newer pages store the centre in page coordinates, so the slot's origin is subtracted to make
    // the rectangle relative to the slot. For older pages the converter is given the angle and the
    // slot itself.
    if (photo->objectContext().isCreateByVer3OrlaterPage())
        rect = converter.rectWithCenter(record->center(), size).translated(-imageFrame.topLeft());
    else
        rect = converter.oldPhotoFrameObjectRectWithCenter(record->center(), size, record->angle(), imageFrame);
    photo->setFrame(scaled(rect, scale));
    photo->initFrameRotation(record->angle());
    photo->fitPrintingFrameToPreviewFrame();
    return photo;
}

bool KRPhotoFrameObject::hasImage() const
{
    return imageView()->hasImage();
}

KRPhotoFrame* KRPhotoFrameObject::parentPhotoFrame() const
{
    // Null while the photo is detached or sits in another kind of view; the methods here that use
    // the slot check for that.
    return dynamic_cast<KRPhotoFrame*>(superview());
}

QRectF KRPhotoFrameObject::parentFrameRect() const
{
    const KRPhotoFrame* slot = parentPhotoFrame();
    return slot ? slot->frame() : QRectF();
}

// ------------------------------------------------------------------------------------ Image

bool KRPhotoFrameObject::setImageWithPath(const QString& path, bool showAlert)
{
    if (!KRPhotoObject::setImageWithPath(path, showAlert))
        return false;
    double angle = 0.0;
    if (const KRPhotoFrame* slot = parentPhotoFrame(); slot && slot->imageFrame()) {
        if (objectContext().editMode() == KREditMode::idCard) {
            // Sizes are the upright ones, as the loader gives them.
            const QSize imageSize = KRCustom::sizeOfFirstContentsOfFile(filePath());
            // A landscape photo of 4000 × 3000 in a portrait frame differs in direction and is
            // turned by 90; in a landscape frame it stays at 0.
            const bool sameDirection
                = KRUtil::directionWithSize(imageSize) == KRUtil::directionWithSize(slot->imageFrame()->size());
            angle = sameDirection ? 0.0 : kQuarterTurn;
        } else {
            angle = slot->imageFrame()->angle();
        }
    }
    setFrameRotation(angle);
    fitToParentWithRotation(angle);
    updateParentPhotoFrameStatus();
    return true;
}

// The order of the condition matters, because showPreviewWhenAsked() installs the deferred image
// as a side effect. It is not called for a shown page, and when it returns false the base class
// draws at once.
void KRPhotoFrameObject::setObjectImage()
{
    // A page built only to be printed draws its print copy, never this preview; one built only for its
    // thumbnail draws it small.
    if (objectContext().pageUse() == KRPageUse::shown || !showPreviewWhenAsked())
        KRPhotoObject::setObjectImage();
    updateParentPhotoFrameStatus();
}

void KRPhotoFrameObject::fitToParentWithRotation(double degrees)
{
    const KRPhotoFrame* slot = parentPhotoFrame();
    // An empty image is turned away here because its sides are divisors below.
    const QSize image = imageView()->imageSize();
    if (!slot || image.isEmpty())
        return;
    const QSizeF slotSize = slot->printingFrame().size();
    QSizeF area = slotSize;
    // The image is measured against the slot as seen from the turned photo: at 90 degrees a 100 ×
    // 150 slot offers an area of 150 × 100.
    if (turnsSideways(degrees))
        area.transpose();
    if (area.isEmpty())
        return;
    const double widthFactor = area.width() / image.width();
    const double heightFactor = area.height() / image.height();
    const bool fill = slot->imageFrame() && slot->imageFrame()->fitting() == KRPhotoFitting::fill;
    // For a 3000 × 2000 image in a 100 × 150 slot at 0 degrees the factors are 0.033 and 0.075.
    // Fill takes the larger and gives 225 × 150, overlapping the sides; fit takes the smaller and
    // gives 100 × 67, leaving bands.
    const double factor = fill ? std::max(widthFactor, heightFactor) : std::min(widthFactor, heightFactor);
    const QSizeF size = QSizeF(image) * factor;
    QPointF origin((slotSize.width() - size.width()) / 2.0, (slotSize.height() - size.height()) / 2.0);
    if (degrees != 0.0) {
        const QPointF centre(slotSize.width() / 2.0, slotSize.height() / 2.0);
        // The origin of a turned frame is where its top left corner lands after turning about the
        // slot's centre, not the corner of the upright rectangle. saveCenter() relies on the same
        // convention.
        origin = centre + KRTurnVector(origin - centre, degrees);
    }
    setPrintingFrame(QRectF(origin, size));
    updateFrameBasedPrintFrame();
    // The fitted size becomes the basis that createTemplatePhoto() saves as the original size and
    // that initWithPhoto() multiplies by the saved scale.
    setPrintingBasisSize(size);
    viewDidUpdate();
}

void KRPhotoFrameObject::rotateWithDegree(double step)
{
    const double angle = rotateAngleWithDegree(step);
    setFrameRotation(angle);
    // The refit starts from the slot again, so an earlier move or scaling of the photo inside it
    // is not kept.
    fitToParentWithRotation(angle);
    setIsEdited(true);
}

void KRPhotoFrameObject::removeObjectImage()
{
    setFrameRotation(0.0);
    const KRPhotoFrame* slot = parentPhotoFrame();
    setFrame(slot ? slot->bounds() : QRectF());
    fitPrintingFrameToPreviewFrame();
    imageView()->setImage(QImage());
    setFilePath(QString());
    setOriginalPath(QString());
    vivoraInfo()->reset();
    effectInfo()->reset();
    updateParentPhotoFrameStatus();
    viewDidUpdate();
}

void KRPhotoFrameObject::remove()
{
    removeObjectImage();
    // This still finds the photo after the emptying above, since the management ID is not cleared.
    KRPhotoListServices::shared().deleateAtImageID(manageID());
}

void KRPhotoFrameObject::deleteObject()
{
    // The cache must go first: remove() clears the file path, and without it the private copy
    // could no longer be found for deletion.
    removeCacheImage();
    remove();
}

void KRPhotoFrameObject::applyOtherFrameData(KRPhotoFrameObject& other)
{
    // The settings are cloned so that later edits to one photo do not change the other.
    setEffectInfo(other.effectInfo()->clone());
    setVivoraInfo(other.vivoraInfo()->clone());
    KRCorrectionServices& correction = KRCorrectionServices::shared();
    // The old corrected image is dropped before the other's is taken over under this photo's ID.
    // setObjectImage() has to follow, because it looks the corrected image up by that ID.
    correction.removeGeneratedVivoraImageWithManagementID(manageID());
    correction.copyGeneratedVivoraImageWithManagementID(other.manageID(), manageID(), filePath());
    setObjectImage();
    // Both keep the same scale relative to their fitted size; a zero scale says nothing.
    if (other.scale() != 0.0 && scale() != 0.0)
        resizeWithScale(other.scale() / scale());
    const QRectF from = other.parentFrameRect();
    const QRectF to = parentFrameRect();
    if (!from.isEmpty() && !to.isEmpty()) {
        const QPointF otherCentre = other.centerPoint();
        const double halfWidth = from.width() / 2.0;
        const double halfHeight = from.height() / 2.0;
        double turn = frameRotation() - other.frameRotation();
        QPointF place;
        if (KRUtil::directionWithSize(from.size()) == KRUtil::directionWithSize(to.size())) {
            // Dividing by the half sides gives 0 to 2 across the slot, with 1 in the middle. A
            // centre at (50, 50) in a 200 × 100 slot becomes (100, 150) in a 400 × 300 one.
            place = QPointF(otherCentre.x() / halfWidth * to.width() / 2.0, otherCentre.y() / halfHeight * to.height() / 2.0);
        } else {
            // Slots of different direction are matched by a clockwise quarter turn: (50, 25) in a
            // 200 × 100 slot becomes (75, 50) in a 100 × 200 one, so the upper left quarter maps
            // to the upper right.
            place = QPointF((2.0 - otherCentre.y() / halfHeight) * to.width() / 2.0,
                            otherCentre.x() / halfWidth * to.height() / 2.0);
            // The mapping above has already made a quarter turn. A photo at 90 taking over from
            // one at 0 is therefore left with a turn of 0.
            turn -= kQuarterTurn;
        }
        const QPointF slotCentre(to.width() / 2.0, to.height() / 2.0);
        moveWithCenter(slotCentre + KRTurnVector(place - slotCentre, turn));
    }
    // This comes last because both the redraw and the resize above can leave a preview base in the
    // cache.
    releaseEffectCache();
}

void KRPhotoFrameObject::setReplaseMode(bool on)
{
    // The overlay pointer doubles as the mode's state, so switching on twice adds no second
    // overlay and switching off twice does nothing.
    if (on) {
        if (mReplaceModeView)
            return;
        mReplaceModeView = std::make_shared<KRBaseView>(bounds());
        mReplaceModeView->setBackgroundColor(KRCustom::colorWithR(150, 150, 150, 0.5));
        addSubview(mReplaceModeView);
    } else if (mReplaceModeView) {
        mReplaceModeView->removeFromSuperview();
        mReplaceModeView.reset();
    }
}

void KRPhotoFrameObject::updateParentPhotoFrameStatus()
{
    if (KRPhotoFrame* slot = parentPhotoFrame())
        slot->updateNoImageView();
}

// ------------------------------------------------------------------------------------ Records and copies

QPointF KRPhotoFrameObject::saveCenter() const
{
    const QPointF origin = frameOrigin() + parentFrameRect().topLeft();
    const QSizeF size = frameSize();
    // Adding the turned half diagonal to the turned corner gives the centre. With the slot at
    // (100, 50), the photo's origin at (90, 80), a size of 80 × 60 and 180 degrees, the corner is
    // (190, 130), the centre (150, 100), and the upright rectangle starts at (110, 70).
    const QPointF centre = origin + KRTurnVector(QPointF(size.width() / 2.0, size.height() / 2.0), frameRotation());
    const QRectF unturned(centre - QPointF(size.width() / 2.0, size.height() / 2.0), size);
    return objectContext().coordinateConverter().centerFromRect(unturned, printScale());
}

std::shared_ptr<KRTemplatePhoto> KRPhotoFrameObject::createTemplatePhoto() const
{
    std::shared_ptr<KRTemplatePhoto> record = KRPhotoObject::createTemplatePhoto();
    record->setFrameIndex(mFrameIndex);
    return record;
}

std::shared_ptr<KREditView> KRPhotoFrameObject::printingView()
{
    auto copy = std::make_shared<KRPhotoFrameObject>(QRectF(), mFrameIndex, 0.0, std::nullopt);
    // When decoding can wait until the copy is drawn, only the size is needed now. Otherwise the
    // full rendering is made here, and an empty photo gives an empty copy.
    if (hasImage() && !showPrintImageWhenDrawn(*copy->imageView()))
        copy->showImage(effectedImage(true));
    copy->setPrintingFrame(printingFrame());
    copy->resizeForPrinting();
    copy->setFrameRotation(frameRotation(), false);
    return copy;
}

std::shared_ptr<KRPhotoFrameObject> KRPhotoFrameObject::displayCopy() const
{
    auto copy = std::make_shared<KRPhotoFrameObject>(QRectF(), mFrameIndex, 0.0, std::nullopt);
    copy->showImage(imageView()->image());
    copy->setPreviewScale(previewScale());
    copy->setPrintingFrame(printingFrame());
    copy->setFrame(frame());
    copy->setFrameRotation(frameRotation(), false);
    copy->viewDidUpdate();
    return copy;
}

std::shared_ptr<KREditView> KRPhotoFrameObject::clone()
{
    std::shared_ptr<KREditView> copy = KRPhotoObject::clone();
    if (auto* photo = dynamic_cast<KRPhotoFrameObject*>(copy.get())) {
        photo->setFrame(frame());
        photo->setFrameRotation(frameRotation(), false);
        // The base class clone does not know this member, so the copy would otherwise lose its
        // place among the page's frames.
        photo->mFrameIndex = mFrameIndex;
    }
    return copy;
}

// ------------------------------------------------------------------------------------ Capabilities

bool KRPhotoFrameObject::canAdjustColor() const
{
    // shouldAdjustColor() asks this override, so in index print mode neither loading nor printing
    // generates a corrected image.
    return objectContext().editMode() != KREditMode::indexPrint && KRPhotoObject::canAdjustColor();
}

bool KRPhotoFrameObject::canMove() const
{
    return objectContext().editMode() != KREditMode::indexPrint && hasImage();
}

bool KRPhotoFrameObject::showsBeyondSlot() const
{
    return objectContext().editMode() == KREditMode::quickEdit;
}

QPointF KRPhotoFrameObject::printingOriginOnPage() const
{
    const KRPhotoFrame* slot = parentPhotoFrame();
    return slot ? slot->printingFrame().topLeft() : QPointF(0, 0);
}

bool KRPhotoFrameObject::canApplyAllPhotos() const
{
    return objectContext().editMode() == KREditMode::idPhoto;
}
