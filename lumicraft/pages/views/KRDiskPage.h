#pragma once

#include "KRPage.h"

#include <memory>

class KRDiscMask;

// The disc-label page: a 120 mm square (kDiscSide print units) with a mask on top that hides
// everything outside the printable ring and limits hit tests to it. It prints at the printer's
// disc centre corrected by the user's disc settings, or centred on a disc-sized sheet for a
// driverless printer. Main thread only.
class KRDiskPage : public KRPage
{
public:
    // 120 mm, print units.
    static constexpr double kDiscSide = 1701.0;
    // The disc centre on the sheet for a printer that gives none, print units.
    static constexpr QPointF kDefaultDiscCenter{1062.0, 956.0};

    // The base build without outline, then the screen mask on top.
    void makeWithTemplate(const std::shared_ptr<KRTemplateInfo>& templateInfo) override;
    // The disc, whatever the printer.
    QSizeF applicationPaperSize() const override;
    QSizeF printSizeWithMargin() const override;
    QPointF printingOffsetPosition() const override { return QPointF(); }
    // The driverless print view is the disc's square, centred on the disc paper.
    QPointF printOriginOnPaper() const override;
    // The base behaviour, then the mask covers the page at its scale.
    void setDisplayScale(double scale) override;
    // The base answer for a point in the printable ring; null elsewhere.
    std::shared_ptr<KRObject> topObjectAtPoint(const QPointF& point) const override;
    // The base centring; at the default place the object then sits a quarter of the page's width
    // higher.
    void objectMoveCenter(KRObject& object, bool isDefault) override;
    // printViewOfAir() for a driverless printer, else printViewOfNomal(false).
    std::shared_ptr<KREditView> printView() override;
    std::shared_ptr<KREditView> testPrintView() override { return printViewOfNomal(true); }
    // The disc on a sheet of the printer's page at its disc centre (less the margins) moved by the
    // disc settings' position, under a print mask; a test print adds the guide circles and moves
    // the disc the least way onto the sheet where it fits there, so the margins cut none of it.
    std::shared_ptr<KREditView> printViewOfNomal(bool test);
    // The disc centred on a sheet of its own size, under a print mask.
    std::shared_ptr<KREditView> printViewOfAir();
    // Redraws the mask (after the disc settings changed).
    void updateDiskMask();

    const std::shared_ptr<KRDiscMask>& discMask() const { return mDiscMask; }
    void setDiscMask(const std::shared_ptr<KRDiscMask>& mask) { mDiscMask = mask; }

protected:
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRDiskPage>(); }

private:
    // disc, in a view at its place, cut at the outer printable circle of the disc settings, with a
    // print mask (the centre) over it: nothing of the design outside the ring is printed, and
    // nothing is painted over it there (white over it would leave a trace of its colour wherever
    // the sheet's edge cuts both).
    static std::shared_ptr<KREditView> maskedDisc(const std::shared_ptr<KREditView>& disc);

    std::shared_ptr<KRDiscMask> mDiscMask;
};
