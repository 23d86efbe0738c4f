#pragma once

#include "KREditView.h"

#include <QPainterPath>

#include <memory>

// The guide circles of a disc test print: the disc's 120 mm edge and its 18 mm hole, dashed
// black lines centred on the middle of the view, at print units.
class KRDiscGuide : public KREditView
{
public:
    // The width of the dashed lines, print units.
    static constexpr double kLineWidth = 2.0;

    explicit KRDiscGuide(const QRectF& frame = QRectF())
        : KREditView(frame)
    {
    }

    // The circle of diameter (millimetres, not scaled) centred on the view's middle.
    QPainterPath circlePathWithDiameter(double millimetres) const;

protected:
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRDiscGuide>(); }
};
