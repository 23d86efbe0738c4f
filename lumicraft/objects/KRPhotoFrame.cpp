/*
 * Builds the slot that shows one photo on a page, keeps the slot, its photo and its placeholder
 * icon in step, and makes the print, thumbnail and cloned copies. The slot's printing frame is in
 * print units and its view frame is that rectangle times the preview scale, while the photo is
 * placed relative to the slot. Whether the photo has an image decides the icon, the tool tip and
 * the grey fill. Swapping the photo does not refresh the icon, so code that shows the slot calls
 * updateNoImageView afterwards.
 */
#include "KRPhotoFrame.h"

#include "KRCustom.h"
#include "KRImageView.h"
#include "KRLocalization.h"
#include "KRPhotoFrameObject.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplatePhoto.h"
#include "KRTurnVector.h"

#include <QPainter>

namespace {

constexpr double kEmptyFillAlpha = 0.5;
constexpr double kOutlineAlpha = 0.7;
constexpr double kOutlineWidth = 0.5;

QColor lightGray(double alpha)
{
    KRColor color = KRCustom::lightGrayBackColor();
    color.alpha = alpha;
    return color.toQColor();
}

}  // namespace

std::shared_ptr<KRPhotoFrame> KRPhotoFrame::initWithImageFtame(const std::shared_ptr<KRTemplateImageFrame>& imageFrame,
                                                               const std::shared_ptr<KRTemplatePhoto>& photo, double scale,
                                                               qint64 hasImageFrameCount,
                                                               const std::shared_ptr<KRObjectContext>& context)
{
    if (!imageFrame)
        return nullptr;
    const QRectF rect(imageFrame->topleft(), imageFrame->size());
    auto slot = std::make_shared<KRPhotoFrame>();
    // The view frame is the print rectangle times scale: a slot at x 40, 200 wide, lies at x 20,
    // 100 wide, at scale 0.5.
    slot->setFrame(scaled(rect, scale));
    slot->setPreviewScale(scale);
    slot->mImageFrame = imageFrame;
    slot->setPrintingFrame(rect);
    slot->mHasPageImageFrameCount = hasImageFrameCount;
    std::shared_ptr<KRPhotoFrameObject> framePhoto = KRPhotoFrameObject::initWithPhoto(photo, scale, rect, context);
    // True only when a photo record was given but gave no object; a slot without a record is
    // simply empty.
    const bool unreadable = photo && !framePhoto;
    if (!framePhoto) {
        // The empty photo starts at (0, 0) because its frame is relative to the slot, not to the
        // page.
        framePhoto = std::make_shared<KRPhotoFrameObject>(QRectF(QPointF(0, 0), rect.size() * scale), imageFrame->index(),
                                                          scale, std::nullopt);
        framePhoto->setObjectContext(context);
    }
    slot->setPhotoFrameObject(framePhoto);
    slot->setClipsToBounds(!framePhoto->showsBeyondSlot());
    // Must follow setPhotoFrameObject, which clears the unreadable record.
    if (unreadable)
        slot->mUnreadablePhoto = photo;
    framePhoto->setPreviewScale(scale);
    slot->updateNoImageView();
    return slot;
}

void KRPhotoFrame::setPhotoFrameObject(const std::shared_ptr<KRPhotoFrameObject>& photo)
{
    mUnreadablePhoto.reset();
    if (mPhotoFrameObject)
        mPhotoFrameObject->removeFromSuperview();
    mPhotoFrameObject = photo;
    if (photo)
        addSubview(photo);
}

void KRPhotoFrame::updateNoImageView()
{
    // Taken out whatever the state, so a filled slot loses the icon and an empty one adds it
    // afresh, after the photo already there.
    if (mNoImageView)
        mNoImageView->removeFromSuperview();
    if (!isEmpty()) {
        setToolTip(QString());
    } else {
        // Made the first time the slot is empty: a page built with its photos (a print, a
        // thumbnail) never reads the icon.
        if (!mNoImageView) {
            mNoImageView = std::make_shared<KRImageView>(bounds());
            mNoImageView->setImage(QImage(QStringLiteral(":/images/icon_photo_frame.png")));
            mNoImageView->setImageScaling(KRImageView::ImageScaling::ProportionallyUpOrDown);
        }
        addSubview(mNoImageView);
        updateNoImageViewFrame();
        setToolTip(KRLocalizedString(QStringLiteral("select_photo")));
    }
    viewDidUpdate();
}

// The frame turns about its corner, so the corner itself is turned about the slot's centre first,
// which keeps the icon centred. In a 90 by 60 slot the side is 30 and the centre (45, 30): the
// corner is (30, 15) at angle 0 and (60, 45) at 180 degrees.
void KRPhotoFrame::updateNoImageViewFrame()
{
    if (!mNoImageView)
        return;
    const double angle = mImageFrame ? mImageFrame->angle() : 0.0;
    const double side = bounds().width() / 3.0;
    const QPointF centre = bounds().center();
    const QPointF corner = centre + KRTurnVector(QPointF(-side / 2.0, -side / 2.0), angle);
    mNoImageView->setFrame(QRectF(corner, QSizeF(side, side)));
    mNoImageView->setFrameRotation(angle);
}

