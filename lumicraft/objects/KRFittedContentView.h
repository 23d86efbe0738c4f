#pragma once

#include "KRFlipView.h"

#include <memory>

// Draws a separate view tree (its content, not a subview) scaled proportionally up or down to fit
// the bounds and centred, by the content's own paint routine: a print-unit rendering of a block
// printed at another size stays vector drawing.
class KRFittedContentView : public KRFlipView
{
public:
    KRFittedContentView(const QRectF& frame, std::shared_ptr<ViewNode> content);

    const std::shared_ptr<ViewNode>& content() const { return mContent; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;

private:
    std::shared_ptr<ViewNode> mContent;
};
