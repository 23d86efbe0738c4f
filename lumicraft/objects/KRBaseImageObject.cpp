/*
 * Sizes a picture between limits derived from a basis size in print units. Basis times the resize
 * scales gives the print limits, which canExpand and canShrink compare with the printing frame;
 * those limits times the preview scale bound the view frame in resizeWithScale. The comparisons
 * round both sides to tenths, so floating-point residue cannot keep an object just short of a
 * limit.
 */
#include "KRBaseImageObject.h"

#include "KRCustom.h"
#include "KRImageView.h"
#include "KRTurnVector.h"

#include <cmath>

namespace {

double roundedToTenths(double value)
{
    // 12.34 becomes 123.4, then 123, then 12.3.
    return std::round(value * 10.0) / 10.0;
}

}  // namespace

KRBaseImageObject::KRBaseImageObject(const QRectF& frame)
    : KRObject(frame)
    , mImageView(std::make_shared<KRImageView>(bounds()))
{
    // The view stretches the picture freely, so its proportions hold only as long as the frame has
    // them; resizeWithScale sees to that.
    mImageView->setImageScaling(KRImageView::ImageScaling::AxesIndependently);
    addSubview(mImageView);
}

void KRBaseImageObject::setImage(const QImage& image)
{
    mImageView->setImage(image);
    setIsEdited(true);
}

QImage KRBaseImageObject::originalImage() const
{
    if (mFilePath.isEmpty())
        return QImage();
    return KRCustom::initWithFirstContentsOfFile(mFilePath);
}

double KRBaseImageObject::scale() const
{
    if (mPrintingBasisSize.width() == 0.0)
        return 1.0;
    return printingFrame().width() / mPrintingBasisSize.width();
}

// ------------------------------------------------------------------------------------ Limits

bool KRBaseImageObject::canExpand() const
{
    const QSizeF size = printingFrame().size();
    const QSizeF maximum = maxPrintSize();
    // Both sides need room, so one side at its limit is enough to refuse. A width of 99.96 against
    // a maximum of 100 rounds to 100.0 and counts as reached.
    return roundedToTenths(size.width()) < roundedToTenths(maximum.width())
        && roundedToTenths(size.height()) < roundedToTenths(maximum.height());
}

bool KRBaseImageObject::canShrink() const
{
    const QSizeF size = printingFrame().size();
    const QSizeF minimum = minPrintSize();
    return roundedToTenths(size.width()) > roundedToTenths(minimum.width())
        && roundedToTenths(size.height()) > roundedToTenths(minimum.height());
}

QSizeF KRBaseImageObject::maxPrintSize() const
{
    return validateMaxPrintSize(mPrintingBasisSize * resizeScaleMax());
}

QSizeF KRBaseImageObject::minPrintSize() const
{
    return mPrintingBasisSize * resizeScaleMin();
}

QSizeF KRBaseImageObject::maxSize() const
{
    return maxPrintSize() * previewScale();
}

QSizeF KRBaseImageObject::minSize() const
{
    return minPrintSize() * previewScale();
}

// ------------------------------------------------------------------------------------ Operations

void KRBaseImageObject::updateView()
{
    viewDidUpdate();
}

void KRBaseImageObject::viewDidUpdate()
{
    mImageView->setFrame(bounds());
    KRObject::viewDidUpdate();
}

void KRBaseImageObject::resizeWithScale(double factor)
{
    // Runs ahead of the early returns below, so the inherited step happens even for a factor of 1
    // or without an image.
    KRObject::resizeWithScale(factor);
    if (factor == 1.0)
        return;
    const QSize image = mImageView->imageSize();
    if (image.isEmpty())
        return;
    // The height follows the image's proportions, not the old frame's: a 400 x 200 image in a
    // frame 100 wide, scaled by 1.5, gives 150 x 75.
    const double aspect = double(image.width()) / double(image.height());
    const double width = factor * frameSize().width();
    const double height = width / aspect;
    const QSizeF maximum = maxSize();
    const QSizeF minimum = minSize();
    QSizeF size(width, height);
    // One side reaching a limit replaces both sides with the limit size. The maximum is tested
    // first and wins if both tests would hold.
    if (roundedToTenths(width) >= roundedToTenths(maximum.width())
        || roundedToTenths(height) >= roundedToTenths(maximum.height()))
        size = maximum;
    else if (roundedToTenths(minimum.width()) >= roundedToTenths(width)
             || roundedToTenths(minimum.height()) >= roundedToTenths(height))
        size = minimum;
    // NaN fails both comparisons above and arrives here unchanged, so it must be stopped before it
    // enters the frame.
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()))
        return;
    const QPointF center = centerPoint();
    const QPointF halfSize(size.width() / 2.0, size.height() / 2.0);
    // The frame turns about its origin, so the origin that keeps the centre is found by turning
    // the half diagonal back from it.
    const QPointF origin = center + KRTurnVector(-halfSize, frameRotation());
    if (willChangeFrame(QRectF(origin, size)))
        setFrameSize(size, center);
}

std::shared_ptr<KREditView> KRBaseImageObject::clone()
{
    std::shared_ptr<KREditView> copy = KRObject::clone();
    if (auto* image = dynamic_cast<KRBaseImageObject*>(copy.get())) {
        image->mImageView->setFrame(mImageView->frame());
        // The image goes directly to the copy's view, because the object's own setImage would also
        // mark the copy edited.
        image->mImageView->setImage(mImageView->image());
        image->mImageView->setImageScaling(mImageView->imageScaling());
        image->mFilePath = mFilePath;
        image->mPrintingBasisSize = mPrintingBasisSize;
    }
    return copy;
}
