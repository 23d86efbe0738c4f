/*
 * Keeps a view's frame in step with its printing frame, which is held in print units. Changing the
 * preview scale derives the view frame from the printing frame; moving and resizing work on the
 * view frame first and then derive the printing frame back. Because a frame turns about its
 * origin, the centre methods turn the half diagonal by the frame rotation.
 */
#include "KREditView.h"

#include "KRTurnVector.h"

#include <QPainter>
#include <QPen>

#include <cmath>

QRectF KREditView::scaled(const QRectF& rect, double scale)
{
    return QRectF(rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale);
}

void KREditView::resizeWithPreviewScale(double scale)
{
    mPreviewScale = scale;
    // Starts from the printing frame each time, so repeated zooming adds up no error. A printing
    // frame of (100, 50, 200, 80) at 0.5 shows as (50, 25, 100, 40).
    setFrame(scaled(mPrintingFrame, scale));
    viewDidUpdate();
}

void KREditView::updateView()
{
    setNeedsDisplay();
}

void KREditView::viewDidUpdate()
{
    setNeedsDisplay();
}

void KREditView::resizeForPrinting()
{
    resizeWithPreviewScale(1.0);
}

void KREditView::moveWithCenter(const QPointF& center)
{
    const QSizeF size = frameSize();
    const QPointF halfSize(size.width() * 0.5, size.height() * 0.5);
    // Unrotated, a 100 x 40 frame centred on (200, 100) gets the origin (150, 80).
    moveWithPoint(center + KRTurnVector(-halfSize, frameRotation()));
}

void KREditView::moveWithPoint(const QPointF& point)
{
    setFrameOrigin(point);
    fitPrintingFrameToPreviewFrame();
    viewDidUpdate();
}

// Moves the view frame only: the printing frame keeps its position, and rotation is not
// considered. Without a superview the parent size counts as zero.
void KREditView::alignParentCenter()
{
    const QSizeF parentSize = superview() ? superview()->frameSize() : QSizeF(0, 0);
    const QSizeF size = frameSize();
    setFrameOrigin(QPointF((parentSize.width() - size.width()) / 2.0, (parentSize.height() - size.height()) / 2.0));
}

void KREditView::setFrameSize(const QSizeF& size, const QPointF& center)
{
    // An unchanged size returns before the centre is used, so this call cannot serve as a plain
    // move.
    if (size == frameSize())
        return;
    // The size comes first, since moveWithCenter works out the origin from the current size.
    setFrameSize(size);
    moveWithCenter(center);
    fitPrintingFrameToPreviewFrame();
}

void KREditView::setPrintingFrameSize(const QSizeF& size)
{
    mPrintingFrame.setSize(size);
}

void KREditView::setPrintingFrameOrigin(const QPointF& origin)
{
    mPrintingFrame.moveTopLeft(origin);
}

void KREditView::fitPrintingFrameToPreviewFrame()
{
    // Written as a negation so that NaN is refused along with zero and negative scales; the
    // printing frame then stays as it was.
    if (!(mPreviewScale > 0.0))
        return;
    mPrintingFrame = scaled(frame(), printScale());
}

QPointF KREditView::centerPoint() const
{
    const QSizeF size = frameSize();
    return frameOrigin() + KRTurnVector(QPointF(size.width() / 2.0, size.height() / 2.0), frameRotation());
}

std::shared_ptr<KREditView> KREditView::printingView()
{
    return nullptr;
}

std::shared_ptr<KREditView> KREditView::thumbnailView()
{
    std::shared_ptr<KREditView> view = printingView();
    // The base printingView returns null, so a class that does not override it has no thumbnail
    // either.
    if (view)
        view->resizeWithPreviewScale(thumbnailScale());
    return view;
}

std::shared_ptr<KREditView> KREditView::clone()
{
    // The virtual newInstance picks the concrete type, so overriding clones can call this one and
    // add their own fields.
    std::shared_ptr<KREditView> copy = newInstance();
    copy->setBorderColor(std::nullopt);
    copy->setPreviewScale(mPreviewScale);
    copy->setBorderColor(mBorderColor);
    copy->setBorderWidth(mBorderWidth);
    copy->setDottedLineLength(mDottedLineLength);
    copy->setPrintingFrame(mPrintingFrame);
    return copy;
}

std::shared_ptr<KREditView> KREditView::newInstance() const
{
    return std::make_shared<KREditView>();
}

void KREditView::drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context)
{
    KRFlipView::drawRect(painter, rect, context);
    drawBorder(painter);
}

void KREditView::drawBorder(QPainter& painter)
{
    if (!mBorderColor)
        return;
    // Rounds up, so 0.3 draws as 1, while 0 stays 0 and gives a hairline.
    const double width = std::ceil(mBorderWidth);
    QPen pen(mBorderColor->toQColor(), width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (mDottedLineLength != 0.0) {
        // Qt counts dashes in line widths; a hairline counts as one.
        const double dash = mDottedLineLength / (width > 0.0 ? width : 1.0);
        // A length of 6 at width 2 gives dashes and gaps of 3 widths, which is 6 units again.
        pen.setDashPattern({dash, dash});
        pen.setDashOffset(0.0);
    }
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A stroke is centred on its path; the inset of half its width keeps the border inside the
    // bounds.
    const double half = width / 2.0;
    painter.drawRect(bounds().adjusted(half, half, -half, -half));
    painter.restore();
}
