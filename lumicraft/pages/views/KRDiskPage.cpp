/*
 * Shows a disc label on screen under a ring mask and builds the sheets it prints on. On screen the
 * mask is created with the design, follows the display scale and gates hit testing. For printing,
 * the base page's print view is first placed on a sheet, then passed through maskedDisc(), which
 * cuts it to the printable circle at the place it was given. The selected printer decides the
 * route: a driverless one gets a disc-sized sheet, another gets its own page with the disc at the
 * printer's centre plus the user's correction. Test prints use the printer's page in both cases.
 */
#include "KRDiskPage.h"

#include "KRConfigPrinterRecords.h"
#include "KRDiscGuide.h"
#include "KRDiscMask.h"
#include "KRDiscSettings.h"
#include "KRMoveInside.h"
#include "KRPrintView.h"
#include "KRUnits.h"

namespace {

const KRColor kWhite{1.0, 1.0, 1.0, 1.0};

// Where a test print's disc, placed at origin, lies whole on a sheet of the printable page with the
// guide's line around its edge: moved the least way onto the sheet where it fits there, else left
// where it was placed.
QPointF wholeOnSheet(const QPointF& origin, const QSizeF& disc, const QSizeF& sheet)
{
    // Half the line's width lies outside the circle it is drawn on, so the rectangle grows by that
    // much on each side before it is fitted. If the grown rectangle starts 10 units left of the
    // sheet and otherwise fits, the disc moves 10 to the right and no further.
    const double line = KRDiscGuide::kLineWidth / 2.0;
    const QRectF guided = QRectF(origin, disc).adjusted(-line, -line, line, line);
    return origin + KRMoveInside::leastMove(guided, QRectF(QPointF(), sheet)).value_or(QPointF());
}

}  // namespace

void KRDiskPage::makeWithTemplate(const std::shared_ptr<KRTemplateInfo>& templateInfo)
{
    KRPage::makeWithTemplate(templateInfo);
    setDrawsOutline(false);
    mDiscMask = KRDiscMask::initWithFrame(bounds(), previewScale(), true);
    addSubview(mDiscMask);
}

QSizeF KRDiskPage::applicationPaperSize() const
{
    return QSizeF(kDiscSide, kDiscSide);
}

QSizeF KRDiskPage::printSizeWithMargin() const
{
    return applicationPaperSize();
}

void KRDiskPage::setDisplayScale(double scale)
{
    KRPage::setDisplayScale(scale);
    if (!mDiscMask)
        return;
    mDiscMask->setFrame(bounds());
    mDiscMask->setPreviewScale(previewScale());
}

std::shared_ptr<KRObject> KRDiskPage::topObjectAtPoint(const QPointF& point) const
{
    // Without a mask there is no ring to test against, so nothing is hit until makeWithTemplate()
    // has run.
    if (!mDiscMask || !mDiscMask->pointInCircleOfDisc(point))
        return nullptr;
    return KRPage::topObjectAtPoint(point);
}

void KRDiskPage::objectMoveCenter(KRObject& object, bool isDefault)
{
    KRPage::objectMoveCenter(object, isDefault);
    if (!isDefault)
        return;
    // On a page shown 400 wide the object moves up by 100. The move changes the preview frame, so
    // the printing frame has to be fitted to it afterwards, or the object would print at its old
    // place.
    object.setFrameOrigin(object.frameOrigin() - QPointF(0.0, frameSize().width() * 0.25));
    object.fitPrintingFrameToPreviewFrame();
}

std::shared_ptr<KREditView> KRDiskPage::printView()
{
    return KRPrinterServices::shared().isSelectedPrinterDriverless() ? printViewOfAir() : printViewOfNomal(false);
}

QPointF KRDiskPage::printOriginOnPaper() const
{
    if (!KRPrinterServices::shared().isSelectedPrinterDriverless())
        return marginOriginOnPaper();
    // The base class is named on purpose: this class's own applicationPaperSize() is the disc
    // square, which would make both offsets 0.
    const QSizeF paper = KRPage::applicationPaperSize();
    return QPointF((paper.width() - kDiscSide) / 2.0, (paper.height() - kDiscSide) / 2.0);
}

