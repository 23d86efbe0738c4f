/*
 * Builds the sender block of a template from postcode boxes, address fields and names, collected
 * in one container at the template's own size and shown as a snapshot. updateWithData() makes that
 * picture for a new object, for a clone and whenever data or font change, or puts the placeholder
 * there when no sender is to be shown. The field boxes come from a saved arrangement if one yields
 * usable items, otherwise from the template's address group. Print and thumbnail copies hold the
 * views themselves instead of the snapshot. Saving writes the block's centre and its size relative
 * to the template.
 */
#include "KRSenderObject.h"

#include "KRAddressItemView.h"
#include "KRAddressFields.h"
#include "KRAddressNameSetItemView.h"
#include "KRAddressObjectBase.h"
#include "KRAddressPlaceholder.h"
#include "KRFittedContentView.h"
#include "KRFlipView.h"
#include "KRImageView.h"
#include "KRObjectContext.h"
#include "KRPostcodeView.h"
#include "KRSenderAdjustItem.h"
#include "KRTemplateAddressGroup.h"
#include "KRTemplateAddressItemObject.h"
#include "KRTemplatePostcodeGroup.h"
#include "KRTemplateSender.h"
#include "KRTurnVector.h"
#include "KRUnits.h"

#include <cmath>
#include <optional>

// The sender records key a postcard address side by the number of its template function.
static_assert(KRSenderDataInfo::addressSideFunction == int(KRTemplateFunction::postcardAddress));

namespace {

// A postcode group of nine boxes takes the mark, three digits, a hyphen and four digits.
constexpr qsizetype markedPostcodeBoxes = 9;
constexpr qsizetype postcodeHyphenPosition = 3;

// Sizes and origins are compared at 0.1 print unit.
double roundedToTenth(double value)
{
    // 12.34 becomes 12.3 and 12.36 becomes 12.4, so differences left by repeated scaling do not
    // decide a comparison.
    return std::round(value * 10.0) / 10.0;
}

// A saved font size in points: a number, or a string holding one; none when it is not finite.
std::optional<double> savedFontSize(const QJsonValue& value)
{
    bool ok = value.isDouble();
    double size = value.toDouble();
    if (value.isString())
        size = value.toString().toDouble(&ok);
    // Tested after narrowing, because a value such as 1e300 is finite as a double but not in
    // single precision. A value that is neither number nor string has left ok false.
    const float single = float(size);
    if (!ok || !std::isfinite(single))
        return std::nullopt;
    return double(single);
}

bool isFiniteRect(const QRectF& rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width()) && std::isfinite(rect.height());
}

}  // namespace

KRSenderObject::KRSenderObject() = default;
KRSenderObject::~KRSenderObject() = default;

std::shared_ptr<KRSenderObject> KRSenderObject::initWithSender(const std::shared_ptr<KRTemplateSender>& sender,
                                                               const KRSenderDataInfo& data, const KRFontDataInfo& fontData,
                                                               const QString& templateID, KRTemplateFunction function,
                                                               double scale)
{
    if (!sender)
        return nullptr;
    auto object = std::make_shared<KRSenderObject>();
    object->setPreviewScale(scale);
    // A template size of 400 by 200 at a sender scale of 1.5 gives a printing frame of 600 by 300.
    object->setPrintingFrame(
        object->objectContext().coordinateConverter().rectWithCenter(sender->center(), sender->size() * sender->scale()));
    // Needs the preview scale and the printing frame set above, as the shown frame is derived from
    // them.
    object->updateFrameBasedPrintFrame();
    object->KREditView::setFrameRotation(0.0);
    object->setZIndex(sender->zIndex());
    object->setWorkSpaceNumber(sender->workSpaceNumber());
    object->mSender = sender;
    object->mTemplateID = templateID;
    object->mFunction = function;
    // Comes last: the picture takes its size from bounds(), and the boxes are chosen by sender,
    // template ID and function.
    object->updateWithData(data, fontData);
    return object;
}

bool KRSenderObject::showsSender() const
{
    return !mData.isDataEmpty() && mData.show();
}

