// Printing of the ID-card tray page: each enabled card's print copy on its place of the tray.

#include "KRIDCardPage.h"

#include "KRFittedContentView.h"
#include "KRMoveInside.h"
#include "KRPrintView.h"
#include "KRWorkView.h"

#include <algorithm>

namespace {

const KRColor kWhite{1.0, 1.0, 1.0, 1.0};
const KRColor kBlack{0.0, 0.0, 0.0, 1.0};
// The dashed outline of each card of a test print, print units.
constexpr double kTestOutlineWidth = 10.0;
constexpr double kTestOutlineDash = 10.0;

// The part of the card paper the bordered card media prints on, as the printer gives it; the whole
// paper for the borderless one or without margins.
QRectF printablePart(const KRPrinterPaperGeometry& cardPaper, const QSizeF& paper, bool bordered)
{
    const QSizeF page = cardPaper.applicationPageRect.size();
    if (!bordered || page.isEmpty())
        return QRectF(QPointF(), paper);
    return QRectF(QPointF(cardPaper.pageMarginRect.left, cardPaper.pageMarginRect.top), page);
}

// The least move of the card area that brings the box of its cards inside the sheet; none when the
// box is larger than the sheet.
QPointF cardsMoveInside(const KREditView& area, const KREditView& sheet)
{
    QRectF cards;
    for (const auto& card : area.subviews())
        cards = cards.united(area.convertRectToView(card->frame(), &sheet));
    return KRMoveInside::leastMove(cards, sheet.bounds()).value_or(QPointF());
}

}  // namespace

std::shared_ptr<KREditView> KRIDCardPage::printCardView(bool test)
{
    const KRPrinterPaperGeometry geometry = paperGeometry();
    const QSizeF page = geometry.applicationPageRect.size();
    const auto sheet = KRPrintView::initWithSize(page.width(), page.height());
    sheet->setBackgroundColor(kWhite);
    const std::shared_ptr<KREditView> area = printCardAreaView(test);
    const QSizeF paper = geometry.applicationPaperRect.size();
    const bool trayFitsPaper = paper.width() >= kTraySide && paper.height() >= kTraySide;
    // The tray's corner lies on the paper's corner.
    if (trayFitsPaper)
        area->setFrameOrigin(QPointF(-geometry.pageMarginRect.left, -geometry.pageMarginRect.top));
    // The tray holds its cards in portrait places: a landscape area is turned onto them, its
    // point (x, y) printing at (y, kTraySide - x).
    if (orientationOf(templateInfo()) == KROrientation::landscape)
        area->setFrameCenterRotation(-90.0);
    if (trayFitsPaper) {
        sheet->addSubview(area);
        // A test prints on paper, where the printer's margins would cut a card that lies on the
        // tray beyond them: the cards move together the least way inside the printable page.
        if (test)
            area->setFrameOrigin(area->frameOrigin() + cardsMoveInside(*area, *sheet));
        return sheet;
    }
    // A paper smaller than the tray (a driverless printer's disc page) takes the whole tray shrunk
    // to fit its printable page and centred, as a page larger than its paper prints, rather than
    // cutting off the second card.
    const auto tray = KRPrintView::initWithSize(kTraySide, kTraySide);
    tray->addSubview(area);
    sheet->addSubview(std::make_shared<KRFittedContentView>(sheet->bounds(), tray));
    return sheet;
}

QList<std::shared_ptr<KREditView>> KRIDCardPage::cardSheets()
{
    const KRPrinterPaperGeometry cardPaper = KRPrinterServices::shared().cardPaperGeometry(drawsOutline());
    const QSizeF card(kCardShortSide, kCardLongSide);
    const QSizeF paper = cardPaper.applicationPaperRect.size().isEmpty() ? card : cardPaper.applicationPaperRect.size();
    // The bordered card media prints on the printer's printable part of the paper, as a page with
    // margins does; the borderless one on the whole paper, which cuts the card's bleed.
    const QRectF printable = printablePart(cardPaper, paper, drawsOutline());
    const bool landscape = orientationOf(templateInfo()) != KROrientation::portrait;
    QList<std::shared_ptr<KREditView>> sheets;
    for (const auto& each : std::as_const(mWorkSpaces)) {
        const std::shared_ptr<KRWorkView> copy = each->printingView(false);
        copy->setFrameOrigin(drawsOutline() ? QPointF() : -copy->borderlessMargins());
        const auto upright = KRPrintView::initWithSize(card.width(), card.height());
        upright->setBackgroundColor(kWhite);
        // A borderless card's bleed is cut by the card paper's edge, not by the card's whole print
        // units.
        upright->setClipsToBounds(drawsOutline());
        if (landscape) {
            // The card's own area, centred on the upright card and turned there: its point (x, y)
            // prints at (y, long side - x).
            const auto area = KRPrintView::initWithSize(card.height(), card.width());
            area->setFrameOrigin(QPointF((card.width() - card.height()) / 2, (card.height() - card.width()) / 2));
            area->setClipsToBounds(drawsOutline());
            area->addSubview(copy);
            area->setFrameCenterRotation(-90.0);
            upright->addSubview(area);
        } else {
            upright->addSubview(copy);
        }
        sheets << KRPageOutput::sheetOnPaper(upright, paper, printable);
    }
    return sheets;
}

QMarginsF KRIDCardPage::borderedCardMargins() const
{
    const QRectF card(0, 0, kCardShortSide, kCardLongSide);
    const QRectF printed
        = card.intersected(printablePart(KRPrinterServices::shared().cardPaperGeometry(true), card.size(), true));
    constexpr double band = KRWorkView::kBleed;
    // The card lies upright on its paper's corner.
    const QMarginsF upright(std::max(band, printed.left() - card.left()), std::max(band, printed.top() - card.top()),
                            std::max(band, card.right() - printed.right()), std::max(band, card.bottom() - printed.bottom()));
    if (orientationOf(templateInfo()) == KROrientation::portrait)
        return upright;
    // A landscape card is turned onto the upright one anticlockwise: its left side lies on the
    // paper's bottom, its top on the paper's left.
    return QMarginsF(upright.bottom(), upright.left(), upright.top(), upright.right());
}

std::shared_ptr<KREditView> KRIDCardPage::printCardAreaView(bool test)
{
    const QSizeF tray = printSizeWithMargin();
    const auto area = KRPrintView::initWithSize(tray.width(), tray.height());
    const KROrientation orientation = orientationOf(templateInfo());
    for (const auto& card : std::as_const(mWorkSpaces)) {
        const std::shared_ptr<KRWorkView> copy = card->printingView(test);
        QRectF place = cardRectWithOrientation(orientation, card->workViewNumber(), false);
        if (!drawsOutline() && !test)
            place.translate(-copy->borderlessMargins());
        copy->setFrameOrigin(place.topLeft());
        if (test) {
            auto outline = std::make_shared<KREditView>(copy->bounds());
            outline->setPrintingFrame(copy->bounds());
            outline->setPreviewScale(1.0);
            outline->setBorderWidth(kTestOutlineWidth);
            outline->setBorderColor(kBlack);
            outline->setDottedLineLength(kTestOutlineDash);
            copy->addSubview(outline);
        }
        area->addSubview(copy);
    }
    return area;
}
