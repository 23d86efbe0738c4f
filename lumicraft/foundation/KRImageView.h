#pragma once

#include "KRColor.h"

#include "ViewNode.h"

#include <QImage>
#include <QRectF>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

// The image view of layout objects, the edit screen and the address views: it knows its frame in
// print units and shows itself at the preview scale, with an optional background fill and a
// border whose width follows the scale. The image is drawn centred in the bounds.
//
// The image may be made later than it is set, by a function, when its pixel size is known first:
// made when first asked and then kept (a page built only to be printed never asks for its
// previews), or made each time the view is drawn and dropped again (a print copy, drawn once, on
// the print's thread, holds no decoded photo until then).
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
    // The image; one set to be made when asked is made now and kept.
    QImage image() const;
    void setImage(const QImage& image);
    // An image of that pixel size, made by make when first asked for or drawn, then kept as a set
    // one. Main thread.
    void setImageWhenAsked(const QSize& size, std::function<QImage()> make);
    // An image of that pixel size, made by make whenever the view is drawn and not kept; make may
    // run on the thread that draws. image() makes it too, without keeping it.
    void setImageWhenDrawn(const QSize& size, std::function<QImage()> make);
    // Whether there is an image, and its pixel size, without making it.
    bool hasImage() const;
    QSize imageSize() const;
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
    void setLaterImage(const QSize& size, std::function<QImage()> make, bool keep);
    // Drops an image still to be made.
    void forgetLaterImage();
    // Takes the other view's image, or its way of making it.
    void copyImageOf(const KRImageView& other);

    // Made images are kept by image(), which is const to its callers.
    mutable QImage mImage;
    // The image still to be made and its size; kept after it is made when mKeepsLaterImage.
    mutable std::function<QImage()> mLaterImage;
    QSize mLaterImageSize;
    bool mKeepsLaterImage = false;
    ImageScaling mImageScaling = ImageScaling::ProportionallyDown;
    double mPreviewScale = 0.0;
    QRectF mPrintingFrame;
    std::optional<KRColor> mBackgroundColor;
    std::optional<KRColor> mBorderColor;
    double mBorderWidth = 0.0;
};
