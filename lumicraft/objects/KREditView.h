#pragma once

#include "KRFlipView.h"

#include <QRectF>

#include <memory>

// The base of every page, page part and layout object: a view whose geometry is held in print
// units (1/360 inch) and shown at a preview scale (view points per print unit; 1.0 when
// printing, 0.1 for thumbnails).
//
// In step, the view frame is the printing frame times the preview scale, origin and size alike,
// without rounding. Operations that move or resize the view through its frame refit the printing
// frame (print units follow the view); resizeWithPreviewScale() sets the frame from the printing
// frame (the view follows print units). setPreviewScale(), setPrintingFrame(),
// setPrintingFrameSize(), setPrintingFrameOrigin() and alignParentCenter() leave the other side
// as it is; the caller brings it into step.
class KREditView : public KRFlipView
{
public:
    // Every field zero or none; the owner sets the printing frame and the scale, then resizes.
    KREditView() = default;
    explicit KREditView(const QRectF& frame)
        : KRFlipView(frame)
    {
    }

    // ---------------------------------------------------------------- Properties
    // View points per print unit.
    double previewScale() const { return mPreviewScale; }
    // Stores the scale; resizes nothing.
    virtual void setPreviewScale(double scale) { mPreviewScale = scale; }
    // None means no border.
    const std::optional<KRColor>& borderColor() const { return mBorderColor; }
    void setBorderColor(const std::optional<KRColor>& color) { mBorderColor = color; }
    // Border line width, view points.
    double borderWidth() const { return mBorderWidth; }
    void setBorderWidth(double width) { mBorderWidth = width; }
    // Dash length of the border, view points; 0 draws a solid line.
    double dottedLineLength() const { return mDottedLineLength; }
    void setDottedLineLength(double length) { mDottedLineLength = length; }
    // Frame in print units, in the superview's print-unit coordinates; its origin is the pivot
    // of the rotation, as the view frame's is.
    QRectF printingFrame() const { return mPrintingFrame; }
    // Stores the rectangle; moves nothing.
    void setPrintingFrame(const QRectF& frame) { mPrintingFrame = frame; }

    // ---------------------------------------------------------------- Operations
    // A click that activates the window also reaches the view.
    bool acceptsFirstMouse() const { return true; }
    // Stores the scale, sets the view frame to the printing frame times the scale, then
    // viewDidUpdate().
    virtual void resizeWithPreviewScale(double scale);
    // Marks the view for redrawing; subclasses rebuild their content here.
    virtual void updateView();
    // Marks the view for redrawing; called after every change of geometry.
    virtual void viewDidUpdate();
    // resizeWithPreviewScale(1.0).
    virtual void resizeForPrinting();
    // Moves the view so that its turned centre lies on center (superview coordinates), through
    // moveWithPoint().
    void moveWithCenter(const QPointF& center);
    // Sets the frame origin, refits the printing frame, then viewDidUpdate().
    virtual void moveWithPoint(const QPointF& point);
    // Centres the view frame in the superview's frame size (zero without a superview); the
    // printing frame is not refitted.
    void alignParentCenter();
    using KRFlipView::setFrameSize;
    // Nothing when size is the current frame size; else sets it, moves the turned centre to
    // center and refits the printing frame.
    void setFrameSize(const QSizeF& size, const QPointF& center);
    // Replaces the printing frame's size and keeps its origin; the view is not resized.
    virtual void setPrintingFrameSize(const QSizeF& size);
    // Replaces the printing frame's origin and keeps its size; the view is not moved.
    void setPrintingFrameOrigin(const QPointF& origin);
    // Printing frame = view frame times printScale(). Does nothing while the preview scale is not
    // positive, so no infinite frame is ever stored.
    virtual void fitPrintingFrameToPreviewFrame();
    // Removes every subview.
    void clear() { removeAllSubviews(); }
    // The turned centre of the view in superview coordinates.
    QPointF centerPoint() const;
    // Print units per view point: 1 / previewScale() (infinite while the scale is 0).
    double printScale() const { return 1.0 / mPreviewScale; }
    // The scale of thumbnails.
    double thumbnailScale() const { return 0.1; }
    // A new view that draws this one for printing, at scale 1.0; the base has none.
    virtual std::shared_ptr<KREditView> printingView();
    // printingView() resized to thumbnailScale(); none when there is no printing view.
    virtual std::shared_ptr<KREditView> thumbnailView();
    // A new view of the same class with the same preview scale, border settings and printing
    // frame; its view frame is zero, without rotation or subviews, until its owner resizes it.
    virtual std::shared_ptr<KREditView> clone();

protected:
    // The rectangle with origin and size multiplied by the scale.
    static QRectF scaled(const QRectF& rect, double scale);

    // The background, then the border.
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;
    // The border, when a colour is set: line width ceil(borderWidth()), inside the bounds,
    // dashed with dash and gap dottedLineLength() when that is not 0.
    void drawBorder(QPainter& painter);
    // A new, plain instance of the receiver's own class; every subclass that can be copied
    // answers its own.
    virtual std::shared_ptr<KREditView> newInstance() const;

private:
    double mPreviewScale = 0.0;
    std::optional<KRColor> mBorderColor;
    double mBorderWidth = 0.0;
    double mDottedLineLength = 0.0;
    QRectF mPrintingFrame;
};