void KRSenderObject::updateWithData(const KRSenderDataInfo& data, const KRFontDataInfo& fontData)
{
    // Stored before the picture is made, since showsSender() and the container read the members
    // and not the arguments.
    mData = data;
    mFontInfo = fontData;
    if (mImageView)
        mImageView->removeFromSuperview();
    mImageView = showsSender() ? createSenderImageViewWithFrame(bounds()) : createNoSenderImageViewWithFrame(bounds());
    addSubview(mImageView);
}

// The preview pass makes a new postcode view and keeps it in mPostcodeView; the print pass makes
// none and copies the kept one. A print container therefore relies on an earlier preview container
// for the same data, which updateWithData() provides. The field items are built anew in both
// passes, and for print only their text views go into the container.
std::shared_ptr<KRFlipView> KRSenderObject::senderContainer(bool forPrinting)
{
    auto container = std::make_shared<KRFlipView>(QRectF(QPointF(0, 0), mSender->size()));
    if (!forPrinting)
        mPostcodeView = KRPostcodeView::initWithPostcodeGroup(mSender->postcodeGroup(), postcodeString(), mFontInfo);
    // Null when the template has no postcode group; the container then holds the fields alone.
    if (mPostcodeView)
        container->addSubview(forPrinting ? mPostcodeView->printingView() : mPostcodeView);
    for (const std::shared_ptr<KRSenderAdjustItem>& item : senderAdjustItems()) {
        if (forPrinting)
            container->addSubview(item->printingItemView());
        else
            container->addSubview(item);
    }
    return container;
}

std::shared_ptr<KRImageView> KRSenderObject::createSenderImageViewWithFrame(const QRectF& rect)
{
    // The container lives only until its picture is taken, while the postcode view in it stays
    // alive through mPostcodeView.
    std::shared_ptr<KRFlipView> container = senderContainer(false);
    return KRAddressSnapshotImageView(rect, KRAddressObjectBase::createImage(*container));
}

std::shared_ptr<KRImageView> KRSenderObject::createNoSenderImageViewWithFrame(const QRectF& rect) const
{
    return KRAddressPlaceholderImageView(rect, QStringLiteral("edit_sender"));
}

std::shared_ptr<KRImageView> KRSenderObject::postcodeImageView() const
{
    if (!mPostcodeView)
        return nullptr;
    // Pictures the postcode view kept from the last sender snapshot, at its own place within the
    // block and not at the object's frame.
    auto view = KRAddressSnapshotImageView(mPostcodeView->printingFrame(), KRAddressObjectBase::createImage(*mPostcodeView));
    view->setPrintingFrame(mPostcodeView->printingFrame());
    return view;
}

QString KRSenderObject::postcodeString() const
{
    const std::shared_ptr<KRTemplatePostcodeGroup>& group = mSender->postcodeGroup();
    const qsizetype boxes = group && group->postcodes() ? group->postcodes()->size() : 0;
    // With any other number of boxes, or with none, the postcode goes through exactly as entered.
    if (boxes != markedPostcodeBoxes)
        return mData.postCode();
    QString digits;
    // "123-4567" is reduced to "1234567", gets its hyphen back after the third digit and, with the
    // mark, fills all nine boxes. isDigit() also accepts full-width digits, which are kept as they
    // are.
    for (const QChar c : mData.postCode()) {
        if (c.isDigit())
            digits.append(c);
    }
    // Without digits nothing is shown, not even the mark.
    if (digits.isEmpty())
        return QString();
    // Up to three digits stay without a hyphen, so "123" gives the mark and three digits.
    if (digits.size() > postcodeHyphenPosition)
        digits.insert(postcodeHyphenPosition, u'-');
    return QString::fromUtf8("〒") + digits;
}

QList<std::shared_ptr<KRSenderAdjustItem>> KRSenderObject::senderAdjustItems() const
{
    // An arrangement is looked up by text layout, function, template ID and postcode layout
    // together, so one saved for another layout of the same template is not used here.
    if (const std::optional<QJsonObject> saved
        = mData.getAdjustData(int(mSender->textLayout()), int(mFunction), mTemplateID, int(mSender->postCodeLayout()))) {
        QList<std::shared_ptr<KRSenderAdjustItem>> items = senderAdjustItemListWithSaveData(*saved);
        // A record in which no entry can be read falls through to the default arrangement, so the
        // block does not end up without fields.
        if (!items.isEmpty())
            return items;
    }
    return defaultSenderAdjustItems();
}

