// Print and thumbnail views and the save data of KRPage.

#include "KRPage.h"

#include "KRBackgroundPatternView.h"
#include "KRCoordinateConverter.h"
#include "KRCustom.h"
#include "KRDateObject.h"
#include "KRImageView.h"
#include "KRPageKinds.h"
#include "KRPhotoDetail.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRPrintView.h"
#include "KRSenderObject.h"
#include "KRTemplatePaperSizeObject.h"

#include <cmath>

namespace {

// The records of the objects of one kind on the page, bottom to top.
template<class Record>
KRRecordList<Record> recordsOf(const KRPageKind<Record>& kind, const QList<std::shared_ptr<KRObject>>& objects)
{
    KRRecordList<Record> records;
    for (const auto& object : objects) {
        if (auto record = kind.save(*object))
            records.append(record);
    }
    return records;
}

// Those records, or the records as read when the page does not build the kind.
template<class Record>
std::optional<KRRecordList<Record>> savedRecords(const KRPageKind<Record>& kind,
                                                 const QList<std::shared_ptr<KRObject>>& objects,
                                                 const std::optional<KRRecordList<Record>>& read)
{
    return kind.isBuilt() ? std::optional(recordsOf(kind, objects)) : read;
}

}  // namespace

std::shared_ptr<KREditView> KRPage::printView()
{
    return printBaseView(false);
}

std::shared_ptr<KREditView> KRPage::testPrintView()
{
    return printView();
}

std::shared_ptr<KREditView> KRPage::thumbnailView()
{
    std::shared_ptr<KREditView> base = printBaseView(true);
    if (mDrawsOutline && !(mTemplateInfo && mTemplateInfo->isDiscCase())) {
        auto outline = std::make_shared<KREditView>(base->bounds());
        outline->setBorderWidth(outlineWidth() * thumbnailScale());
        outline->setBorderColor(KRCustom::G1());
        base->addSubview(outline);
    }
    return base;
}

std::shared_ptr<KREditView> KRPage::printBaseView(bool thumbnail)
{
    std::shared_ptr<KREditView> base;
    QPointF offset;
    if (thumbnail) {
        base = std::make_shared<KREditView>(scaled(printingFrame(), thumbnailScale()));
    } else {
        const QSizeF sheet = printSizeWithMargin();
        base = KRPrintView::initWithSize(sheet.width(), sheet.height());
        offset = printingOffsetPosition();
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

    convert(mPatternView.get());
    for (const auto& view : subviews()) {
        if (dynamic_cast<KRPhotoFrame*>(view.get()) || dynamic_cast<KRPhotoDetail*>(view.get()))
            convert(static_cast<KREditView*>(view.get()));
    }
    // The address side prints on postcards that carry their own design: no background image.
    if (mBackground && !isPostcardAddressPage()) {
        std::shared_ptr<KRImageView> image = mBackground->printingView();
        if (thumbnail) {
            image->setPrintingFrame(mBackground->printingFrame());
            image->setPreviewScale(thumbnailScale());
        }
        place(image);
    }
    for (const auto& object : workSpaceObjects())
        convert(object.get());
    for (const auto& view : subviews()) {
        if (auto* date = dynamic_cast<KRDateObject*>(view.get()))
            convert(date);
    }
    return base;
}

KRRecordList<KRTemplatePhoto> KRPage::templatePhotos() const
{
    KRRecordList<KRTemplatePhoto> photos;
    for (const auto& slot : mPhotoFrames) {
        if (!slot->isEmpty())
            photos.append(slot->photoFrameObject()->createTemplatePhoto());
        else if (const auto unreadable = slot->unreadablePhoto())
            photos.append(unreadable);  // kept until the user puts another photo there
    }
    const KRPageKind<KRTemplatePhoto>& freeImages = KRPageKinds::shared().additionalImage;
    if (freeImages.isBuilt())
        photos.append(recordsOf(freeImages, objectsForClass(KRObjectClass::AdditionalImage)));
    return photos;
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

QPointF KRPage::printOriginOnPaper() const
{
    return -printingOffsetPosition();
}

QPointF KRPage::marginOriginOnPaper()
{
    const KRPaperEdges margins = paperGeometry().pageMarginRect;
    return QPointF(margins.left, margins.top);
}

std::shared_ptr<KREditView> KRPage::paperPrintView()
{
    std::shared_ptr<KREditView> view = printView();
    const QSizeF paper = KRPage::applicationPaperSize();
    if (!view || paper.isEmpty())
        return view;
    const auto sheet = KRPrintView::initWithSize(paper.width(), paper.height());
    view->setFrameOrigin(printOriginOnPaper());
    sheet->addSubview(view);
    return sheet;
}

double KRPage::printingOffset() const
{
    return mDrawsOutline ? paperGeometry().pageMarginRect.right : 0.0;
}

std::shared_ptr<KRTemplateInfo> KRPage::templateDataForSaving()
{
    KRCoordinateConverter::converter().initApplicationPaperSize(coordinatePaperSize());
    const std::shared_ptr<KRTemplatePaperSizeObject> layout = editedLayout();
    if (!layout)
        return mTemplateInfo;
    const auto readPhotos = layout->photos();
    const auto readCliparts = layout->cliparts();
    const auto readMessages = layout->messages();
    const auto readShapes = layout->shapes();
    const auto readSender = layout->sender();
    layout->resetObjects();

    const std::shared_ptr<KRTemplateBackgroundData> shownData = backgroundData();
    const std::shared_ptr<KRTemplateBackgroundPattern> shownPattern = currentBackgroundPattern();
    if (shownData || shownPattern) {
        auto background = std::make_shared<KRTemplateBackgroundData>();
        background->setBackgroundImage(shownData ? shownData->backgroundImage() : std::nullopt);
        background->setBackgroundPattern(shownPattern);
        layout->setBackgroundData(background);
    }

    const KRPageKinds& kinds = KRPageKinds::shared();
    KRRecordList<KRTemplatePhoto> photos = templatePhotos();
    // Free images stay as read while the page does not build them.
    if (!kinds.additionalImage.isBuilt()) {
        for (const auto& photo : readPhotos.value_or(KRRecordList<KRTemplatePhoto>())) {
            if (photo->frameIndex() == -1)
                photos.append(photo);
        }
    }
    layout->setPhotos(readPhotos || !photos.isEmpty() ? std::optional(photos) : std::nullopt);
    layout->setCliparts(savedRecords(kinds.stamp, objectsForClass(KRObjectClass::Stamp), readCliparts));
    layout->setMessages(savedRecords(kinds.text, objectsForClass(KRObjectClass::Text), readMessages));
    layout->setShapes(savedRecords(kinds.shape, objectsForClass(KRObjectClass::Shape), readShapes));
    layout->setAddressMessages(templateAddressMessages());
    layout->setSender(mSenderObject ? mSenderObject->templateSender() : readSender);
    return mTemplateInfo;
}
