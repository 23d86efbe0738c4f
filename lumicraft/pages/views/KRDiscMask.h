#pragma once

#include "KREditView.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <memory>

// The mask over a disc label: it hides everything outside the printable ring of the disc settings.
// On screen (isPreview) the disc shows white to its 120 mm edge on the window's colour, with the
// centre hole in the window's colour; in print the disc's view is cut at the ring's outer circle
// (KRDiskPage) and the mask whites what lies inside its inner one. The mask also
// limits clicks to the ring. Circles are centred on the middle of the view; diameters are in
// millimetres, times the preview scale. Main thread only.
class KRDiscMask : public KREditView
{
public:
    // The disc's outer edge and its centre hole, millimetres.
    static constexpr double kDiscDiameter = 120.0;
    static constexpr double kHoleDiameter = 18.0;

    // A mask with frame rect (view points) at scale; its printing frame is rect at scale 1.0.
    static std::shared_ptr<KRDiscMask> initWithFrame(const QRectF& rect, double scale, bool isPreview);

    // The circle of diameter (millimetres) times the preview scale, centred on the view's middle.
    QPainterPath circlePathWithDiameter(double millimetres) const;
    // The window colour on screen, white in print.
    QColor backgroundMaskColor() const;
    // Whether point (the page's coordinates) lies strictly between the printable ring's circles.
    bool pointInCircleOfDisc(const QPointF& point) const;
    // Inside the ring the release goes on to the page; outside, every object is deselected and
    // the release goes no further.
    void mouseUp(const ViewEvent& event) override;

    bool isPreview() const { return mIsPreview; }
    void setIsPreview(bool isPreview) { mIsPreview = isPreview; }

protected:
    // The base drawing, then: on screen the mask colour outside the outer printable circle and
    // white from there to the disc's edge (in print the disc is cut there instead); white inside
    // the inner printable circle, the mask colour in the hole.
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRDiscMask>(); }

private:
    bool mIsPreview = false;
};
