#pragma once

#include "KRArea.h"

#include <QImage>
#include <QRectF>

#include <optional>

class KRTrimArea;

// Told whenever the user moved or resized the crop frame. Not owned.
class KRTrimAreaDelegate
{
public:
    virtual ~KRTrimAreaDelegate() = default;
    virtual void trimAreaDidUpdate(KRTrimArea& area) = 0;
};

// The corner knobs of the trimming sheet's crop frame. The first bit of the number tells the right
// knobs, the second the bottom ones.
enum class KRTrimKnob : quint64 {
    topLeft = 0,
    topRight = 1,
    bottomLeft = 2,
    bottomRight = 3,
};

// The crop frame of the trimming sheet: the crop rectangle grown by a 6-point margin on every
// side, which holds four 12 x 12 corner knobs. A knob drag resizes the crop, a drag elsewhere
// moves it; both stay inside the movable rectangle (the fitted image, in the superview's
// coordinates). A knob dragged across the opposite side continues as the mirrored knob. The chosen
// mask shape is drawn into the crop at 70 %. Main thread only.
class KRTrimArea : public KRArea
{
public:
    // Room around the crop for the knobs, view points.
    static constexpr double kMargin = 6.0;
    static constexpr double kKnobSide = 12.0;

    // The frame is crop grown by kMargin on every side.
    KRTrimArea(const QRectF& crop, const QRectF& movableRect);

    // ---------------------------------------------------------------- Properties
    KRTrimAreaDelegate* delegate() const { return mDelegate; }
    void setDelegate(KRTrimAreaDelegate* delegate) { mDelegate = delegate; }
    quint64 trimmingType() const { return mTrimmingType; }
    // Stores the type and its mask at 70 % (none for a type without mask), then redraws.
    void setTrimmingType(quint64 type);
    const QImage& maskImage() const { return mMaskImage; }
    void setMaskImage(const QImage& image) { mMaskImage = image; }
    // The area the crop may cover, in the superview's coordinates. Only stored.
    QRectF movableRect() const { return mMovableRect; }
    void setMovableRect(const QRectF& rect) { mMovableRect = rect; }

    // The crop in the superview's coordinates: the frame shrunk by kMargin on every side.
    QRectF trimmingRect() const;
    // The crop in the frame's own coordinates.
    QRectF selectRect() const;
    // YES when the crop is 6 points or less wide or high.
    bool isEmpty() const;

    // ---------------------------------------------------------------- Geometry
    // The knob being dragged, none without a knob drag.
    std::optional<KRTrimKnob> draggingKnobPosition() const { return mDraggingKnob; }
    // The knob's rectangle in the frame's own coordinates.
    QRectF knobRectAtPosition(KRTrimKnob position) const;
    // The point clamped for a knob drag (transforms) or for a move of the frame's origin.
    QPointF limitPointInMovableRect(const QPointF& point, bool transforms) const;
    // The frame the dragged knob gives at the clamped point p, with the minimum sizes; when the knob
    // crosses the opposite side, the mirrored knob becomes the dragged one.
    QRectF transformedFrameWithPoint(const QPointF& p);

    // ---------------------------------------------------------------- Events
    // A press on a knob starts a knob drag; elsewhere a move.
    void mouseDown(const ViewEvent& event) override;
    // Resizes or moves, then tells the delegate.
    void mouseDragged(const ViewEvent& event) override;
    void mouseUp(const ViewEvent& event) override;

    // ---------------------------------------------------------------- Drawing
    void drawMask(QPainter& painter);
    void drawAreaBorder(QPainter& painter) override;
    void drawKnobs(QPainter& painter) override;

protected:
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;

private:
    void setDraggingKnob(std::optional<KRTrimKnob> position);

    KRTrimAreaDelegate* mDelegate = nullptr;
    quint64 mTrimmingType = 0;
    QImage mMaskImage;
    QRectF mMovableRect;
    // Kept by kind: at the 12-point minimum the right knobs' rectangles start at x 0 like the
    // left ones, so their origin cannot tell them apart.
    std::optional<KRTrimKnob> mDraggingKnob;
};
