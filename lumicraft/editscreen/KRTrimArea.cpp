/*
 * Lets the user move and resize a crop rectangle and draws its mask, border and knobs. mouseDown
 * chooses between a knob drag and a move by setting or clearing mDraggingKnob, mouseDragged reads
 * it at each step, and mouseUp clears it. In a knob drag the pointer is clamped by
 * limitPointInMovableRect before transformedFrameWithPoint builds the new frame, and that step may
 * switch the dragged knob. The frame is in the superview's coordinates and includes the margin,
 * while the knobs and the drawing use the view's own.
 */
#include "KRTrimArea.h"

#include "KRCustom.h"
#include "KRImageEffect.h"
#include "ViewEvent.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr double kMaskOpacity = 0.7;
// The smallest frame sides: at an edge of the image the crop may close, elsewhere a sliver stays.
constexpr double kMinimumSideAtEdge = 12.0;
constexpr double kMinimumSide = 3.0;

constexpr KRTrimKnob allKnobs[] = {KRTrimKnob::topLeft, KRTrimKnob::topRight, KRTrimKnob::bottomLeft, KRTrimKnob::bottomRight};
// The bits of a knob's number.
constexpr quint64 rightBit = 1;
constexpr quint64 bottomBit = 2;

bool isLeftKnob(KRTrimKnob position)
{
    return position == KRTrimKnob::topLeft || position == KRTrimKnob::bottomLeft;
}

bool isTopKnob(KRTrimKnob position)
{
    return position == KRTrimKnob::topLeft || position == KRTrimKnob::topRight;
}

// The knob at the other end of the axes that turned negative.
KRTrimKnob mirroredKnob(KRTrimKnob position, bool flipX, bool flipY)
{
    // Flipping a bit swaps the side: topLeft (0) becomes topRight (1) when x flips, and
    // bottomRight (3) when both flip.
    return static_cast<KRTrimKnob>(static_cast<quint64>(position) ^ (flipX ? rightBit : 0u) ^ (flipY ? bottomBit : 0u));
}

}  // namespace

KRTrimArea::KRTrimArea(const QRectF& crop, const QRectF& movableRect)
    : KRArea(crop.adjusted(-kMargin, -kMargin, kMargin, kMargin))
    , mMovableRect(movableRect)
{
}

void KRTrimArea::setTrimmingType(quint64 type)
{
    mTrimmingType = type;
    const QImage mask = KRImageEffect::maskImageWithType(type);
    mMaskImage = mask.isNull() ? QImage() : KRCustom::transparentImageWithFraction(mask, kMaskOpacity);
    setNeedsDisplay();
}

