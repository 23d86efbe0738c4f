/*
 * Shows one image in a popover by placing an image view inside a host widget that fills the
 * layout. The constructor builds the views, sizes the popover to the image and hands the image
 * over through awakeFromNib(). From then on an event filter on the host keeps the view's frame
 * equal to the host's size.
 */
#include "KRImagePopoverViewController.h"

#include "KRImageView.h"
#include "ViewHostWidget.h"

#include <QEvent>
#include <QVBoxLayout>

KRImagePopoverViewController::KRImagePopoverViewController(const QImage& image, QWidget* parent)
    : KRPopoverViewController(parent)
    , mDisplayImage(image)
    , mHost(new ViewHostWidget(this))
    , mImageView(std::make_shared<KRImageView>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mHost);
    mImageView->setImageScaling(KRImageView::ImageScaling::ProportionallyUpOrDown);
    mHost->setRootView(mImageView);
    mHost->installEventFilter(this);
    // The size is in logical pixels: a 400 x 200 image with a device pixel ratio of 2 gives 200 x
    // 100.
    if (!image.isNull())
        resize(image.deviceIndependentSize().toSize());
    awakeFromNib();
}

void KRImagePopoverViewController::awakeFromNib()
{
    if (!mDisplayImage.isNull())
        mImageView->setImage(mDisplayImage);
}

bool KRImagePopoverViewController::eventFilter(QObject* watched, QEvent* event)
{
    // The image view fills its host.
    if (watched == mHost && event->type() == QEvent::Resize)
        mImageView->setFrame(QRectF(QPointF(0, 0), QSizeF(mHost->size())));
    return KRPopoverViewController::eventFilter(watched, event);
}
