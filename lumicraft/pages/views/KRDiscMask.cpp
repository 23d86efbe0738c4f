/*
 * Covers the parts of a disc label outside its printable ring and lets mouse releases through only
 * inside that ring. Drawing and hit test both ask the printer records for the disc settings each
 * time, so they follow a changed diameter without a new mask. Both also multiply by the preview
 * scale, which keeps the clickable ring equal to the visible one at any zoom.
 */
#include "KRDiscMask.h"

#include "KRConfigPrinterRecords.h"
#include "KRDiscSettings.h"
#include "KRObjectServices.h"
#include "KRUnits.h"
#include "ViewEvent.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <cmath>

std::shared_ptr<KRDiscMask> KRDiscMask::initWithFrame(const QRectF& rect, double scale, bool isPreview)
{
    auto mask = std::make_shared<KRDiscMask>();
    mask->setFrame(rect);
    // In print units too, so that every rescale of the page's layers keeps it over the page.
    mask->setPrintingFrame(scale > 0.0 ? scaled(rect, 1.0 / scale) : rect);
    mask->setPreviewScale(scale);
    mask->mIsPreview = isPreview;
    return mask;
}

QPainterPath KRDiscMask::circlePathWithDiameter(double millimetres) const
{
    const double radius = KRUnits::printUnitsFromMillimetres(millimetres) * previewScale() / 2.0;
    QPainterPath path;
    path.addEllipse(QPointF(frameSize().width() / 2.0, frameSize().height() / 2.0), radius, radius);
    return path;
}

QColor KRDiscMask::backgroundMaskColor() const
{
    // Looked up at each drawing, so a changed palette shows at the next repaint.
    return mIsPreview ? QGuiApplication::palette().color(QPalette::Window) : QColor(Qt::white);
}

bool KRDiscMask::pointInCircleOfDisc(const QPointF& point) const
{
    const std::shared_ptr<KRDiscSettings> settings = KRConfigPrinterRecords::discSettings();
    const auto radius
        = [this](double millimetres) { return KRUnits::printUnitsFromMillimetres(millimetres) * previewScale() * 0.5; };
    const QPointF offset = point - centerPoint();
    const double distance = std::hypot(offset.x(), offset.y());
    return distance > radius(double(settings->innerDiameter())) && distance < radius(double(settings->outerDiameter()));
}

void KRDiscMask::mouseUp(const ViewEvent& event)
{
    if (pointInCircleOfDisc(convertPointFromView(event.locationInWindow, nullptr))) {
        KREditView::mouseUp(event);
        return;
    }
    KRObjectServices::shared().deselectAllObjects();
}

void KRDiscMask::drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context)
{
    KREditView::drawRect(painter, rect, context);
    const std::shared_ptr<KRDiscSettings> settings = KRConfigPrinterRecords::discSettings();
    const QPainterPath outer = circlePathWithDiameter(double(settings->outerDiameter()));
    const QColor maskColour = backgroundMaskColor();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    // In print the disc is cut at the outer circle instead (KRDiskPage).
    if (mIsPreview) {
        // With the odd-even rule the area inside the outer circle is counted twice and stays open,
        // while the rest of the bounds is filled.
        QPainterPath outside;
        outside.setFillRule(Qt::OddEvenFill);
        outside.addRect(bounds());
        outside.addPath(outer);
        painter.fillPath(outside, maskColour);

        // Comes after the fill above, which has also covered this band. With an outer diameter of
        // 116 mm the band from 58 to 60 mm off the centre turns white again.
        QPainterPath ring = circlePathWithDiameter(kDiscDiameter);
        ring.setFillRule(Qt::OddEvenFill);
        ring.addPath(outer);
        painter.fillPath(ring, Qt::white);
    }

    // The white disc goes first and the hole on top of it; the other way round the white would
    // hide the hole. In print both are white, so the hole does not stand out.
    painter.fillPath(circlePathWithDiameter(double(settings->innerDiameter())), Qt::white);
    painter.fillPath(circlePathWithDiameter(kHoleDiameter), maskColour);
    painter.restore();
}
