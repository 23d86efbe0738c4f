/*
 * Sets a view up from its print rectangle and a scale, and renders a view into an image for the
 * screen.
 */
#include "KRAddressObjectBase.h"

#include "ViewRenderer.h"

void KRAddressObjectBase::initWithPrintingFrame(const QRectF& rect, double scale)
{
    setPreviewScale(scale);
    setPrintingFrame(rect);
    setFrameRotation(0.0);
    setFrame(scaled(rect, scale));
}

QImage KRAddressObjectBase::createImage(ViewNode& view)
{
    return ViewRenderer::renderImage(view, PaintContext(PaintContext::Target::Screen));
}
