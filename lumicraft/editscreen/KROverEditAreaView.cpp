/*
 * Lies over the edit area, draws the grid, drop highlights, dragged photo and selection band, and
 * receives the mouse first. A press is either forwarded to the view or object under it or starts a
 * band; mPress records which, and the drags and the release follow that choice. The drop feedback
 * is set from outside through photoIsDragging() and objectIsDragging() and kept in weak references
 * that drawing checks again. drawnArea() reports the region that drawRect() paints, so the two
 * must change together.
 */
#include "KROverEditAreaView.h"

#include "KRConfig.h"
#include "KRCustom.h"
#include "KREditDataManager.h"
#include "KREditOperation.h"
#include "KRGridGeometry.h"
#include "KRImageView.h"
#include "KRObjectOperation.h"
#include "KRPage.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRSelectArea.h"
#include "KRSettings.h"
#include "KRTemplateImageFrame.h"
#include "KRWorkView.h"
#include "ViewEvent.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The grid's dots.
const QColor kGridLineColor(200, 200, 200);
constexpr double kGridDotSize = 1.0;
// The drop highlight: the selection colour of the desktop's controls.
const QColor kFocusLineColor(0, 99, 225);

}  // namespace

// ------------------------------------------------------------------------------------ Grid

void KROverEditAreaView::setGridDisplayScale(double scale)
{
    mGridDisplayScale = scale;
    setNeedsDisplay();
}

void KROverEditAreaView::setGridCenter(const QPointF& center)
{
    mGridCenter = center;
    setNeedsDisplay();
}

// Missing settings count as a width of 0, which yields spacing 0: no lines and no snapping.
double KROverEditAreaView::gridLineDrawInterval() const
{
    const std::shared_ptr<KRSettings> settings = KRConfig::settings();
    return KRGridGeometry::gridLineDrawInterval(mGridDisplayScale, settings ? settings->gridLineWidth() : 0.0);
}

// Moves the object's snapping rectangle to the proposed point, measures it from the grid centre
// and adds the snap offset. With equal coordinates, centre x 100, spacing 10 and a snapping
// rectangle 2 right of the object's origin, a move to x 119 puts the left edge at 21, so 118 is
// returned.
QPointF KROverEditAreaView::gridAdsordPoint(const KRObject& object, const QPointF& movePoint) const
{
    const ViewNode* objectSuperview = object.superview();
    const QPointF origin = objectSuperview ? objectSuperview->convertPointToView(movePoint, this) : movePoint;
    const QRectF snapping = object.gridAdsorptionRect();
    const QRectF fromGrid(origin + snapping.topLeft() - mGridCenter, snapping.size());
    return movePoint + KRGridGeometry::gridAdsordOffset(fromGrid, gridLineDrawInterval());
}

// Also decides in drawnArea() whether the whole overlay counts as painted. A display scale of 0
// means there is no usable spacing yet.
bool KROverEditAreaView::showsGrid() const
{
    return KREditDataManager::sharedManager().isShowGridLine() && mGridDisplayScale != 0.0;
}

void KROverEditAreaView::drawGridLine(QPainter& painter) const
{
    if (!showsGrid())
        return;
    const double spacing = gridLineDrawInterval();
    const QSizeF size = frameSize();
    for (double x : KRGridGeometry::gridLinePositions(mGridCenter.x(), size.width(), spacing))
        KRCustom::drawDotLine(painter, QPointF(x, 0.0), QPointF(x, size.height()), kGridDotSize, kGridLineColor);
    for (double y : KRGridGeometry::gridLinePositions(mGridCenter.y(), size.height(), spacing))
        KRCustom::drawDotLine(painter, QPointF(0.0, y), QPointF(size.width(), y), kGridDotSize, kGridLineColor);
}

// ------------------------------------------------------------------------------------ Presses

void KROverEditAreaView::mouseDown(const ViewEvent& event)
{
    // Cleared first, so that nothing from an earlier press whose release did not arrive is carried
    // into this one.
    mPress = Press::none;
    mPressReceiver.reset();
    KREditOperation& forwarder = KREditOperation::sharedOperation();
    // The order gives the view found by topViewOfPoint() precedence over an object at the same
    // point. Only when both find nothing does a selection band begin.
    std::shared_ptr<ViewNode> receiver = forwarder.topViewOfPoint(event.locationInWindow);
    if (!receiver)
        receiver = forwarder.topObjectOfPoint(event.locationInWindow);
    if (receiver) {
        mPress = Press::forwarded;
        // Kept weakly: the receiver may be deleted during the gesture, and later events are then
        // dropped instead of going to whatever lies beneath.
        mPressReceiver = receiver;
        receiver->mouseDown(event);
        return;
    }
    mPress = Press::rubberBand;
    mMouseDownPoint = convertPointFromView(event.locationInWindow, nullptr);
    // Start and current point begin equal, so the band has no size until the first drag.
    mCurrentMousePoint = mMouseDownPoint;
}

