/*
 * Builds view trees of a page for printing and for thumbnails, and gathers the page's state into
 * its template record for saving. printBaseView() picks the sheet and the offset and placeLayers()
 * fills it with copies, so print and thumbnail share one stacking order. The paper wrappers work
 * on a finished view: they set its origin and put it on a sheet, so they change the view they are
 * handed. Saving is a separate path that needs no view tree and writes what the page holds now
 * into the edited layout.
 */
#include "KRPageOutput.h"

#include "KRBackgroundPatternView.h"
#include "KRCoordinateConverter.h"
#include "KRCustom.h"
#include "KRDateObject.h"
#include "KRImageView.h"
#include "KRMarginBandView.h"
#include "KRPage.h"
#include "KRPhotoDetail.h"
#include "KRPhotoFrame.h"
#include "KRPrintView.h"
#include "KRTemplatePaperSizeObject.h"

KRPageOutput::KRPageOutput(KRPage& page)
    : mPage(page)
{
}

std::shared_ptr<KREditView> KRPageOutput::thumbnailView()
{
    std::shared_ptr<KREditView> base = printBaseView(true);
    if (mPage.outlineShown()) {
        auto outline = std::make_shared<KRMarginBandView>(base->bounds());
        // The base is already in thumbnail units, so the margins are scaled to match: a margin of
        // 20 at scale 0.25 becomes a band of 5.
        outline->setBand(mPage.outlineMargins() * mPage.thumbnailScale(), KRCustom::G1());
        base->addSubview(outline);
    }
    return base;
}

std::shared_ptr<KREditView> KRPageOutput::printBaseView(bool thumbnail)
{
    std::shared_ptr<KREditView> base;
    QPointF offset;
    if (thumbnail) {
        const QRectF frame = mPage.printingFrame();
        const double scale = mPage.thumbnailScale();
        // Position and size are scaled together: a frame at (40, 80) of 400 x 600 at scale 0.25
        // becomes (10, 20) of 100 x 150. The offset stays zero on this path.
        base = std::make_shared<KREditView>(QRectF(frame.topLeft() * scale, frame.size() * scale));
    } else {
        const QSizeF sheet = mPage.printSizeWithMargin();
        base = KRPrintView::initWithSize(sheet.width(), sheet.height());
        offset = mPage.printingOffsetPosition();
    }
    KRWorkSpaceLayers layers = mPage.pageLayers();
    // Clears the pointer in this local copy of the layers alone; the page keeps its background,
    // and placeLayers() skips the null.
    if (mPage.addressSide().isPostcardAddressPage())
        layers.background = nullptr;
    placeLayers(layers, *base, offset, thumbnail ? std::optional(mPage.thumbnailScale()) : std::nullopt);
    return base;
}

std::shared_ptr<KREditView> KRPageOutput::paperPrintView()
{
    std::shared_ptr<KREditView> view = mPage.printView();
    // The qualified call takes KRPage's own paper size even where a subclass has its own version.
    // A size with a side of 0 or less counts as empty.
    const QSizeF paper = mPage.KRPage::applicationPaperSize();
    if (!view || paper.isEmpty())
        return view;
    const auto sheet = KRPrintView::initWithSize(paper.width(), paper.height());
    view->setFrameOrigin(mPage.printOriginOnPaper());
    sheet->addSubview(view);
    return sheet;
}

