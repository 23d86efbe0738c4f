/*
 * Builds the recipient block and the separate address texts that go with it. updateWithData is the
 * hub: it picks the printing frame, brings the view frame in line with it and then fills the
 * block, with a postcode snapshot if there is a record and a placeholder if not. mPostcodeView
 * outlives the snapshot, because outputView draws print and thumbnail views from it rather than
 * from the picture. The addressTexts methods leave the block unchanged and return new objects
 * positioned from the template area and the record.
 */
#include "KRAddressObject.h"

#include "KRAddressFields.h"
#include "KRAddressNameSetItemView.h"
#include "KRAddressObjectBase.h"
#include "KRAddressPlaceholder.h"
#include "KRAddressStoreServices.h"
#include "KRAddressTextObject.h"
#include "KRFittedContentView.h"
#include "KRFlipView.h"
#include "KRImageView.h"
#include "KRPostcodeView.h"
#include "KRTemplateAddress.h"
#include "KRTemplateAddressGroup.h"
#include "KRTemplateAddressItemObject.h"
#include "KRTemplateFontInfo.h"
#include "KRTemplateMessage.h"
#include "KRTemplatePostcodeGroup.h"
#include "KRUnits.h"

#include <cmath>

namespace {

// Name cells are set a little larger than the cell they were measured in.
constexpr double nameCellEnlargement = 1.1;

}  // namespace

std::shared_ptr<KRAddressObject> KRAddressObject::initWithAddress(const std::shared_ptr<KRTemplateAddress>& address,
                                                                  const std::optional<KRAddressDataInfo>& data, double scale)
{
    if (!address)
        return nullptr;
    auto object = std::make_shared<KRAddressObject>();
    object->setPreviewScale(scale);
    object->setPrintingFrame(QRectF(address->absoluteCoordinates(), address->size()));
    object->KREditView::setFrameRotation(0.0);
    object->setZIndex(address->zIndex());
    object->setWorkSpaceNumber(address->workSpaceNumber());
    object->mAddress = address;
    // Comes after mAddress is set, since updateWithData dereferences it without a null check.
    object->updateWithData(data);
    return object;
}

void KRAddressObject::updateWithData(const std::optional<KRAddressDataInfo>& data)
{
    mData = data;
    removeAllSubviews();
    // Dropped together with the subviews, so viewDidUpdate cannot resize a picture that is no
    // longer shown.
    mImageView.reset();
    const QRectF area(mAddress->absoluteCoordinates(), mAddress->size());
    const std::shared_ptr<KRTemplatePostcodeGroup>& postcode = mAddress->postcodeGroup();
    if (mData && postcode) {
        const QPointF p = postcode->relativeCoordinates();
        const QSizeF s = postcode->size();
        // The frame starts at the postcode's left edge but keeps the top of the area. With an area
        // at (10, 20) of 400 × 600 and a postcode at (150, 30) of 200 × 40, it becomes (160, 20)
        // with size 250 × 70.
        setPrintingFrame(QRectF(area.x() + p.x(), area.y(), area.width() - p.x(), p.y() + s.height()));
    } else {
        setPrintingFrame(area);
    }
    // Has to run between setting the printing frame and adding content, because both fill methods
    // size their picture to bounds().
    updateFrameBasedPrintFrame();
    if (mData) {
        addAddressItemView();
    } else {
        mPostcodeView.reset();
        addNoAddressItemView();
    }
}

void KRAddressObject::addAddressItemView()
{
    const KRFontDataInfo fontInfo = KRAddressStoreServices::shared().registeredAddressFontDataInfo();
    // The container is laid out in unscaled print units; the image view then fits its snapshot to
    // the bounds at preview scale.
    auto container = std::make_shared<KRFlipView>(QRectF(QPointF(0, 0), printingFrame().size()));
    mPostcodeView.reset();
    if (const std::shared_ptr<KRTemplatePostcodeGroup>& group = mAddress->postcodeGroup()) {
        // Works on a clone because the template keeps the original. The frame already starts at
        // the postcode's x, so x becomes 0 while y stays. Zeroing x in the template itself would
        // make the next updateWithData compute a wider frame.
        std::shared_ptr<KRTemplatePostcodeGroup> placed = group->clone();
        placed->setRelativeCoordinates(QPointF(0.0, group->relativeCoordinates().y()));
        mPostcodeView = KRPostcodeView::initWithPostcodeGroup(placed, mData->postCode(), fontInfo);
        container->addSubview(mPostcodeView);
    }
    // A picture of this moment: later changes to mPostcodeView do not appear on screen until the
    // block is filled again.
    mImageView = KRAddressSnapshotImageView(bounds(), KRAddressObjectBase::createImage(*container));
    addSubview(mImageView);
}

void KRAddressObject::addNoAddressItemView()
{
    mImageView = KRAddressPlaceholderImageView(bounds(), QStringLiteral("edit_address"));
    addSubview(mImageView);
}

void KRAddressObject::viewDidUpdate()
{
    KRObject::viewDidUpdate();
    if (mImageView)
        mImageView->setFrame(bounds());
}

std::shared_ptr<KREditView> KRAddressObject::printingView()
{
    return outputView(1.0);
}

std::shared_ptr<KREditView> KRAddressObject::thumbnailView()
{
    return outputView(thumbnailScale());
}

