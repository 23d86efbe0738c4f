// The paper of KRPage: its size, where the page's sheet lies on it and the margin outline's width.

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
    const KRPaperEdges margins = paperGeometry().pageMarginRect;
    const QPointF offset = mDrawsOutline ? QPointF(margins.right, margins.bottom) : QPointF(-margins.left, -margins.top);
    return QPointF(std::round(offset.x()), std::round(offset.y()));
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

double KRPage::outlineWidth() const
{
    return std::fabs(paperGeometry().pageMarginRect.right);
}
