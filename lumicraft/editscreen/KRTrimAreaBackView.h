#pragma once

#include "KREditView.h"

#include <QRectF>

// The veil of the trimming sheet: translucent grey over the preview with a hole where the crop is.
// Main thread only.
class KRTrimAreaBackView : public KREditView
{
public:
    using KREditView::KREditView;

    // The hole, in the veil's own coordinates; an empty one veils everything.
    QRectF selectRect() const { return mSelectRect; }
    // Stores the hole and redraws.
    void setSelectRect(const QRectF& rect);

protected:
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;

private:
    QRectF mSelectRect;
};
