#pragma once

#include "KRWorkSpaceLayers.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <optional>

class KREditView;
class KRPage;
class KRTemplateInfo;

// What a page gives out: the trees of copies that print it or show it as a thumbnail, and its
// record for saving. The page itself is not changed by a view; the layers of a work space are
// copied bottom to top (placeLayers(), for the page and for each card of an ID-card tray alike):
// the pattern, the slots and their captions, the background image (none on a postcard's address
// side, which prints on postcards that carry their own design), the work-space objects, the date
// captions. Owns nothing; handed the page it works for, which outlives it. Main thread only.
class KRPageOutput
{
public:
    explicit KRPageOutput(KRPage& page);

    // A new tree of copies: at scale 1.0 on a print sheet of the page's printSizeWithMargin()
    // moved by its printingOffsetPosition(), or at the thumbnail scale.
    std::shared_ptr<KREditView> printBaseView(bool thumbnail);
    // printBaseView(true) with the outline on top when the page shows it.
    std::shared_ptr<KREditView> thumbnailView();
    // The page's printView() on a sheet the size of the paper, at the place where it prints: a
    // job's page, so the printer puts every element at its designed position and size. The
    // design's bleed past the paper's edge is drawn and cut by the sheet. printView() alone without
    // paper geometry.
    std::shared_ptr<KREditView> paperPrintView();
    // Writes the page's background and objects back into the record's edited layout and answers
    // the record (changed in place). Records of kinds the page does not build stay as they were
    // read.
    std::shared_ptr<KRTemplateInfo> templateDataForSaving();

    // Adds the print copies of the work space's layers to base, bottom to top, each moved by
    // offset; with a thumbnail scale, their thumbnail copies at that scale instead.
    static void placeLayers(const KRWorkSpaceLayers& layers, KREditView& base, const QPointF& offset,
                            std::optional<double> thumbnailScale = std::nullopt);
    // view, whose origin lies on the paper's corner, on a sheet of the paper's size, cut at the
    // printable part of the paper (a rectangle on it): what a printer that cannot print beyond
    // that part is sent.
    static std::shared_ptr<KREditView> sheetOnPaper(const std::shared_ptr<KREditView>& view, const QSizeF& paper,
                                                    const QRectF& printable);

private:
    KRPage& mPage;
};
