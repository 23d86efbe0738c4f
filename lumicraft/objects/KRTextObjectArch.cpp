// Arch text: the arc's measures, the band, switching into and out of arch geometry, placing and
// drawing the characters, and presses that fall inside the arc.
#include "KRTextObject.h"

#include "KRArchTextPlacement.h"
#include "KRTextLayout.h"
#include "KRTurnVector.h"
#include "ViewEvent.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

// mRadius is kept in print units; the result is in the units of the frame on screen.
double KRTextObject::radius() const
{
    return mRadius * drawScale();
}

// The line is measured at scale 1.0 and the result scaled, the way drawArchString scales its
// painter, so the measured band and the drawn characters agree.
double KRTextObject::archHeight() const
{
    return KRArchTextPlacement::lineHeight(attributedString(), textAttributes(1.0)) * drawScale();
}

// Everything here is in print units: the font at scale 1.0 and mRadius unscaled. Whoever draws the
// placement has to scale the painter.
KRArchTextPlacement KRTextObject::archPlacement() const
{
    const KRArchTextPlacement::Arc arc{mRadius, mStartAngle, mEndAngle, mInvert, mAlignment};
    return KRArchTextPlacement::place(attributedString(), textAttributes(1.0), arc);
}

// Traces the band as one outline: along the inner arc from start to end angle, across, and back
// along the outer arc. From 180 to 360 degrees, Qt gets -180 with a sweep of -180, then -360 with
// a sweep of +180.
QPainterPath KRTextObject::archPathWithCenter(const QPointF& center) const
{
    const double inner = radius();
    const double outer = outerRadius();
    const double sweep = mEndAngle - mStartAngle;
    // A distance that is zero, negative or not a number gives the centre itself, so the side edges
    // below still have an end point.
    const auto pointAt = [&center](double distance, double degrees) {
        if (!(distance > 0.0))
            return center;
        const float radians = float(degrees / 180.0 * M_PI);
        return QPointF(center.x() + distance * double(std::cos(radians)), center.y() + distance * double(std::sin(radians)));
    };
    const auto square = [&center](double distance) {
        return QRectF(center.x() - distance, center.y() - distance, 2.0 * distance, 2.0 * distance);
    };
    // Qt's angles turn counter-clockwise on screen: negate ours.
    QPainterPath path;
    // Without an inner radius the band becomes a slice that starts at the centre.
    if (inner > 0.0) {
        path.arcMoveTo(square(inner), -mStartAngle);
        path.arcTo(square(inner), -mStartAngle, -sweep);
    } else
        path.moveTo(center);
    // arcTo first draws a straight line from the current point to the arc's start, which forms the
    // side at mEndAngle.
    if (outer > 0.0)
        path.arcTo(square(outer), -mEndAngle, sweep);
    // The two sides are subpaths of their own and enclose no area, so they show when the path is
    // stroked but change neither its fill nor a contains test.
    path.moveTo(pointAt(outer, mEndAngle));
    path.lineTo(pointAt(inner, mEndAngle));
    path.moveTo(pointAt(outer, mStartAngle));
    path.lineTo(pointAt(inner, mStartAngle));
    return path;
}

// Arch text gets a square frame just large enough for the outer circle, centred in the parent;
// with no superview the centre is (0, 0).
void KRTextObject::setArchView()
{
    mLayout.reset();
    const double side = 2.0 * outerRadius();
    const QSizeF parent = superview() ? superview()->frameSize() : QSizeF(0, 0);
    const QPointF centre(parent.width() / 2.0, parent.height() / 2.0);
    setFrameSize(QSizeF(side, side));
    // The frame turns about its origin, so the origin is where the turned top-left corner lands.
    // With side 100 and 90 degrees, (-50, -50) turns to (50, -50) from the centre.
    setFrameOrigin(centre + KRTurnVector(QPointF(-side / 2.0, -side / 2.0), frameRotation()));
    fitPrintingFrameToPreviewFrame();
    preservePrintingCenter();
    updateView();
}

// mIsArch must already be false here, or updateTextView would drop the layout instead of building
// one. The frame is refitted and recentred only if its present size is not allowed.
void KRTextObject::releaseArchView()
{
    if (!canResizeWithSize(frameSize())) {
        adjustToSize(false);
        const QSizeF parent = superview() ? superview()->frameSize() : QSizeF(0, 0);
        moveWithCenter(QPointF(parent.width() / 2.0, parent.height() / 2.0));
    }
    updateTextView();
}

void KRTextObject::drawArchString(QPainter& painter)
{
    const KRArchTextPlacement placement = archPlacement();
    // Only screen drawing records the last placed character; printing, or a placement without any
    // character, keeps the earlier value.
    if (const std::optional<qsizetype> last = placement.lastIndex(); last && !mIsPrinting)
        mArchDrawStringLastIndex = quint64(*last);
    const double scale = drawScale();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // The centre is divided by the scale because the painter multiplies it again: at 0.5, (100,
    // 100) is passed as (200, 200) and lands on (100, 100).
    placement.draw(painter, bounds().center() / scale);
    painter.restore();
}

// The square frame of an arch is mostly empty, so a press outside the band is handed to what lies
// beneath instead of being handled here.
void KRTextObject::mouseDown(const ViewEvent& event)
{
    if (mIsArch) {
        const QPointF point = convertPointFromView(event.locationInWindow, nullptr);
        QPainterPath band = archPathWithCenter(bounds().center());
        band.setFillRule(Qt::WindingFill);
        if (!band.contains(point)) {
            underObjectMouseDown(event);
            return;
        }
    }
    KRObject::mouseDown(event);
}

// Offers the press to siblings with a lower viewsIndex, last in the list first, and stops at the
// first whose frame holds the point. An arch among them tests its own band in mouseDown and may
// pass the press on; the strictly falling index ends that chain.
void KRTextObject::underObjectMouseDown(const ViewEvent& event)
{
    ViewNode* parent = superview();
    if (parent) {
        const QPointF point = parent->convertPointFromView(event.locationInWindow, nullptr);
        const qint64 ownIndex = viewsIndex();
        const auto& siblings = parent->subviews();
        for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
            auto* object = dynamic_cast<KRObject*>(it->get());
            if (!object || object->viewsIndex() >= ownIndex)
                continue;
            // Turning the point back about the sibling's origin allows a plain rectangle test. For
            // origin (100, 100) and 90 degrees, the point (90, 110) becomes (110, 110).
            const QPointF turned
                = object->frameOrigin() + KRTurnVector(point - object->frameOrigin(), -object->frameRotation());
            if (object->frame().contains(turned)) {
                object->mouseDown(event);
                return;
            }
        }
    }
    mouseDownWithoutProcessing(event);
}

bool KRTextObject::hitTestWithPoint(const QPointF& point) const
{
    if (!mIsArch || objectClass() != KRObjectClass::Text)
        return KRObject::hitTestWithPoint(point);
    // The point is in the parent's coordinates, so the band is built on the unturned frame and the
    // point is turned back about its top-left corner.
    const QRectF area = frame();
    QPainterPath band = archPathWithCenter(area.center());
    band.setFillRule(Qt::WindingFill);
    return band.contains(area.topLeft() + KRTurnVector(point - area.topLeft(), -frameRotation()));
}