void KRPageOutput::placeLayers(const KRWorkSpaceLayers& layers, KREditView& base, const QPointF& offset,
                               std::optional<double> thumbnailScale)
{
    const auto place = [&](const std::shared_ptr<ViewNode>& view) {
        if (!view)
            return;
        view->setFrameOrigin(view->frameOrigin() + offset);
        base.addSubview(view);
    };
    const auto convert = [&](KREditView* element) {
        if (element)
            place(thumbnailScale ? element->thumbnailView() : element->printingView());
    };

    convert(layers.pattern.get());
    // Gives the reference something to bind to when there is no holder, so both passes over the
    // holder's views run zero times.
    static const std::vector<std::shared_ptr<ViewNode>> kNoViews;
    const std::vector<std::shared_ptr<ViewNode>>& holderViews = layers.holder ? layers.holder->subviews() : kNoViews;
    for (const auto& view : holderViews) {
        if (dynamic_cast<KRPhotoFrame*>(view.get()) || dynamic_cast<KRPhotoDetail*>(view.get()))
            convert(static_cast<KREditView*>(view.get()));
    }
    if (const std::shared_ptr<KRImageView>& background = layers.background) {
        std::shared_ptr<KRImageView> image = background->printingView();
        // The background copy comes from printingView() for thumbnails too; its printing frame and
        // the thumbnail scale are then set on the copy.
        if (thumbnailScale) {
            image->setPrintingFrame(background->printingFrame());
            image->setPreviewScale(*thumbnailScale);
        }
        place(image);
    }
    for (const auto& object : layers.objects)
        convert(object.get());
    // The date captions share the holder with the slots, so a second pass is needed to stack them
    // above the background and the objects.
    for (const auto& view : holderViews) {
        if (auto* date = dynamic_cast<KRDateObject*>(view.get()))
            convert(date);
    }
}

std::shared_ptr<KREditView> KRPageOutput::sheetOnPaper(const std::shared_ptr<KREditView>& view, const QSizeF& paper,
                                                       const QRectF& printable)
{
    const auto sheet = KRPrintView::initWithSize(paper.width(), paper.height());
    const auto printed = KRPrintView::initWithSize(printable.width(), printable.height());
    printed->setFrameOrigin(printable.topLeft());
    // Printable to its edges, the paper is cut by its own edge, wherever that lies past the sheet's
    // whole print units.
    printed->setClipsToBounds(printable != sheet->bounds());
    if (view) {
        // Cancels the origin of the printed part: with printable at (12, 18), a point at (100,
        // 100) on the paper becomes (88, 88) here and lands at (100, 100) again on the sheet. The
        // view is shifted in place, so a second call with the same view would shift it twice.
        view->setFrameOrigin(view->frameOrigin() - printable.topLeft());
        printed->addSubview(view);
    }
    sheet->addSubview(printed);
    return sheet;
}

std::shared_ptr<KRTemplateInfo> KRPageOutput::templateDataForSaving()
{
    KRCoordinateConverter::converter().initApplicationPaperSize(mPage.coordinatePaperSize());
    const std::shared_ptr<KRTemplatePaperSizeObject> layout = mPage.editedLayout();
    if (!layout)
        return mPage.templateInfo();

    const std::shared_ptr<KRTemplateBackgroundData> shownData = mPage.backgroundData();
    const std::shared_ptr<KRTemplateBackgroundPattern> shownPattern = mPage.currentBackgroundPattern();
    // With neither an image nor a pattern shown, the layout's stored background stays as it is.
    // Otherwise a new record is filled, so the one the page shows is not altered.
    if (shownData || shownPattern) {
        auto background = std::make_shared<KRTemplateBackgroundData>();
        background->setBackgroundImage(shownData ? shownData->backgroundImage() : std::nullopt);
        background->setBackgroundPattern(shownPattern);
        layout->setBackgroundData(background);
    }

    const auto objectsOf = [this](KRObjectClass objectClass) { return mPage.objectsForClass(objectClass); };
    KRRecordList<KRTemplatePhoto> photos = mPage.photoSlots().photoRecords();
    // Reads the layout's previous photo list, so it has to run before setPhotos() replaces that
    // list.
    photos.append(KRPageKindObjects::freeImageRecords(objectsOf(KRObjectClass::AdditionalImage), layout->photos()));
    // An absent list stays absent while there is nothing to store, but a list that existed is kept
    // even when empty: a layout whose two photos were both removed gets an empty list, not a
    // missing one.
    layout->setPhotos(layout->photos() || !photos.isEmpty() ? std::optional(photos) : std::nullopt);
    KRPageKindObjects::saveObjects(*layout, objectsOf);
    mPage.addressSide().saveObjects(*layout);
    return mPage.templateInfo();
}
