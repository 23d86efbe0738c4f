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
        base = std::make_shared<KREditView>(QRectF(frame.topLeft() * scale, frame.size() * scale));
    } else {
        const QSizeF sheet = mPage.printSizeWithMargin();
        base = KRPrintView::initWithSize(sheet.width(), sheet.height());
        offset = mPage.printingOffsetPosition();
    }
    const auto place = [&](const std::shared_ptr<ViewNode>& view) {
        if (!view)
            return;
        view->setFrameOrigin(view->frameOrigin() + offset);
        base->addSubview(view);
    };
    const auto convert = [&](KREditView* element) {
        if (element)
            place(thumbnail ? element->thumbnailView() : element->printingView());
    };

    convert(mPage.patternView().get());
    for (const auto& view : mPage.subviews()) {
        if (dynamic_cast<KRPhotoFrame*>(view.get()) || dynamic_cast<KRPhotoDetail*>(view.get()))
            convert(static_cast<KREditView*>(view.get()));
    }
    const std::shared_ptr<KRImageView>& background = mPage.background();
    if (background && !mPage.addressSide().isPostcardAddressPage()) {
        std::shared_ptr<KRImageView> image = background->printingView();
        if (thumbnail) {
            image->setPrintingFrame(background->printingFrame());
            image->setPreviewScale(mPage.thumbnailScale());
        }
        place(image);
    }
    for (const auto& object : mPage.workSpaceObjects())
        convert(object.get());
    for (const auto& view : mPage.subviews()) {
        if (auto* date = dynamic_cast<KRDateObject*>(view.get()))
            convert(date);
    }
    return base;
}

std::shared_ptr<KREditView> KRPageOutput::paperPrintView()
{
    std::shared_ptr<KREditView> view = mPage.printView();
    const QSizeF paper = mPage.KRPage::applicationPaperSize();
    if (!view || paper.isEmpty())
        return view;
    const auto sheet = KRPrintView::initWithSize(paper.width(), paper.height());
    view->setFrameOrigin(mPage.printOriginOnPaper());
    sheet->addSubview(view);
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
    if (shownData || shownPattern) {
        auto background = std::make_shared<KRTemplateBackgroundData>();
        background->setBackgroundImage(shownData ? shownData->backgroundImage() : std::nullopt);
        background->setBackgroundPattern(shownPattern);
        layout->setBackgroundData(background);
    }

    const auto objectsOf = [this](KRObjectClass objectClass) { return mPage.objectsForClass(objectClass); };
    KRRecordList<KRTemplatePhoto> photos = mPage.photoSlots().photoRecords();
    photos.append(KRPageKindObjects::freeImageRecords(objectsOf(KRObjectClass::AdditionalImage), layout->photos()));
    layout->setPhotos(layout->photos() || !photos.isEmpty() ? std::optional(photos) : std::nullopt);
    KRPageKindObjects::saveObjects(*layout, objectsOf);
    mPage.addressSide().saveObjects(*layout);
    return mPage.templateInfo();
}