// Each unusable entry is skipped by itself and the others still load. The text shown is the saved
// "Content" and not the present data, while the font is the present one. The entry's key becomes
// the item's identifier.
QList<std::shared_ptr<KRSenderAdjustItem>> KRSenderObject::senderAdjustItemListWithSaveData(const QJsonObject& saveData) const
{
    QList<std::shared_ptr<KRSenderAdjustItem>> items;
    for (auto entry = saveData.constBegin(); entry != saveData.constEnd(); ++entry) {
        const QJsonObject adjust = entry.value().toObject();
        const QJsonValue content = adjust.value(QStringLiteral("Content"));
        const std::optional<double> fontSize = savedFontSize(adjust.value(QStringLiteral("FontSize")));
        if (!content.isString() || !fontSize)
            continue;
        auto box
            = KRBaseContentsInfo::initWithDictionary<KRTemplateAddressItemObject>(adjust.value(QStringLiteral("ObjectInfo")));
        if (!box)
            continue;
        const QRectF rect(box->relativeCoordinates(), box->size());
        // Saved sizes are in points, but the item takes print units. The product is tested again
        // below, since a finite size can still overflow when multiplied.
        const double printFontSize = double(float(*fontSize) * float(KRUnits::printUnitsPerPoint));
        if (!isFiniteRect(rect) || !std::isfinite(printFontSize))
            continue;
        if (auto item
            = KRSenderAdjustItem::initWithObjectInfo(box, rect, printFontSize, content.toString(), mFontInfo, entry.key()))
            items.append(item);
    }
    return items;
}

// Boxes are placed by adding up nested positions: fields relative to the group, name cells
// relative to the name box within the group. The items' frames are thus in the container's
// coordinates.
QList<std::shared_ptr<KRSenderAdjustItem>> KRSenderObject::defaultSenderAdjustItems() const
{
    QList<std::shared_ptr<KRSenderAdjustItem>> items;
    if (!mSender->addressGroup())
        return items;
    const KRTemplateAddressGroup& group = *mSender->addressGroup();
    QPointF origin = group.relativeCoordinates();
    for (const KRAddressField& field : KRAddressFields) {
        // The field table holds pointers to member functions, one for the text and one for its
        // box; a field lacking either makes no item.
        const QString& text = (mData.*field.text)();
        const KRTemplateAddressGroup::Item& box = (group.*field.box)();
        if (text.isEmpty() || !box)
            continue;
        const QRectF rect(box->relativeCoordinates() + origin, box->size());
        if (auto item
            = KRSenderAdjustItem::initWithObjectInfo(box, rect, text, mFontInfo, QString::fromLatin1(field.identifier)))
            items.append(item);
    }
    // The company variant is used only when company data is filled in and the template has such a
    // box; otherwise the plain name box serves.
    const KRTemplateAddressGroup::Item& nameBox
        = mData.isCompanyDataNotEmpty() && group.nameSetCompany() ? group.nameSetCompany() : group.nameSet();
    auto names = KRAddressNameSetItemView::initWithObjectInfo(nameBox, mData.nameSet(), mFontInfo, false);
    if (!names)
        return items;
    // With the group at (10, 20), the name box at (5, 30) and a cell at (2, 0), the cell's item
    // lands at (17, 50).
    origin += nameBox->relativeCoordinates();
    for (const KRNameSetItemInfo& cell : names->itemInfoList()) {
        if (cell.data.isEmpty())
            continue;
        const QRectF rect(cell.printingFrame.topLeft() + origin, cell.printingFrame.size());
        // The cell brings its own box, font size and identifier from the name layout, so this
        // takes the overload with a given size and the text is not fitted a second time.
        if (auto item = KRSenderAdjustItem::initWithObjectInfo(cell.info, rect, double(cell.fontSize), cell.data, mFontInfo,
                                                               cell.identifier))
            items.append(item);
    }
    return items;
}

