#pragma once

#include "KRColor.h"
#include "KRObject.h"
#include "KRShapeFillType.h"
#include "KRShapeLineType.h"
#include "KRShapePath.h"

#include <QPainterPath>

#include <memory>

class KRTemplateShape;

// A simple figure on a page (square, rounded square, circle, line, heart or star; see KRShapePath),
// filled with a colour of chosen transparency and outlined with a solid, square-dotted or
// round-dotted line.
//
// The printing frame is the figure's own rectangle; the view is larger by the stroke margin
// (drawOffsetRect()) so that the whole line shows. The margin's origin is turned with the object,
// so view frame = printing frame × s grown by the margin, its origin moved by the turned margin
// origin. The shape resizes by changing its frame. Main thread only.
class KRShapeObject : public KRObject
{
public:
    // A blue-filled square outlined 0.5 point solid in the brand colour, corner radius 10 points.
    KRShapeObject();
    // A figure of type on frame (print units) at scale. The view frame is not set: the caller sets
    // the rotation, then calls updateViewFrame().
    static std::shared_ptr<KRShapeObject> initWithPrintingFrame(const QRectF& frame, KRShapeType type, double scale);
    // The object a shape record describes, shown at scale.
    static std::shared_ptr<KRShapeObject> initWithTemplateShape(const KRTemplateShape& shape, double scale);
    // The record to save: centre, size (without margin) and angle, style, stacking index.
    std::shared_ptr<KRTemplateShape> createTemplateShape() const;

    KRObjectClass objectClass() const override { return KRObjectClass::Shape; }

    // ---------------------------------------------------------------- Fields
    // none and values outside the kinds draw nothing.
    KRShapeType type() const { return mType; }
    void setType(KRShapeType type) { mType = type; }
    KRShapeFillType fillType() const { return mFillType; }
    void setFillType(KRShapeFillType fillType) { mFillType = fillType; }
    const KRColor& fillColor() const { return mFillColor; }
    void setFillColor(const KRColor& color) { mFillColor = color; }
    // Percent, 0 opaque.
    qint64 fillTransparency() const { return mFillTransparency; }
    void setFillTransparency(qint64 transparency) { mFillTransparency = transparency; }
    const KRColor& lineColor() const { return mLineColor; }
    void setLineColor(const KRColor& color) { mLineColor = color; }
    // Points.
    double lineWidth() const { return mLineWidth; }
    void setLineWidth(double width) { mLineWidth = width; }
    KRShapeLineType lineType() const { return mLineType; }
    void setLineType(KRShapeLineType lineType) { mLineType = lineType; }
    // Points, for the rounded square.
    qint64 cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(qint64 radius) { mCornerRadius = radius; }

    // ---------------------------------------------------------------- Derived measures
    // The line width in view points.
    double drawLineWidth() const;
    // The stroke margin (x, y, width, height): (w/2, w/2, w, w), for a line (0, w/2, 0, w); kept
    // when there is no line.
    QRectF drawOffsetRect() const;
    // The figure's rectangle inside the view.
    QRectF shapeDrawFrame() const;
    // The outline at the current view size; none for an unknown type.
    std::optional<QPainterPath> shapePath() const;

    // ---------------------------------------------------------------- Geometry
    // View frame from the printing frame and the turned margin.
    void updateViewFrame();
    void updateFrameBasedPrintFrame() override { updateViewFrame(); }
    void resizeWithPreviewScale(double scale) override;
    // Printing frame from the view frame less the turned margin.
    void fitPrintingFrameToPreviewFrame() override;

    // ---------------------------------------------------------------- Object queries
    bool isLineObject() const override { return mType == KRShapeType::line; }
    QSizeF maxPrintSize() const override;
    QSizeF maxSize() const override;
    QSizeF minPrintSize() const override;
    QSizeF minSize() const override;
    QRectF objectBaseFrame() const override { return shapeDrawFrame(); }
    // A line's hit frame reaches 5 view points above and below.
    QRectF hitFrame() const override;
    // A line snaps on its middle line.
    QRectF gridAdsorptionRect() const override;

    // ---------------------------------------------------------------- Copies
    // The object copy with the shape's fields, view frame and rotation.
    std::shared_ptr<KREditView> clone() override;
    // A copy at scale 1.0.
    std::shared_ptr<KREditView> printingView() override;

protected:
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRShapeObject>(); }
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;
    void drawFillWithPath(QPainter& painter, const QPainterPath& path) const;
    void drawLineWithPath(QPainter& painter, const QPainterPath& path) const;

private:
    // The margin origin turned with the object.
    QPointF turnedOffsetOrigin() const;

    KRShapeType mType = KRShapeType::square;
    KRShapeFillType mFillType = KRShapeFillType::color;
    KRColor mFillColor;
    qint64 mFillTransparency = 0;
    KRColor mLineColor;
    double mLineWidth = 0.5;
    KRShapeLineType mLineType = KRShapeLineType::single;
    qint64 mCornerRadius = 10;
};