void KROverEditAreaView::mouseDragged(const ViewEvent& event)
{
    switch (mPress) {
    case Press::forwarded:
        if (const auto receiver = mPressReceiver.lock())
            receiver->mouseDragged(event);
        break;
    case Press::rubberBand:
        mCurrentMousePoint = convertPointFromView(event.locationInWindow, nullptr);
        KRTrackingView::mouseDragged(event);
        setNeedsDisplay();
        break;
    case Press::none: KRTrackingView::mouseDragged(event); break;
    }
}

void KROverEditAreaView::mouseUp(const ViewEvent& event)
{
    // The state is reset before anything is called, so an event that arrives while the release is
    // being handled finds no press in progress.
    const Press press = std::exchange(mPress, Press::none);
    if (press == Press::forwarded) {
        // The locked pointer keeps the receiver alive through its own mouseUp(), even if that call
        // removes it from its parent.
        if (const auto receiver = std::exchange(mPressReceiver, {}).lock())
            receiver->mouseUp(event);
        return;
    }
    if (press != Press::rubberBand) {
        KRTrackingView::mouseUp(event);
        return;
    }
    // The release point is taken as the band's last corner, since the pointer may have moved after
    // the last drag event.
    mCurrentMousePoint = convertPointFromView(event.locationInWindow, nullptr);
    KRTrackingView::mouseUp(event);
    // Must run before the points are cleared, because selectingFrame() is computed from them. A
    // click without a drag passes a rectangle of no size.
    KREditOperation::sharedOperation().selectObjectWithAreaRect(selectingFrame());
    // Two points at the origin are what showsSelectFrame() reads as no band.
    mMouseDownPoint = QPointF();
    mCurrentMousePoint = QPointF();
    setNeedsDisplay();
}

void KROverEditAreaView::scrollWheel(const ViewEvent& event)
{
    if (const auto view = mScrollView.lock())
        view->scrollWheel(event);
    else
        KRTrackingView::scrollWheel(event);
}

// Works for a drag in any direction: from (50, 40) to (20, 60) it gives x 20, y 40, width 30 and
// height 20.
QRectF KROverEditAreaView::selectingFrame() const
{
    return QRectF(std::min(mMouseDownPoint.x(), mCurrentMousePoint.x()), std::min(mMouseDownPoint.y(), mCurrentMousePoint.y()),
                  std::fabs(mMouseDownPoint.x() - mCurrentMousePoint.x()),
                  std::fabs(mMouseDownPoint.y() - mCurrentMousePoint.y()));
}

// ------------------------------------------------------------------------------------ Drop feedback

