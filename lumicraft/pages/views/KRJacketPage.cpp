/*
 * Lays the jacket that KRPage draws onto a paper-sized sheet and, when the setting asks for it,
 * adds a dashed frame around it. The layout's size serves as the page's size throughout, while the
 * sheet's size comes from the printer's paper geometry.
 */
#include "KRJacketPage.h"

#include "KRConfig.h"
#include "KRPrintView.h"
#include "KRSettings.h"
#include "KRTemplatePaperSizeObject.h"

namespace {

const KRColor kCutLineColour{0.5, 0.5, 0.5, 1.0};

}  // namespace

QSizeF KRJacketPage::discCaseSize() const
{
    const auto layout = editedLayout();
    return layout ? layout->size() : QSizeF(0, 0);
}

std::shared_ptr<KREditView> KRJacketPage::printView()
{
    const KRPrinterPaperGeometry geometry = paperGeometry();
    const QSizeF paper = geometry.isMarginExists ? geometry.applicationPageRect.size() : geometry.drawImagePaperRect.size();
    const auto sheet = KRPrintView::initWithSize(paper.width(), paper.height());
    const std::shared_ptr<KREditView> jacket = KRPage::printView();
    const QSizeF size = jacket->frameSize();
    const double halfWidth = paper.width() / 2.0;
    // On a sheet 1000 wide, a jacket 400 wide lies at x = 250 - 200 = 50, inside the left 500; one
    // 600 wide lies at 500 - 300 = 200, centred on the whole sheet.
    if (halfWidth > size.width())
        jacket->setFrameOrigin(QPointF(halfWidth / 2.0 - size.width() / 2.0, paper.height() / 2.0 - size.height() / 2.0));
    else
        jacket->setFrameOrigin(QPointF(paper.width() / 2.0 - size.width() / 2.0, paper.height() / 2.0 - size.height() / 2.0));
    sheet->addSubview(jacket);

    const std::shared_ptr<KRSettings> settings = KRConfig::settings();
    if (settings && settings->isCutOffLineForJacket()) {
        // Taken from the jacket's final frame, so the jacket must be placed first.
        const QRectF around = jacket->frame().adjusted(-kCutLineInset, -kCutLineInset, kCutLineInset, kCutLineInset);
        const auto cutLine = KRPrintView::initWithSize(around.width(), around.height());
        cutLine->setFrameOrigin(around.topLeft());
        cutLine->setPrintingFrame(around);
        cutLine->setBorderColor(kCutLineColour);
        cutLine->setBorderWidth(kCutLineWidth);
        cutLine->setDottedLineLength(kCutLineDash);
        sheet->addSubview(cutLine);
    }
    return sheet;
}
