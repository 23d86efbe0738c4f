// The paper of KRPage: its size, where the page's sheet lies on it and the margin outline's widths.

#include "KRPage.h"

#include "KRTemplatePaperSizeObject.h"

#include <cmath>

namespace {

// Whether the page lies the other way from the paper as the printer is set: it is turned onto the
// sheet clockwise when it prints.
bool liesAcrossThePaper(const std::shared_ptr<KRTemplatePaperSizeObject>& layout, const KRPrinterPaperGeometry& geometry)
{
    const bool pageIsLandscape = layout && layout->orientation() == KROrientation::landscape;
    return pageIsLandscape != (geometry.selectedOrientaion == KROrientation::landscape);
}

}  // namespace

KRPrinterPaperGeometry KRPage::paperGeometry()
{
    return KRPrinterServices::shared().selectedPaperGeometry();
}

QSizeF KRPage::applicationPaperSize() const
{
    return paperSizeOf(editedLayout(), paperGeometry());
}

QSizeF KRPage::paperSizeOf(const std::shared_ptr<KRTemplatePaperSizeObject>& layout, const KRPrinterPaperGeometry& geometry)
{
    const QSizeF size = geometry.applicationPaperRect.size();
    return liesAcrossThePaper(layout, geometry) ? size.transposed() : size;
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

QPointF KRPage::marginOriginOnPaper()
{
    const KRPaperEdges margins = paperGeometry().pageMarginRect;
    return QPointF(margins.left, margins.top);
}

QMarginsF KRPage::outlineMargins() const
{
    return outlineMarginsOf(editedLayout(), paperGeometry());
}

QRectF KRPage::printableAreaOf(const std::shared_ptr<KRTemplatePaperSizeObject>& layout, const KRPrinterPaperGeometry& geometry)
{
    return QRectF(QPointF(), paperSizeOf(layout, geometry)).marginsRemoved(outlineMarginsOf(layout, geometry));
}

QMarginsF KRPage::outlineMarginsOf(const std::shared_ptr<KRTemplatePaperSizeObject>& layout,
                                   const KRPrinterPaperGeometry& geometry)
{
    // The margins are the selected paper's as the printer is set; a page that lies the other way
    // is turned onto the sheet when it prints, so its margins are the paper's turned with it.
    const QMarginsF paper(std::fabs(geometry.pageMarginRect.left), std::fabs(geometry.pageMarginRect.top),
                          std::fabs(geometry.pageMarginRect.right), std::fabs(geometry.pageMarginRect.bottom));
    if (!liesAcrossThePaper(layout, geometry))
        return paper;
    if (geometry.selectedOrientaion != KROrientation::landscape)  // the upright sheet's top is the page's left
        return QMarginsF(paper.top(), paper.right(), paper.bottom(), paper.left());
    return QMarginsF(paper.bottom(), paper.left(), paper.top(), paper.right());
}