// Gives the room of empty fields to their neighbours, on a clone of the template's group. Email
// belongs to contact2 and phone to contact1. The new frames are collected in local values first
// and written to the boxes at the end, since several removed fields can enlarge the same name box.
std::shared_ptr<KRTemplateAddressGroup> KRSenderObject::adjustedAddressGroup() const
{
    if (!mSender->addressGroup())
        return nullptr;
    std::shared_ptr<KRTemplateAddressGroup> group = mSender->addressGroup()->clone();
    const KRTemplateAddressGroup::Item& nameBox = group->nameSet();
    const bool vertical = nameBox && nameBox->layout() == KRTextDirection::vertical;
    const KRTemplateAddressGroup::Item& phone = group->phone();
    const KRTemplateAddressGroup::Item& address1 = group->adress1();
    QPointF phonePosition = phone ? phone->relativeCoordinates() : QPointF();
    QRectF nameFrame = nameBox ? QRectF(nameBox->relativeCoordinates(), nameBox->size()) : QRectF();
    QRectF address1Frame = address1 ? QRectF(address1->relativeCoordinates(), address1->size()) : QRectF();
    const bool keepsPhone = !mData.contact1().isEmpty();

    if (mData.contact2().isEmpty() && group->email()) {
        const double room = group->email()->size().height();
        group->setEmail(nullptr);
        if (vertical) {
            phonePosition.rx() -= room;
            // Moving left and widening by the same amount keeps the right edge: x 100 and width 40
            // with a room of 15 become x 85 and width 55, still ending at 140. In a horizontal
            // layout the box grows downward instead.
            nameFrame.translate(-room, 0.0);
            nameFrame.setWidth(nameFrame.width() + room);
        } else {
            phonePosition.ry() += room;
            nameFrame.setHeight(nameFrame.height() + room);
        }
    }
    // Adds to what a missing email has already given, so with both gone the name frame grows by
    // both heights. The phone box itself is dropped further down, after its size has been read.
    if (!keepsPhone && phone) {
        const double room = phone->size().height();
        if (vertical) {
            nameFrame.translate(-room, 0.0);
            nameFrame.setWidth(nameFrame.width() + room);
        } else {
            nameFrame.setHeight(nameFrame.height() + room);
        }
    }
    if (mData.address2().isEmpty() && group->adress2()) {
        // Copied before the box is removed below. Unlike email and phone, the vertical layout
        // takes the width of this box as the room.
        const QSizeF removed = group->adress2()->size();
        if (vertical) {
            address1Frame.translate(-removed.width(), 0.0);
            address1Frame.setWidth(address1Frame.width() + removed.width());
        } else {
            address1Frame.setHeight(address1Frame.height() + removed.height());
        }
        group->setAdress2(nullptr);
    }
    if (keepsPhone && phone) {
        phone->setRelativeCoordinates(phonePosition);
    } else if (phone) {
        group->setPhone(nullptr);
    }
    // Only joint names make use of the gained room; a single name keeps the template's frame.
    if (nameBox && !mData.nameSet().jointNameList().isEmpty()) {
        nameBox->setRelativeCoordinates(nameFrame.topLeft());
        nameBox->setSize(nameFrame.size());
    }
    if (address1) {
        address1->setRelativeCoordinates(address1Frame.topLeft());
        address1->setSize(address1Frame.size());
    }
    return group;
}

QPointF KRSenderObject::saveCenter() const
{
    // The counterpart of rectWithCenter() in initWithSender(). The printing frame is already in
    // print units, hence the scale of 1.0.
    return objectContext().coordinateConverter().centerFromRect(printingFrame(), 1.0);
}

double KRSenderObject::scaleWithDefaultSize() const
{
    // The width alone decides, which holds as long as both axes are scaled alike. A frame 600 wide
    // over a template 400 wide gives 1.5.
    return printingFrame().width() / mSender->size().width();
}

std::shared_ptr<KRTemplateSender> KRSenderObject::templateSender() const
{
    std::shared_ptr<KRTemplateSender> sender = mSender->clone();
    sender->setCenter(saveCenter());
    sender->setScale(scaleWithDefaultSize());
    // Takes the present place among the views, not the index the template was loaded with.
    sender->setZIndex(viewsIndex());
    sender->setWorkSpaceNumber(workSpaceNumber());
    return sender;
}

QSizeF KRSenderObject::maxPrintSize() const
{
    return mSender->size() * resizeScaleMax();
}

QSizeF KRSenderObject::minPrintSize() const
{
    return mSender->size() * resizeScaleMin();
}

