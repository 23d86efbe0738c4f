/*
 * Shows an image that is either held ready or made on demand by a stored function. While such a
 * function is set, it and the size promised with it take precedence over the held image in all
 * queries and in the layout. Drawing paints background, border and image in that order. Copies for
 * printing or cloning take over the image source, not the colours.
 */
#include "KRImageView.h"

#include "KRBaseView.h"

#include <QPainter>
#include <QPen>

QImage KRImageView::image() const
{
    if (!mLaterImage)
        return mImage;
    const QImage made = mLaterImage();
    // A kept image replaces its maker, so later calls return it at once; otherwise each call makes
    // the image again.
    if (mKeepsLaterImage) {
        mImage = made;
        mLaterImage = nullptr;
    }
    return made;
}

void KRImageView::setImage(const QImage& image)
{
    forgetLaterImage();
    mImage = image;
    setNeedsDisplay();
}

void KRImageView::setImageWhenAsked(const QSize& size, std::function<QImage()> make)
{
    setLaterImage(size, std::move(make), true);
}

void KRImageView::setImageWhenDrawn(const QSize& size, std::function<QImage()> make)
{
    setLaterImage(size, std::move(make), false);
}

void KRImageView::setLaterImage(const QSize& size, std::function<QImage()> make, bool keep)
{
    mImage = QImage();
    mLaterImage = std::move(make);
    mLaterImageSize = size;
    mKeepsLaterImage = keep;
    setNeedsDisplay();
}

void KRImageView::forgetLaterImage()
{
    mLaterImage = nullptr;
    mLaterImageSize = QSize();
    mKeepsLaterImage = false;
}

// Copies the maker without running it, so each view makes its own image if asked.
void KRImageView::copyImageOf(const KRImageView& other)
{
    mImage = other.mImage;
    mLaterImage = other.mLaterImage;
    mLaterImageSize = other.mLaterImageSize;
    mKeepsLaterImage = other.mKeepsLaterImage;
}

bool KRImageView::hasImage() const
{
    return mLaterImage ? !mLaterImageSize.isEmpty() : !mImage.isNull();
}

QSize KRImageView::imageSize() const
{
    return mLaterImage ? mLaterImageSize : mImage.size();
}

void KRImageView::setImageScaling(ImageScaling scaling)
{
    mImageScaling = scaling;
    setNeedsDisplay();
}

void KRImageView::setPreviewScale(double scale)
{
    mPreviewScale = scale;
    // Scales from the printing frame, not the current one, so calls do not add up: 2 and then 0.5
    // gives half the printing size.
    setFrame(QRectF(mPrintingFrame.x() * scale, mPrintingFrame.y() * scale, mPrintingFrame.width() * scale,
                    mPrintingFrame.height() * scale));
    setNeedsDisplay();
}

void KRImageView::setBackgroundColor(const std::optional<KRColor>& color)
{
    mBackgroundColor = color;
    setNeedsDisplay();
}

void KRImageView::setBorderColor(const std::optional<KRColor>& color)
{
    mBorderColor = color;
    // Setting a colour resets the width to 4, so setBorderWidth has to come after it.
    mBorderWidth = 4.0;
    setNeedsDisplay();
}

void KRImageView::setBorderWidth(double width)
{
    mBorderWidth = width;
    setNeedsDisplay();
}

std::shared_ptr<KRImageView> KRImageView::printingView() const
{
    auto view = std::make_shared<KRImageView>(mPrintingFrame);
    view->copyImageOf(*this);
    view->mImageScaling = mImageScaling;
    return view;
}

std::shared_ptr<KRImageView> KRImageView::clone() const
{
    auto view = std::make_shared<KRImageView>(frame());
    // frame() may be scaled for preview, so the unscaled printing frame is carried over
    // separately.
    view->mPrintingFrame = mPrintingFrame;
    view->copyImageOf(*this);
    view->mImageScaling = mImageScaling;
    return view;
}

QRectF KRImageView::imageRect() const
{
    const QRectF area = bounds();
    QSizeF size = mLaterImage ? QSizeF(mLaterImageSize) : mImage.deviceIndependentSize();
    switch (mImageScaling) {
    case ImageScaling::AxesIndependently: return area;
    case ImageScaling::None: break;
    case ImageScaling::ProportionallyDown:
        // Shrinks only: 400 x 200 in an area of 100 x 100 becomes 100 x 50, centred at y = 25,
        // while 50 x 20 keeps its size.
        if (size.width() > area.width() || size.height() > area.height())
            size.scale(area.size(), Qt::KeepAspectRatio);
        break;
    case ImageScaling::ProportionallyUpOrDown: size.scale(area.size(), Qt::KeepAspectRatio); break;
    }
    QRectF rect(QPointF(0, 0), size);
    rect.moveCenter(area.center());
    return rect;
}

void KRImageView::drawRect(QPainter& painter, const QRectF& rect, const PaintContext&)
{
    if (mBackgroundColor)
        KRBaseView::fillBackground(painter, rect, *mBackgroundColor);
    if (mBorderColor) {
        const double width = mBorderWidth * mPreviewScale;
        painter.save();
        QPen pen(mBorderColor->toQColor(), width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The pen straddles its path, so the inset of half the width keeps the whole border inside
        // the bounds.
        painter.drawRect(bounds().adjusted(width / 2, width / 2, -width / 2, -width / 2));
        painter.restore();
    }
    // Also spares running a maker whose promised size is empty.
    if (!hasImage())
        return;
    // An image made for this drawing only is dropped once drawn.
    const QImage shown = image();
    // imageRect comes after image() on purpose of order: a kept image is by now laid out by its
    // own size, one made for this drawing by its promised size.
    if (!shown.isNull() && !shown.size().isEmpty())
        painter.drawImage(imageRect(), shown);
}
