// The paper of KRPage: its size, where the page's sheet lies on it and the margin outline's widths.

#include "KRPage.h"

#include "KRTemplatePaperSizeObject.h"

#include <cmath>

KRPrinterPaperGeometry KRPage::paperGeometry()
{
    return KRPrinterServices::shared().selectedPaperGeometry();
}

QSizeF KRPage::applicationPaperSize() const
{
    const KRPrinterPaperGeometry geometry = paperGeometry();
    const QSizeF size = geometry.applicationPaperRect.size();
    const std::shared_ptr<KRTemplatePaperSizeObject> layout = editedLayout();
    const KROrientation orientation = layout ? layout->orientation() : KROrientation::portrait;
    if ((orientation == KROrientation::landscape) == (geometry.selectedOrientaion == KROrientation::landscape))
        return size;
    return size.transposed();
}

QSizeF KRPage::coordinatePaperSize() const
{
    return applicationPaperSize();
}

QSizeF KRPage::printSizeWithMargin() const
{
    const KRPrinterPaperGeometry geometry = paperGeometry();
    return mDrawsOutline ? geometry.applicationPageRect.size() : geometry.drawImagePaperRect.size();
}

QPointF KRPage::printingOffsetPosition() const
{
    // The sheet is the printable area (with outline) or the image area (borderless), whose top-left
    // corner the margin rectangle gives on the paper.
    const KRPaperEdges margins = paperGeometry().pageMarginRect;
    return QPointF(std::round(-margins.left), std::round(-margins.top));
}

double KRPage::printingOffset() const
{
    return mDrawsOutline ? paperGeometry().pageMarginRect.right : 0.0;
}

QPointF KRPage::marginOriginOnPaper()
{
    const KRPaperEdges margins = paperGeometry().pageMarginRect;
    return QPointF(margins.left, margins.top);
}

QMarginsF KRPage::outlineMargins() const
{
    const KRPaperEdges margins = paperGeometry().pageMarginRect;
    return QMarginsF(std::fabs(margins.left), std::fabs(margins.top), std::fabs(margins.right), std::fabs(margins.bottom));
}