void KRPhotoFrame::updateFrameWithVergeFrame(const QRectF& rect)
{
    setFrame(scaled(rect, previewScale()));
    if (mPhotoFrameObject) {
        if (mPhotoFrameObject->hasImage()) {
            // Moves the photo against the slot so that it stays put on the page. When the slot
            // goes from x 100 to 110, a photo at -20 goes to -30, which is page x 80 both times.
            // The old printing frame is needed here, so it is replaced only further down.
            const QPointF shift = rect.topLeft() - printingFrame().topLeft();
            mPhotoFrameObject->moveWithPoint((mPhotoFrameObject->printingFrame().topLeft() - shift) * previewScale());
        } else {
            // Relies on the new slot frame set above, since bounds() follows it.
            mPhotoFrameObject->setFrame(bounds());
            mPhotoFrameObject->fitPrintingFrameToPreviewFrame();
        }
    }
    setPrintingFrame(rect);
    updateNoImageView();
    viewDidUpdate();
}

std::shared_ptr<KRTemplatePhoto> KRPhotoFrame::unreadablePhoto() const
{
    // A photo put into the slot since replaces the unreadable one for good.
    return isEmpty() ? mUnreadablePhoto : nullptr;
}

bool KRPhotoFrame::isEmpty() const
{
    return !mPhotoFrameObject || !mPhotoFrameObject->hasImage();
}

std::shared_ptr<KRTemplateImageFrame> KRPhotoFrame::templateImageFrame() const
{
    auto record = std::make_shared<KRTemplateImageFrame>();
    record->setTopleft(printingFrame().topLeft());
    record->setSize(printingFrame().size());
    // Without a source record, angle, fitting, index and z-index keep the new record's defaults.
    if (mImageFrame) {
        record->setAngle(mImageFrame->angle());
        record->setFitting(mImageFrame->fitting());
        record->setIndex(mImageFrame->index());
        record->setZindex(mImageFrame->zindex());
    }
    return record;
}

void KRPhotoFrame::resizeWithPreviewScale(double scale)
{
    KREditView::resizeWithPreviewScale(scale);
    // Comes after the inherited resize because the icon is measured from the slot's new bounds.
    updateNoImageViewFrame();
    if (mPhotoFrameObject)
        mPhotoFrameObject->resizeWithPreviewScale(scale);
}

void KRPhotoFrame::updateView()
{
    // The photo goes first, as its image then decides whether the icon shows.
    if (mPhotoFrameObject)
        mPhotoFrameObject->updateView();
    updateNoImageView();
}

std::shared_ptr<KREditView> KRPhotoFrame::printingView()
{
    auto copy = std::make_shared<KRPhotoFrame>();
    copy->setClipsToBounds(clipsToBounds());
    copy->setPrintingFrame(printingFrame());
    copy->resizeForPrinting();
    // No icon is added, because updateNoImageView is not called on this copy.
    if (mPhotoFrameObject)
        copy->setPhotoFrameObject(std::dynamic_pointer_cast<KRPhotoFrameObject>(mPhotoFrameObject->printingView()));
    return copy;
}

std::shared_ptr<KREditView> KRPhotoFrame::thumbnailView()
{
    auto copy = std::make_shared<KRPhotoFrame>();
    copy->mImageFrame = mImageFrame ? mImageFrame->clone() : nullptr;
    copy->mHasPageImageFrameCount = mHasPageImageFrameCount;
    copy->setClipsToBounds(clipsToBounds());
    copy->setBackgroundColor(backgroundColor());
    copy->setPreviewScale(previewScale());
    copy->setPrintingFrame(printingFrame());
    copy->setFrameRotation(frameRotation());
    if (mPhotoFrameObject)
        copy->setPhotoFrameObject(mPhotoFrameObject->displayCopy());
    // Done last so that the new scale also reaches the photo already in the copy.
    copy->resizeWithPreviewScale(thumbnailScale());
    return copy;
}

std::shared_ptr<KREditView> KRPhotoFrame::clone()
{
    std::shared_ptr<KREditView> copy = KREditView::clone();
    auto* slot = dynamic_cast<KRPhotoFrame*>(copy.get());
    if (!slot)
        return copy;
    slot->mImageFrame = mImageFrame ? mImageFrame->clone() : nullptr;
    slot->setBackgroundColor(backgroundColor());
    slot->mHasPageImageFrameCount = mHasPageImageFrameCount;
    slot->setClipsToBounds(clipsToBounds());
    slot->setFrame(frame());
    slot->setFrameRotation(frameRotation());
    if (mPhotoFrameObject)
        slot->setPhotoFrameObject(std::dynamic_pointer_cast<KRPhotoFrameObject>(mPhotoFrameObject->clone()));
    // Copied after the photo, whose setter would clear it; the clone can then still save the
    // record.
    slot->mUnreadablePhoto = mUnreadablePhoto;
    slot->updateNoImageView();
    return copy;
}

void KRPhotoFrame::drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context)
{
    KREditView::drawRect(painter, rect, context);
    if (!isEmpty())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(bounds(), lightGray(kEmptyFillAlpha));
    if (mHasPageImageFrameCount >= 2) {
        painter.setPen(QPen(lightGray(kOutlineAlpha), kOutlineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bounds());
    }
    painter.restore();
}

void KRPhotoFrame::drawBackgroundWithRect(QPainter& painter, const QRectF& rect)
{
    if (mPhotoFrameObject) {
        const QRectF photo = mPhotoFrameObject->frame();
        const QSizeF size = frameSize();
        // Both frames are measured from the slot's corner, and touching edges count as covered: in
        // a 100 by 80 slot, a photo from (-10, 0) to (100, 85) skips the background.
        if (photo.x() <= 0.0 && photo.y() <= 0.0 && photo.right() >= size.width() && photo.bottom() >= size.height())
            return;
    }
    KREditView::drawBackgroundWithRect(painter, rect);
}