void KROverEditAreaView::photoIsDragging(bool isDragging, const QPointF& point, const std::shared_ptr<KRPage>& page)
{
    // Each call starts from nothing, so ending the drag needs no further work and a slot left
    // behind does not stay highlighted.
    mDragImage = QImage();
    mDragOnFrame.reset();
    mDragPoint = QPointF();
    if (isDragging) {
        const std::shared_ptr<KRObject> first = KRObjectOperation::sharedOperation().selectedFirstObject();
        if (!first || first->objectClass() != KRObjectClass::PhotoFrame)
            return;
        const auto photo = std::static_pointer_cast<KRPhotoFrameObject>(first);
        if (photo->imageView()) {
            const QImage shown = photo->imageView()->image();
            // The target size already has the image's proportions, so the aspect ratio need not be
            // kept again; doing so could only shift the rounded size.
            if (!shown.isNull())
                mDragImage
                    = shown.scaled(dragImageSize(shown.size()).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        // The point comes in window coordinates and is converted twice: to this view for the image
        // and to the page for finding the slot.
        mDragPoint = convertPointFromView(point, nullptr);
        if (page) {
            const std::shared_ptr<KRPhotoFrame> slot = page->photoFrameAtPoint(page->convertPointFromView(point, nullptr));
            // The photo's own frame is not offered as a target, since dropping there would change
            // nothing.
            if (slot && slot->imageFrame() && slot->imageFrame()->index() != photo->frameIndex())
                mDragOnFrame = slot;
        }
    }
    setNeedsDisplay();
}

void KROverEditAreaView::objectIsDragging(bool isDragging, const QPointF& point, const std::shared_ptr<KRPage>& page)
{
    std::shared_ptr<KREditView> target;
    const KRObjectOperation& operation = KRObjectOperation::sharedOperation();
    if (isDragging && operation.canMoveWorkspace() && operation.isObjectMoving() && page) {
        const std::shared_ptr<KREditView> area = page->workViewAtPoint(point);
        const auto card = std::dynamic_pointer_cast<KRWorkView>(area);
        // The card the objects already belong to is not highlighted; only another card is a
        // target.
        if (card && qint64(card->workViewNumber()) != operation.selectedWorkspaceNumber())
            target = area;
    }
    // Most moves stay over the same card (or none): the overlay then shows nothing new.
    const std::shared_ptr<KREditView> previous = mDragOnWorkView.lock();
    if (target == previous)
        return;
    mDragOnWorkView = target;
    // The old card's outline has to be erased and the new one's drawn. Either may be null, when
    // the drag enters from or leaves to a place without a target.
    for (const auto& area : {previous, target}) {
        if (area)
            setNeedsDisplayInRect(focusLineRect(*area));
    }
}

// Scales so that the longer side becomes kDragImageLongerSide, enlarging small images as well: 400
// x 200 gets that length as its width and half of it as its height. An empty size gives 0 x 0 and
// avoids dividing by zero.
QSizeF KROverEditAreaView::dragImageSize(const QSizeF& size)
{
    const double longer = std::max(size.width(), size.height());
    if (!(longer > 0.0))
        return QSizeF(0.0, 0.0);
    return size * (kDragImageLongerSide / longer);
}

// ------------------------------------------------------------------------------------ Drawing

void KROverEditAreaView::drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context)
{
    // The order sets the stacking: grid lowest, then the slot and card outlines, then the dragged
    // photo, with the selection band on top.
    KRTrackingView::drawRect(painter, rect, context);
    drawGridLine(painter);
    if (const auto slot = mDragOnFrame.lock())
        drawFocusLine(painter, *slot);
    if (const auto area = mDragOnWorkView.lock())
        drawFocusLine(painter, *area);
    if (!mDragImage.isNull())
        painter.drawImage(dragImageRect(), mDragImage);
    drawSelectFrame(painter);
}

// Anything new that drawRect() paints has to be added here. A background or grid covers the whole
// view, so the separate parts are listed only without them.
QList<QRectF> KROverEditAreaView::drawnArea() const
{
    if (backgroundColor() || showsGrid())
        return {bounds()};
    QList<QRectF> area;
    if (const auto slot = mDragOnFrame.lock())
        area << focusLineRect(*slot);
    if (const auto work = mDragOnWorkView.lock())
        area << focusLineRect(*work);
    if (!mDragImage.isNull())
        area << dragImageRect();
    if (showsSelectFrame()) {
        // The band's half-width stroke, antialiased.
        area << selectingFrame().adjusted(-1.0, -1.0, 1.0, 1.0);
    }
    return area;
}

// Centres the image on the pointer: an image of 80 x 60 at (100, 100) starts at (60, 70).
QRectF KROverEditAreaView::dragImageRect() const
{
    const QSizeF size = mDragImage.size();
    return QRectF(mDragPoint - QPointF(size.width() / 2.0, size.height() / 2.0), size);
}

QRectF KROverEditAreaView::focusLineRect(const ViewNode& view) const
{
    const QRectF bounds = view.bounds();
    const double half = kFocusLineWidth / 2.0 + 1.0;
    return QRectF(view.convertPointToView(bounds.topLeft(), this), bounds.size()).adjusted(-half, -half, half, half);
}

// Outlines the same rectangle that focusLineRect() enlarges for repainting. If one changes without
// the other, parts of the outline can remain after the highlight moves.
void KROverEditAreaView::drawFocusLine(QPainter& painter, const ViewNode& view) const
{
    const QRectF bounds = view.bounds();
    const QRectF framed(view.convertPointToView(bounds.topLeft(), this), bounds.size());
    painter.save();
    painter.setPen(QPen(kFocusLineColor, kFocusLineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(framed);
    painter.restore();
}

// Asked by both drawnArea() and drawSelectFrame(), so the reported region and the painting agree
// on whether there is a band.
bool KROverEditAreaView::showsSelectFrame() const
{
    return !(mMouseDownPoint.isNull() && mCurrentMousePoint.isNull()) && selectingFrame() != QRectF();
}

void KROverEditAreaView::drawSelectFrame(QPainter& painter) const
{
    if (!showsSelectFrame())
        return;
    const QRectF frame = selectingFrame();
    // Saving and restoring keeps the band's pen and brush from reaching later painting with the
    // same painter.
    painter.save();
    painter.setPen(QPen(Qt::blue, kSelectFrameLineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.restore();
}
