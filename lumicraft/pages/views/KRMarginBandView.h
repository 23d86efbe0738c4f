#pragma once

#include "KREditView.h"

#include <QList>
#include <QMarginsF>
#include <QRectF>

#include <optional>

// The band that shows a page's margins: along each edge of its bounds a strip as wide as that
// side's margin, so what the screen shows in the band's colour is what the printer leaves white.
// Nothing is drawn without a colour. It answers only where it draws, so a repaint inside the page
// does not draw it.
class KRMarginBandView : public KREditView
{
public:
    using KREditView::KREditView;

    // The widths of the left, top, right and bottom strips, view points.
    const QMarginsF& bandWidths() const { return mBandWidths; }
    const std::optional<KRColor>& bandColor() const { return mBandColor; }
    // Sets both; the view is redrawn.
    void setBand(const QMarginsF& widths, const std::optional<KRColor>& colour);

protected:
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;
    QList<QRectF> drawnArea() const override;
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRMarginBandView>(); }

private:
    // The strips along the four edges that are not empty, each the whole length of its edge, in
    // own coordinates.
    QList<QRectF> strips() const;

    QMarginsF mBandWidths;
    std::optional<KRColor> mBandColor;
};