QRectF KRTrimArea::trimmingRect() const
{
    return frame().adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

QRectF KRTrimArea::selectRect() const
{
    return bounds().adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

bool KRTrimArea::isEmpty() const
{
    const QRectF crop = trimmingRect();
    return crop.width() <= kMargin || crop.height() <= kMargin;
}

QRectF KRTrimArea::knobRectAtPosition(KRTrimKnob position) const
{
    // A knob's side is twice the margin, so each knob is centred on a corner of the crop.
    const double x = isLeftKnob(position) ? 0.0 : frameSize().width() - kKnobSide;
    const double y = isTopKnob(position) ? 0.0 : frameSize().height() - kKnobSide;
    return QRectF(x, y, kKnobSide, kKnobSide);
}

// The limits apply to the frame's edges, which lie kMargin outside the crop. For an image from x 0
// to 200, a left knob may go from -6 to 194 and a right one from -6 to 206. A move of a frame 112
// wide keeps its origin between -6 and 94, where the 100-point crop ends exactly at 200.
QPointF KRTrimArea::limitPointInMovableRect(const QPointF& point, bool transforms) const
{
    const QRectF& m = mMovableRect;
    const double lowX = m.x() - kMargin;
    const double lowY = m.y() - kMargin;
    double highX = 0.0;
    double highY = 0.0;
    if (transforms) {
        const KRTrimKnob knob = mDraggingKnob.value_or(KRTrimKnob::topLeft);
        highX = m.x() + m.width() + (isLeftKnob(knob) ? -kMargin : kMargin);
        highY = m.y() + m.height() + (isTopKnob(knob) ? -kMargin : kMargin);
    } else {
        highX = m.x() + m.width() - frameSize().width() + kMargin;
        highY = m.y() + m.height() - frameSize().height() + kMargin;
    }
    // min(max()) rather than std::clamp: the bounds may cross for a frame larger than the image.
    return QPointF(std::min(std::max(point.x(), lowX), highX), std::min(std::max(point.y(), lowY), highY));
}

// The dragged corner follows p and the opposite corner stays. With a frame from x 10 to 110, a
// left knob at 30 gives x 30 and width 80. At 120 the width is -10, so the right knob takes over,
// and away from the image's edges the frame restarts at x 120 with the minimum width 3. The next
// drag step then measures from there.
QRectF KRTrimArea::transformedFrameWithPoint(const QPointF& p)
{
    const QRectF f = frame();
    const KRTrimKnob knob = mDraggingKnob.value_or(KRTrimKnob::topLeft);
    const bool left = isLeftKnob(knob);
    const bool top = isTopKnob(knob);
    const double x = left ? p.x() : f.x();
    const double y = top ? p.y() : f.y();
    double width = left ? f.x() + f.width() - p.x() : p.x() - f.x();
    double height = top ? f.y() + f.height() - p.y() : p.y() - f.y();

    if (width < 0 && height > 0)
        setDraggingKnob(mirroredKnob(knob, true, false));
    else if (width > 0 && height < 0)
        setDraggingKnob(mirroredKnob(knob, false, true));
    else if (width < 0 && height < 0)
        setDraggingKnob(mirroredKnob(knob, true, true));

    const QRectF& m = mMovableRect;
    // Twelve points are just the two margins, so the crop itself closes to 0. For an image 200
    // wide, a left knob at its limit 194 gives a frame ending at 206, the furthest a right edge
    // may go.
    if (x <= m.x() - kMargin || x >= m.x() + m.width() - kMargin)
        width = std::max(width, kMinimumSideAtEdge);
    if (y == m.y() - kMargin || y >= m.y() + m.height() - kMargin)
        height = std::max(height, kMinimumSideAtEdge);
    // A side of 3 is less than the two margins: trimmingRect is then -9 wide or high, which
    // isEmpty reports as empty.
    return QRectF(x, y, std::max(width, kMinimumSide), std::max(height, kMinimumSide));
}

void KRTrimArea::setDraggingKnob(std::optional<KRTrimKnob> position)
{
    mDraggingKnob = position;
    // The rectangle is taken from the frame size at this moment and does not follow a later
    // resize.
    mRectOfDraggingKnob = position ? knobRectAtPosition(*position) : QRectF();
}

void KRTrimArea::mouseDown(const ViewEvent& event)
{
    const QPointF point = convertPointFromView(event.locationInWindow, nullptr);
    setDraggingKnob(std::nullopt);
    // The first hit wins. In a frame of 12 x 12 all four knobs coincide, and topLeft is taken.
    for (const KRTrimKnob position : allKnobs) {
        if (knobRectAtPosition(position).contains(point)) {
            setDraggingKnob(position);
            return;
        }
    }
}

void KRTrimArea::mouseDragged(const ViewEvent& event)
{
    if (mDraggingKnob) {
        // The frame is set in the superview's coordinates, so the pointer is converted to those
        // and not to the view's own, which shift as the frame changes.
        const QPointF location
            = superview() ? superview()->convertPointFromView(event.locationInWindow, nullptr) : event.locationInWindow;
        setFrame(transformedFrameWithPoint(limitPointInMovableRect(location, true)));
        viewDidUpdate();
    } else {
        // The movement is taken in single precision, as the pointer reports it.
        const QPointF proposed(frame().x() + float(event.delta.x()), frame().y() + float(event.delta.y()));
        moveWithPoint(limitPointInMovableRect(proposed, false));
    }
    // The delegate is told on every drag step, even when clamping left the frame as it was.
    if (mDelegate)
        mDelegate->trimAreaDidUpdate(*this);
}

void KRTrimArea::mouseUp(const ViewEvent& /*event*/)
{
    setDraggingKnob(std::nullopt);
}

void KRTrimArea::drawRect(QPainter& painter, const QRectF& /*rect*/, const PaintContext& /*context*/)
{
    // The mask comes first so that the border and the knobs lie on top of it.
    drawMask(painter);
    drawAreaBorder(painter);
    drawKnobs(painter);
}

void KRTrimArea::drawMask(QPainter& painter)
{
    // The mask is stretched to the crop, whatever its own proportions.
    if (!mMaskImage.isNull())
        painter.drawImage(selectRect(), mMaskImage);
}

void KRTrimArea::drawAreaBorder(QPainter& painter)
{
    painter.setPen(QPen(strokeColor(), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(selectRect());
}

void KRTrimArea::drawKnobs(QPainter& painter)
{
    // Rectangles from the previous drawing are dropped, as the frame may have changed size since.
    mRectsOfKnobs.clear();
    for (const KRTrimKnob position : allKnobs)
        drawKnobAtPoint(painter, knobRectAtPosition(position).topLeft());
}
