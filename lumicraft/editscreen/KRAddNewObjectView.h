#pragma once

#include "KRShapePath.h"
#include "KRTrackingView.h"

#include <Qt>

#include <functional>

// The overlay over the whole canvas on which the user draws the rectangle of a new text, the
// rectangle of a new shape (with the shape's outline shown in it) or the line of a new line shape.
// Hidden until shown in one of its modes; it then takes every press of the canvas, and the first
// completed press sends its result and hides it again. Main thread only.
class KRAddNewObjectView : public KRTrackingView
{
public:
    // Shape type of a line.
    // Width of the rectangle frame, points.
    static constexpr double kSelectFrameLineWidth = 0.5;
    // Opacity of the shape's outline fill.
    static constexpr double kShapeHighlightAlpha = 0.7;
    // Corner radius of a rounded square's outline per unit of preview scale.
    static constexpr double kCornerRadiusPerScale = 50.0;

    using RectBlock = std::function<void(const QRectF& rect)>;
    using ShapeBlock = std::function<void(const QRectF& rect, double rotation)>;
    // Asked to show a cursor over the canvas.
    using CursorHandler = std::function<void(Qt::CursorShape shape)>;

    KRAddNewObjectView();

    // Rectangle mode: didSelect gets the drawn rectangle (own coordinates).
    void showSelectFrame(RectBlock didSelect);
    // Shape mode for shapeType at viewScale: didSelect gets the rectangle and rotation.
    void showSelectShapeWithType(KRShapeType shapeType, double viewScale, ShapeBlock didSelect);
    // Forgets the drawing and its blocks, hides and redisplays.
    void cancel();
    void setCursorHandler(CursorHandler handler) { mCursorHandler = std::move(handler); }

    void mouseDown(const ViewEvent& event) override;
    void mouseDragged(const ViewEvent& event) override;
    void mouseUp(const ViewEvent& event) override;
    void mouseMoved(const ViewEvent& event) override;
    void mouseExited(const ViewEvent& event) override;

    bool isSelectShape() const { return mIsSelectShape; }
    KRShapeType shapeType() const { return mShapeType; }
    double viewScale() const { return mViewScale; }
    bool isLineMode() const { return mIsSelectShape && mShapeType == KRShapeType::line; }
    // Line mode: from startPoint, the drawn length wide, 1 high; else the normalised rectangle.
    QRectF selectRect() const;
    // The line's rotation in degrees (KRNewObjectGeometry::lineRotation); 0 for other shapes.
    double shapeRotation() const;
    QPointF startPoint() const { return mStartPoint; }
    QPointF currentPoint() const { return mCurrentPoint; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;

private:
    void initSelectView();
    void sendDidSelect();
    void setCursor(Qt::CursorShape shape);

    bool mIsSelectShape = false;
    KRShapeType mShapeType = KRShapeType::none;
    double mViewScale = 0.0;
    RectBlock mDidSelect;
    ShapeBlock mShapeDidSelect;
    QPointF mStartPoint;
    QPointF mCurrentPoint;
    bool mIsDrawing = false;
    CursorHandler mCursorHandler;
};
