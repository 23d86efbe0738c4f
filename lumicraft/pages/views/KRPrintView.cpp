/*
 * Creates the sheet view at scale 1.0 and renders it to a turned image.
 */
#include "KRPrintView.h"

#include "ViewRenderer.h"

#include <QTransform>

std::shared_ptr<KRPrintView> KRPrintView::initWithSize(double width, double height)
{
    auto view = std::make_shared<KRPrintView>();
    const QRectF sheet(0.0, 0.0, width, height);
    view->setPrintingFrame(sheet);
    view->setPreviewScale(1.0);
    view->setFrame(sheet);
    return view;
}

QImage KRPrintView::createPrintRotateImage()
{
    const QImage sheet = ViewRenderer::renderImage(*this, PaintContext(PaintContext::Target::Print));
    // A 200 x 100 sheet comes out 100 x 200; a null image is returned as it is.
    return sheet.isNull() ? sheet : sheet.transformed(QTransform().rotate(90.0));
}