std::shared_ptr<KREditView> KRAddressObject::outputView(double scale)
{
    auto copy = std::make_shared<KRAddressObject>();
    copy->setPreviewScale(scale);
    copy->setPrintingFrame(printingFrame());
    copy->setFrame(scaled(printingFrame(), scale));
    copy->mAddress = mAddress;
    // The copy receives neither mData nor mPostcodeView, so it holds just the drawing added here.
    // Without a record or a postcode group it stays an empty block of the right size, which also
    // keeps the placeholder off paper.
    if (mData && mPostcodeView) {
        auto container = std::make_shared<KRFlipView>(QRectF(QPointF(0, 0), printingFrame().size()));
        container->addSubview(mPostcodeView->printingView());
        copy->addSubview(std::make_shared<KRFittedContentView>(copy->bounds(), container));
    }
    return copy;
}

QList<std::shared_ptr<KRAddressTextObject>> KRAddressObject::addressTextsWithLayout(KRTextDirection layout) const
{
    if (mData) {
        // Adjustments are looked up by the number of the direction, so horizontal and vertical
        // layouts are saved apart. A saved set that yields no text falls through to the defaults.
        if (const std::optional<QJsonObject> saved = mData->getAdjustData(int(layout))) {
            QList<std::shared_ptr<KRAddressTextObject>> texts = addressTextsWithSaveData(*saved);
            if (!texts.isEmpty())
                return texts;
        }
    }
    return addressTextsWithDefault();
}

QList<std::shared_ptr<KRAddressTextObject>> KRAddressObject::addressTextsWithSaveData(const QJsonObject& saveData) const
{
    const KRFontDataInfo fontInfo = KRAddressStoreServices::shared().registeredAddressFontDataInfo();
    QList<std::shared_ptr<KRAddressTextObject>> texts;
    for (auto entry = saveData.constBegin(); entry != saveData.constEnd(); ++entry) {
        const QJsonObject adjust = entry.value().toObject();
        auto message = KRBaseContentsInfo::initWithDictionary<KRTemplateMessage>(adjust.value(QStringLiteral("jsonData")));
        if (!message)
            continue;
        std::shared_ptr<KRTemplateFontInfo> font
            = message->fontInfo() ? message->fontInfo() : std::make_shared<KRTemplateFontInfo>();
        // A missing flag reads as false, so such an entry follows the current address font; the
        // colour below works the same way.
        if (!adjust.value(QStringLiteral("isFontNameChanged")).toBool())
            font->setFontName(fontInfo.fontName());
        if (!adjust.value(QStringLiteral("isColorChanged")).toBool())
            font->setColor(fontInfo.color());
        message->setFontInfo(font);
        if (auto text = KRAddressTextObject::initWithTemplateMessage(message, previewScale(), mData)) {
            // The entry's key replaces any identifier the message itself carried.
            text->setAddressIdentifier(entry.key());
            texts.append(text);
        }
    }
    return texts;
}

QList<std::shared_ptr<KRAddressTextObject>> KRAddressObject::addressTextsWithDefault() const
{
    QList<std::shared_ptr<KRAddressTextObject>> texts;
    if (!mAddress || !mData || !mAddress->addressGroup())
        return texts;
    const KRFontDataInfo fontInfo = KRAddressStoreServices::shared().registeredAddressFontDataInfo();
    const KRTemplateAddressGroup& group = *mAddress->addressGroup();
    // Boxes are relative to the group, and the group to the area. An area at (10, 20), a group at
    // (5, 80) and a box at (30, 0) give a text at (45, 100).
    QPointF origin = mAddress->absoluteCoordinates() + group.relativeCoordinates();
    for (const KRAddressField& field : KRAddressFields) {
        const QString& text = ((*mData).*field.text)();
        const KRTemplateAddressGroup::Item& box = (group.*field.box)();
        if (text.isEmpty() || !box)
            continue;
        const QRectF rect(box->relativeCoordinates() + origin, box->size());
        if (auto object = KRAddressTextObject::initWithObjectInfo(box, text, fontInfo, previewScale(), rect, mData,
                                                                  QString::fromLatin1(field.identifier)))
            texts.append(object);
    }
    // The company variant needs both company data in the record and such a box in the template;
    // otherwise the plain name box is used, which may be null.
    const KRTemplateAddressGroup::Item& nameBox
        = mData->isCompanyDataNotEmpty() && group.nameSetCompany() ? group.nameSetCompany() : group.nameSet();
    auto names = KRAddressNameSetItemView::initWithObjectInfo(nameBox, mData->nameSet(), fontInfo, false);
    // This return also covers a null nameBox, which is dereferenced just below.
    if (!names)
        return texts;
    // From here on origin is the corner of the name box, so this must stay after the loop over the
    // fields.
    origin += nameBox->relativeCoordinates();
    for (const KRNameSetItemInfo& cell : names->itemInfoList()) {
        if (cell.data.isEmpty())
            continue;
        // Grows to the right and down only: a 100 × 20 cell becomes 110 × 22 with its top left
        // corner unmoved.
        const QRectF rect(cell.printingFrame.topLeft() + origin, cell.printingFrame.size() * nameCellEnlargement);
        auto object = KRAddressTextObject::initWithObjectInfo(cell.info, cell.data, fontInfo, previewScale(), rect, mData,
                                                              cell.identifier);
        if (!object)
            continue;
        // initWithObjectInfo has fitted a size to this cell alone. The size measured for the whole
        // name block replaces it, so a short name does not end up larger than a long one; 12.8
        // points becomes 12.
        object->setSize(qint64(std::floor(KRUnits::pointsFromPrintUnits(double(cell.fontSize)))));
        object->updateTextView();
        texts.append(object);
    }
    return texts;
}