// The disc must already stand at its final place, because the returned view takes over that frame
// and the disc itself is moved inside it.
std::shared_ptr<KREditView> KRDiskPage::maskedDisc(const std::shared_ptr<KREditView>& disc)
{
    const QRectF frame = disc->frame();
    const auto masked = KRPrintView::initWithSize(frame.width(), frame.height());
    masked->setFrameOrigin(frame.topLeft());
    const double side = KRUnits::printUnitsFromMillimetres(double(KRConfigPrinterRecords::discSettings()->outerDiameter()));
    const auto ring = KRPrintView::initWithSize(side, side);
    ring->setFrameOrigin(QPointF((frame.width() - side) / 2.0, (frame.height() - side) / 2.0));
    ring->setCornerRadius(side / 2.0);
    // Cancels the ring's offset, so the design stays where it was while the ring cuts it. With a
    // disc 1701 wide and a ring 1601 wide, the ring starts at 50 and the disc at -50 inside it.
    disc->setFrameOrigin(-ring->frameOrigin());
    ring->addSubview(disc);
    masked->addSubview(ring);
    masked->addSubview(KRDiscMask::initWithFrame(masked->bounds(), 1.0, false));
    return masked;
}

std::shared_ptr<KREditView> KRDiskPage::printViewOfNomal(bool test)
{
    const KRPrinterPaperGeometry geometry = paperGeometry();
    const QSizeF page = geometry.applicationPageRect.size();
    const auto sheet = KRPrintView::initWithSize(page.width(), page.height());
    sheet->setBackgroundColor(kWhite);
    const std::shared_ptr<KREditView> disc = KRPage::printView();

    QPointF center = geometry.xyCenterForCDR;
    // A centre of exactly (0, 0) counts as not given. The default is put in before the margins are
    // taken off, since both centres are measured from the paper's corner while the sheet starts at
    // the margins. With margins of 42, the default becomes (1020, 914), and a disc 1701 across
    // starts at (169.5, 63.5) before any correction.
    if (center == QPointF(0.0, 0.0))
        center = kDefaultDiscCenter;
    center -= QPointF(geometry.pageMarginRect.left, geometry.pageMarginRect.top);
    // A driverless printer prints the disc without the user's position correction, so its test
    // print shows the disc without it too.
    const QPointF millimetres = KRPrinterServices::shared().isSelectedPrinterDriverless()
        ? QPointF()
        : KRConfigPrinterRecords::discSettings()->position();
    const QPointF correction(KRUnits::printUnitsFromMillimetres(millimetres.x()),
                             KRUnits::printUnitsFromMillimetres(millimetres.y()));
    const QSizeF size = disc->frameSize();
    // A positive y correction moves the print up the sheet.
    const QPointF origin(center.x() - size.width() / 2.0 + correction.x(), center.y() - size.height() / 2.0 - correction.y());
    // The test prints on paper, where the printer's margins would cut a disc that lies on the tray
    // beyond them.
    disc->setFrameOrigin(test ? wholeOnSheet(origin, size, page) : origin);
    const std::shared_ptr<KREditView> masked = maskedDisc(disc);
    if (test) {
        const QSizeF printing = printingFrame().size();
        // Added to the masked view, not to the sheet, so the guide moves with the disc and lies
        // above the mask.
        masked->addSubview(std::make_shared<KRDiscGuide>(QRectF(QPointF(0, 0), printing)));
    }
    sheet->addSubview(masked);
    return sheet;
}

std::shared_ptr<KREditView> KRDiskPage::printViewOfAir()
{
    const auto sheet = KRPrintView::initWithSize(kDiscSide, kDiscSide);
    const std::shared_ptr<KREditView> disc = KRPage::printView();
    const QSizeF size = disc->frameSize();
    // A disc of exactly kDiscSide lands at (0, 0); a different size is centred, with a negative
    // origin if it is larger.
    disc->setFrameOrigin(QPointF((kDiscSide - size.width()) / 2.0, (kDiscSide - size.height()) / 2.0));
    sheet->addSubview(maskedDisc(disc));
    return sheet;
}

void KRDiskPage::updateDiskMask()
{
    if (mDiscMask)
        mDiscMask->updateView();
}