bool KRSenderObject::canExpand() const
{
    const QSizeF size = printingFrame().size();
    const QSizeF limit = maxPrintSize();
    // Both axes must have room left. At a limit of 400, a width of 399.97 rounds to 400.0 and
    // counts as full.
    return supportScaling() && roundedToTenth(size.width()) < roundedToTenth(limit.width())
        && roundedToTenth(size.height()) < roundedToTenth(limit.height());
}

bool KRSenderObject::canShrink() const
{
    const QSizeF size = printingFrame().size();
    const QSizeF limit = minPrintSize();
    return supportScaling() && roundedToTenth(size.width()) > roundedToTenth(limit.width())
        && roundedToTenth(size.height()) > roundedToTenth(limit.height());
}

void KRSenderObject::resizeWithScale(double scale)
{
    // Infinity and NaN are refused here, as they would pass into the frame.
    if (scale == 1.0 || !std::isfinite(scale))
        return;
    QSizeF size = frameSize() * scale;
    const QSizeF maximum = maxSize();
    const QSizeF minimum = minSize();
    // One axis at its limit is enough to take the whole maximum size, which keeps the proportions
    // of the limit. A frame of 100 by 50 scaled by 3 would be 300 by 150; with a maximum of 200 by
    // 100 it becomes 200 by 100.
    if (roundedToTenth(size.width()) >= roundedToTenth(maximum.width())
        || roundedToTenth(size.height()) >= roundedToTenth(maximum.height()))
        size = maximum;
    else if (roundedToTenth(minimum.width()) >= roundedToTenth(size.width())
             || roundedToTenth(minimum.height()) >= roundedToTenth(size.height()))
        size = minimum;
    const QPointF center = centerPoint();
    // The frame origin is the turned corner, so half the new size is turned before it is taken
    // from the centre. The block then grows about its centre at any rotation.
    const QPointF origin = center + KRTurnVector(QPointF(-size.width() / 2.0, -size.height() / 2.0), frameRotation());
    // The resulting frame is put to willChangeFrame() first; when it refuses, the size stays.
    if (willChangeFrame(QRectF(origin, size)))
        setFrameSize(size, center);
    if (mImageView)
        mImageView->setFrame(bounds());
}

void KRSenderObject::viewDidUpdate()
{
    KRObject::viewDidUpdate();
    // Frames are set before the first picture is made, so there may be none yet.
    if (mImageView)
        mImageView->setFrame(bounds());
}

std::shared_ptr<KREditView> KRSenderObject::printingView()
{
    return outputView(1.0);
}

std::shared_ptr<KREditView> KRSenderObject::thumbnailView()
{
    return outputView(thumbnailScale());
}

// The copy is filled directly and not through updateWithData(), so it gets neither snapshot nor
// placeholder; without a sender to show it stays empty. The container is built by this object and
// not by the copy, which is why the copy can do without template ID and function.
std::shared_ptr<KREditView> KRSenderObject::outputView(double scale)
{
    auto copy = std::make_shared<KRSenderObject>();
    copy->setPreviewScale(scale);
    copy->setPrintingFrame(printingFrame());
    copy->setFrame(scaled(printingFrame(), scale));
    copy->mSender = mSender;
    copy->mData = mData;
    copy->mFontInfo = mFontInfo;
    // The container has the template's size, and the fitting view brings it to the copy's bounds,
    // which carry both the sender's scale and the output scale.
    if (showsSender())
        copy->addSubview(std::make_shared<KRFittedContentView>(copy->bounds(), senderContainer(true)));
    return copy;
}

std::shared_ptr<KREditView> KRSenderObject::clone()
{
    std::shared_ptr<KREditView> copy = KRObject::clone();
    auto* sender = dynamic_cast<KRSenderObject*>(copy.get());
    if (!sender)
        return copy;
    // The clone gets its own sender record, so changing one does not reach the other.
    sender->mSender = mSender->clone();
    sender->mTemplateID = mTemplateID;
    sender->mFunction = mFunction;
    sender->mCanOperation = mCanOperation;
    sender->setPrintingFrame(printingFrame());
    sender->updateFrameBasedPrintFrame();
    // Comes after the sender, the template keys and the frame, all of which the new picture is
    // built from.
    sender->updateWithData(mData, mFontInfo);
    return copy;
}
