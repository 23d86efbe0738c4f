/*
 * One press, drag and release is turned into a rectangle or a line for a waiting block. A show
 * call sets the mode and stores the block, the mouse handlers update two points in the view's own
 * coordinates, and painting reads the same points. The release delivers the result and then resets
 * everything through cancel().
 */
#include "KRAddNewObjectView.h"

#include "KRCustom.h"
#include "KRNewObjectGeometry.h"
#include "KRShapePath.h"
#include "KRUtil.h"
#include "ViewEvent.h"

#include <QPainter>

KRAddNewObjectView::KRAddNewObjectView()
{
    setHidden(true);
}

void KRAddNewObjectView::showSelectFrame(RectBlock didSelect)
{
    // A shape block left from an earlier call may still be stored, but this flag decides which
    // block is delivered, so it stays unused until cancel() drops it.
    mIsSelectShape = false;
    mDidSelect = std::move(didSelect);
    initSelectView();
}

void KRAddNewObjectView::showSelectShapeWithType(KRShapeType shapeType, double viewScale, ShapeBlock didSelect)
{
    mIsSelectShape = true;
    mShapeType = shapeType;
    mViewScale = viewScale;
    mShapeDidSelect = std::move(didSelect);
    initSelectView();
}

void KRAddNewObjectView::initSelectView()
{
    setHidden(false);
    // The cursor changes one main-loop turn later, when the view may have been destroyed or
    // cancelled; the weak pointer and the hidden check cover both. The view must be owned by a
    // shared_ptr, or the weak pointer is empty and this step does nothing.
    KRUtil::executeOnNextMainTurn(nullptr, [weak = weak_from_this()] {
        if (const auto view = std::static_pointer_cast<KRAddNewObjectView>(weak.lock()); view && !view->isHidden())
            view->setCursor(Qt::CrossCursor);
    });
}

void KRAddNewObjectView::cancel()
{
    setCursor(Qt::ArrowCursor);
    mStartPoint = QPointF();
    mCurrentPoint = QPointF();
    mIsDrawing = false;
    mDidSelect = nullptr;
    mShapeDidSelect = nullptr;
    setHidden(true);
    setNeedsDisplay();
}

void KRAddNewObjectView::setCursor(Qt::CursorShape shape)
{
    if (mCursorHandler)
        mCursorHandler(shape);
}

void KRAddNewObjectView::mouseMoved(const ViewEvent& event)
{
    setCursor(Qt::CrossCursor);
    KRTrackingView::mouseMoved(event);
}

void KRAddNewObjectView::mouseExited(const ViewEvent& event)
{
    setCursor(Qt::ArrowCursor);
    KRTrackingView::mouseExited(event);
}

void KRAddNewObjectView::mouseDown(const ViewEvent& event)
{
    mIsDrawing = true;
    mStartPoint = convertPointFromView(event.locationInWindow, nullptr);
    mCurrentPoint = mStartPoint;
}

void KRAddNewObjectView::mouseDragged(const ViewEvent& event)
{
    // After cancel() in the middle of a press, the remaining drags and the release are ignored.
    if (!mIsDrawing)
        return;
    mCurrentPoint = convertPointFromView(event.locationInWindow, nullptr);
    KRTrackingView::mouseDragged(event);
    setNeedsDisplay();
}

void KRAddNewObjectView::mouseUp(const ViewEvent& event)
{
    if (!mIsDrawing)
        return;
    mCurrentPoint = convertPointFromView(event.locationInWindow, nullptr);
    KRTrackingView::mouseUp(event);
    // This must come before cancel(), which clears the points and blocks it reads. A click without
    // a drag is delivered too, with both points equal.
    sendDidSelect();
    cancel();
}

QRectF KRAddNewObjectView::selectRect() const
{
    // A line from (10, 10) to (40, 50) gives a rectangle 50 wide and 1 high; its direction travels
    // separately in shapeRotation().
    if (isLineMode())
        return KRNewObjectGeometry::lineRect(mStartPoint, mCurrentPoint);
    return KRNewObjectGeometry::normalizedRect(mStartPoint, mCurrentPoint);
}

double KRAddNewObjectView::shapeRotation() const
{
    return isLineMode() ? KRNewObjectGeometry::lineRotation(mStartPoint, mCurrentPoint) : 0.0;
}

void KRAddNewObjectView::sendDidSelect()
{
    // Each block is called once: it is dropped before it runs.
    if (mIsSelectShape) {
        if (const ShapeBlock block = std::exchange(mShapeDidSelect, nullptr))
            block(selectRect(), shapeRotation());
    } else if (const RectBlock block = std::exchange(mDidSelect, nullptr)) {
        block(selectRect());
    }
}

void KRAddNewObjectView::drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context)
{
    KRTrackingView::drawRect(painter, rect, context);
    if (!mIsDrawing)
        return;
    painter.save();
    // The line is drawn from the raw points because selectRect() is unrotated in this mode and
    // wouldn't follow the drag.
    if (isLineMode()) {
        if (!(mStartPoint.isNull() && mCurrentPoint.isNull())) {
            painter.setPen(QPen(Qt::blue, 1.0));
            painter.drawLine(mStartPoint, mCurrentPoint);
        }
        painter.restore();
        return;
    }
    const QRectF frame = selectRect();
    if (mIsSelectShape) {
        // Without an outline for the type, only the frame below appears. At a view scale of 0.5
        // the corner radius passed is 25.
        if (const auto path = KRShapePath::shapePathWithType(mShapeType, frame, mViewScale * kCornerRadiusPerScale)) {
            QColor fill = KRCustom::shapeDefaultFillColor().toQColor();
            fill.setAlphaF(float(kShapeHighlightAlpha));
            painter.fillPath(*path, fill);
        }
    }
    if (frame != QRectF()) {
        painter.setPen(QPen(Qt::blue, kSelectFrameLineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame);
    }
    painter.restore();
}
