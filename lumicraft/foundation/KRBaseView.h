#pragma once

#include "KRColor.h"

#include "ViewNode.h"

#include <QString>

#include <optional>

// The view base of pages, work areas and layout objects: a node with a background colour filled
// under its content, a background colour and a tooltip key set where the view is declared, and
// the one remembered rotation (the node's frame rotation, whichever setter gave it).
class KRBaseView : public ViewNode
{
public:
    KRBaseView() = default;
    explicit KRBaseView(const QRectF& frame)
        : ViewNode(frame)
    {
    }

    // ---------------------------------------------------------------- Properties
    // Filled under the content when set; none draws nothing.
    const std::optional<KRColor>& backgroundColor() const { return mBackgroundColor; }
    // Stores the colour and marks the view for redrawing.
    void setBackgroundColor(const std::optional<KRColor>& color);
    // The declared background colour, applied by awakeFromNib.
    const std::optional<KRColor>& backColor() const { return mBackColor; }
    void setBackColor(const std::optional<KRColor>& color) { mBackColor = color; }
    // A localisation key for the tooltip, applied by awakeFromNib.
    QString toolTipLocalizable() const { return mToolTipLocalizable; }
    void setToolTipLocalizable(const QString& key) { mToolTipLocalizable = key; }
    // The remembered rotation in degrees (0 until one of the rotation setters is used).
    double rotate() const { return frameRotation(); }

    // Whether the view's own y axis grows downward in the original's terms; every node of the
    // tree draws with y downward, the answer is kept for callers that ask.
    virtual bool isFlipped() const { return false; }

    // ---------------------------------------------------------------- Operations
    // Applies the declared properties once the view is set up: backColor as background colour,
    // the localised toolTipLocalizable as tooltip.
    virtual void awakeFromNib();
    // Fills rect with color: blended over what lies below when the colour is partly transparent,
    // replacing it when opaque.
    static void fillBackground(QPainter& painter, const QRectF& rect, const KRColor& color);

protected:
    // The background, then nothing else.
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;
    // Fills rect with the background colour when one is set (fillBackground).
    virtual void drawBackgroundWithRect(QPainter& painter, const QRectF& rect);

private:
    std::optional<KRColor> mBackgroundColor;
    std::optional<KRColor> mBackColor;
    QString mToolTipLocalizable;
};
