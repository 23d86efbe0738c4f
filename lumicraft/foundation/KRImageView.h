#pragma once

#include "KRColor.h"

#include "ViewNode.h"

#include <QImage>
#include <QRectF>

#include <memory>
#include <optional>

// The image view of layout objects, the edit screen and the address views: it knows its frame in
// print units and shows itself at the preview scale, with an optional background fill and a
// border whose width follows the scale. The image is drawn centred in the bounds.
class KRImageView : public ViewNode
{
public:
    // How the image is fitted into the bounds.
    enum class ImageScaling {
        ProportionallyDown = 0,     // shrunk to fit when larger, else its own size
        AxesIndependently = 1,      // stretched to the bounds
        None = 2,                   // its own size
        ProportionallyUpOrDown = 3  // as large as fits, keeping its proportions
    };

    KRImageView() = default;
    explicit KRImageView(const QRectF& frame)
        : ViewNode(frame)
    {
    }

    // ---------------------------------------------------------------- Properties
    QImage image() const { return mImage; }
    void setImage(const QImage& image);
    ImageScaling imageScaling() const { return mImageScaling; }
    void setImageScaling(ImageScaling scaling);
    // Display points per print unit.
    double previewScale() const { return mPreviewScale; }
    // Stores the scale, sets the frame to printingFrame() times the scale (all four values) and
    // marks the view for display.
    void setPreviewScale(double scale);
    // The frame in print units.
    QRectF printingFrame() const { return mPrintingFrame; }
    // Stores the rectangle only; the frame follows at the next setPreviewScale().
    void setPrintingFrame(const QRectF& frame) { mPrintingFrame = frame; }
    // Filled under the image when set.
    const std::optional<KRColor>& backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const std::optional<KRColor>& color);
    const std::optional<KRColor>& borderColor() const { return mBorderColor; }
    // Stores the colour and sets the border width to 4.0.
    void setBorderColor(const std::optional<KRColor>& color);
    // Border width in print units.
    double borderWidth() const { return mBorderWidth; }
    void setBorderWidth(double width);

    // ---------------------------------------------------------------- Operations
    // Marks the view for display.
    void updateView() { setNeedsDisplay(); }
    // A new image view whose frame is printingFrame(), with the same image and scaling, for
    // drawing into a print page at print units.
    std::shared_ptr<KRImageView> printingView() const;
    // A new image view with the same frame, printing frame, image and scaling (background,
    // border and scale are not copied).
    std::shared_ptr<KRImageView> clone() const;

protected:
    // The background, then the border (width borderWidth() x previewScale(), inside the bounds),
    // then the image on top.
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;

private:
    QRectF imageRect() const;

    QImage mImage;
    ImageScaling mImageScaling = ImageScaling::ProportionallyDown;
    double mPreviewScale = 0.0;
    QRectF mPrintingFrame;
    std::optional<KRColor> mBackgroundColor;
    std::optional<KRColor> mBorderColor;
    double mBorderWidth = 0.0;
};
