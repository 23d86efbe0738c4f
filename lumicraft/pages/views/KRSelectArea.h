#pragma once

#include "KRArea.h"
#include "KREditKind.h"

#include <memory>

class KRObject;
class KRShapeObject;
class KRTextObject;

// The frame the selection layer puts over one selected object: its outline and the knobs that
// resize, turn, replace a frame's photo, round a rectangle's corners or reshape arch text. A
// press picks the drag by the knob under it and hands moves, turns and resizes to the object
// operations' drag; the corner-radius and arch drags it runs itself. Drags are driven by the
// press's own drag and release events. Main thread only.
//
// The area is the object's base frame grown by 6 left and right and 48 above and below, turned
// like the object, with its own point (6, 48) on the object's origin.
class KRSelectArea : public KRArea
{
public:
    static constexpr double kSideMargin = 6.0;
    static constexpr double kTopMargin = 48.0;
    // The arc's middle radius (print units) is kept between 9 mm and 60 mm.
    static constexpr double kArchMinimumMiddleRadius = 127.55905511811024;
    static constexpr double kArchMaximumMiddleRadius = 850.3937007874016;

    KRSelectArea(const QRectF& frame, const std::shared_ptr<KRObject>& targetObject);

    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;
    void drawAreaBorder(QPainter& painter) override;
    void drawKnobs(QPainter& painter) override;
    // Follows the target's rotation, place and size.
    void updateView() override;
    void updateViewFrame();
    void updateSelectAreaFrame();

    void mouseDown(const ViewEvent& event) override;
    void mouseDragged(const ViewEvent& event) override;
    void mouseUp(const ViewEvent& event) override;

    void setPhotoFrameReplaceMode(bool on);
    // The edit kind a drag of the selected knob starts.
    KREditKind editOperationType() const;
    // One step of the arch drag at the event's position.
    void didDragArchKnob(const ViewEvent& event);
    // Selects the knob or arch knob under point (own coordinates).
    void updateDraggingKnobWithPoint(const QPointF& point);
    // The first other selection area of the superview with a knob under point (window coordinates).
    std::shared_ptr<KRSelectArea> otherKnobSelectAreaWithPoint(const QPointF& point) const;
    bool isSelectKnobWithMousePoint(const QPointF& point) const;
    // The centre of selectAreaRect (own coordinates), the centre of arch text's arc.
    QPointF archCenter() const;
    // Raises an arc whose middle radius fell below 9 mm.
    void checkArchRadius();

    bool isKnobDragging() const override { return mSelectedKnob.has_value() || mSelectedArchKnob.has_value(); }
    bool isDrawKnob() const;
    bool isDrawRotationKnob() const;
    bool isDrawPhotoReplaceKnob() const;
    bool isDrawCornerRadiusKnob() const;
    bool isAddressObject() const;
    bool isSenderObject() const;
    bool isArchText() const;
    bool isLineObject() const;
    bool isNoImagePhotoFrameObject() const;

    const std::shared_ptr<KRObject>& targetObject() const { return mTargetObject; }
    const QList<KRArchKnobInfo>& archKnobs() const { return mArchKnobs; }
    const std::optional<KRArchKnobInfo>& selectedArchKnob() const { return mSelectedArchKnob; }
    QRectF selectAreaRect() const { return mSelectAreaRect; }
    QRectF rotationKnobRect() const { return mRotationKnobRect; }
    QRectF photoReplaceKnobRect() const { return mPhotoReplaceKnobRect; }
    QRectF cornerRadiusKnobRect() const { return mCornerRadiusKnobRect; }
    bool isPhotoReplacing() const { return mIsPhotoReplacing; }

private:
    // What the press began; its drag and release events go there.
    enum class PressDrag { none, operation, cornerRadius, arch, forwarded };

    void drawRectOperationKnob(QPainter& painter);
    void drawLineOperationKnob(QPainter& painter);
    void drawRotationKnob(QPainter& painter);
    void drawPhotoReplaceKnob(QPainter& painter);
    void drawCornerRadiusKnob(QPainter& painter);
    void drawArchKnob(QPainter& painter);
    void appendArchKnob(QPainter& painter, KRArchKnob knob, double angle, double radius);
    // The press on a knob (steps that start a drag); false when no knob was hit.
    bool pressKnob(const ViewEvent& event, const QPointF& point);
    void forwardPress(const std::shared_ptr<ViewNode>& receiver, const ViewEvent& event);
    void archResizeWithEvent(const ViewEvent& event);
    void cornerRadiusAdjustWithEvent(const ViewEvent& event);
    KRTextObject* archText() const;
    KRShapeObject* shape() const;

    bool mIsPhotoReplacing = false;
    QList<KRArchKnobInfo> mArchKnobs;
    std::optional<KRArchKnobInfo> mSelectedArchKnob;
    std::shared_ptr<KRObject> mTargetObject;
    QRectF mSelectAreaRect;
    QRectF mRotationKnobRect;
    QRectF mPhotoReplaceKnobRect;
    QRectF mCornerRadiusKnobRect;
    PressDrag mPressDrag = PressDrag::none;
    std::weak_ptr<ViewNode> mPressReceiver;
};
