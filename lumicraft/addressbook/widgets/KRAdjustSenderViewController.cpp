/*
 * Builds a design's sender block as a small view tree and reads the user's changes back out of it.
 * A rebuild takes a sender and a font, creates the work space on first use, and fills it with the
 * postcode image and the boxes, which report presses to this controller. The stepper and the arrow
 * keys act on the one selected box. The geometry starts from the block found at construction;
 * without one, no work space is ever made. The boxes hold the arrangement until senderAdjustData
 * collects it.
 */
#include "KRAdjustSenderViewController.h"

#include "KRAdjustAreaView.h"
#include "KRButton.h"
#include "KRColorPalette.h"
#include "KRCoordinateConverter.h"
#include "KRImageView.h"
#include "KRKeyType.h"
#include "KRLabel.h"
#include "KRNumberStepper.h"
#include "KRSenderAdjustItem.h"
#include "KRSenderObject.h"
#include "KRTemplateAddressGroup.h"
#include "KRTemplateAddressItemObject.h"
#include "KRTemplateInfo.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRTemplateSender.h"
#include "ViewHostWidget.h"

#include "ui_KRAdjustSenderViewController.h"

#include <QPainter>
#include <QSignalBlocker>

namespace {

// The paper's white under a block without a background image.
const QString noBackgroundColorName = QStringLiteral("G1");
// The area around the block.
constexpr KRColor areaColor{0.85, 0.85, 0.85, 1.0};

}  // namespace

KRAdjustSenderViewController::KRAdjustSenderViewController(std::shared_ptr<KRTemplateInfo> templateInfo, QWidget* parent)
    : KRBaseViewController(parent)
    , mUi(std::make_unique<Ui::KRAdjustSenderViewController>())
    , mTemplateInfo(std::move(templateInfo))
{
    mUi->setupUi(this);
    // Looked up once, so the same block serves for the editor's whole life. It may be null, and
    // the geometry methods test for that.
    mBaseSender = baseTemplateSender();
    loadView();
}

KRAdjustSenderViewController::~KRAdjustSenderViewController()
{
    // Boxes and area are held by shared pointers and may outlive the editor, so their links back
    // to it are cut here.
    for (const std::shared_ptr<KRSenderAdjustItem>& item : items())
        item->setDelegate(nullptr);
    if (mAdjustView)
        mAdjustView->setDelegate(nullptr);
}

void KRAdjustSenderViewController::loadView()
{
    for (KRButton* button : findChildren<KRButton*>())
        button->awakeFromNib();
    for (KRLabel* label : findChildren<KRLabel*>())
        label->awakeFromNib();
    mUi->fontStepper->awakeFromNib();
    // The area takes the size its host has at this moment, and viewScale later works from that
    // size.
    mAdjustView = std::make_shared<KRAdjustAreaView>(QRectF(QPointF(0, 0), mUi->adjustHostView->size()));
    mAdjustView->setBackgroundColor(areaColor);
    mAdjustView->setDelegate(this);
    mUi->adjustHostView->setRootView(mAdjustView);
    connect(mUi->fontStepper, &KRNumberStepper::changeValue, this, &KRAdjustSenderViewController::stepperChangeValue);
    connect(mUi->resetButton, &QPushButton::clicked, this, &KRAdjustSenderViewController::adjustResetDidClick);
    mIsProhibitedEdit = false;
    updateControls();
}

ViewHostWidget* KRAdjustSenderViewController::adjustHostView() const
{
    return mUi->adjustHostView;
}

KRNumberStepper* KRAdjustSenderViewController::fontStepper() const
{
    return mUi->fontStepper;
}

QList<std::shared_ptr<KRSenderAdjustItem>> KRAdjustSenderViewController::items() const
{
    QList<std::shared_ptr<KRSenderAdjustItem>> list;
    if (!mWorkSpace)
        return list;
    // The type test skips the postcode image, which is a child of the work space too. The order of
    // the children is kept.
    for (const std::shared_ptr<ViewNode>& view : mWorkSpace->subviews()) {
        if (auto item = std::dynamic_pointer_cast<KRSenderAdjustItem>(view))
            list.append(item);
    }
    return list;
}

// ------------------------------------------------------------------------------------ Geometry

std::shared_ptr<KRTemplateSender> KRAdjustSenderViewController::baseTemplateSender() const
{
    const std::shared_ptr<KRTemplatePaperSizeObject> edited = mTemplateInfo ? mTemplateInfo->editedPaperSize() : nullptr;
    if (!edited)
        return nullptr;
    // The block of the listed paper size with the edited size's id comes first. The edited size's
    // own block is the fallback when no entry matches or the matching one has no sender.
    if (const auto& variants = mTemplateInfo->paperSizeList()) {
        for (const std::shared_ptr<KRTemplatePaperSizeObject>& variant : *variants) {
            if (variant && variant->paperSizeId() == edited->paperSizeId()) {
                if (std::shared_ptr<KRTemplateSender> sender = variant->sender())
                    return sender;
                // Only the first entry with the id counts, even when it has no sender.
                break;
            }
        }
    }
    return edited->sender();
}

double KRAdjustSenderViewController::viewScale() const
{
    if (!mBaseSender)
        return 0.0;
    // Vertical text is the direction of the block's first address line.
    const bool vertical = mBaseSender->textLayout() == KRTextDirection::vertical;
    const QSizeF area = mAdjustView->frameSize();
    const QSizeF block = mBaseSender->size();
    // One axis sets the scale for both. In an area of 400 by 300, a horizontal block of 100 by 50
    // gets 400 / 100 = 4, and a vertical block of 50 by 100 gets 300 / 100 = 3.
    return vertical ? area.height() / block.height() : area.width() / block.width();
}

QRectF KRAdjustSenderViewController::senderPrintFrame() const
{
    if (!mBaseSender)
        return QRectF();
    // A block was found only if the design had an edited paper size, which is why that size is
    // used here without a test.
    const KRCoordinateConverter converter(mTemplateInfo->editedPaperSize()->size());
    return converter.rectWithCenter(mBaseSender->center(), mBaseSender->size() * mBaseSender->scale());
}

QRectF KRAdjustSenderViewController::senderViewFrame() const
{
    const QSizeF size = senderPrintFrame().size() * viewScale();
    const QRectF area = mAdjustView->bounds();
    // The space left over is split evenly: a block 200 high in an area 300 high starts at y = 50.
    // A block higher than the area gets a negative y and sticks out equally at both ends.
    return QRectF(QPointF((area.width() - size.width()) * 0.5, (area.height() - size.height()) * 0.5), size);
}

QImage KRAdjustSenderViewController::backgroundImage() const
{
    const KRTemplatePaperSizeObject& layout = *mTemplateInfo->editedPaperSize();
    const QImage image = mTemplateInfo->backgroundImageWithPaperSizeObject(layout);
    const double paperHeight = layout.size().height();
    // Written as a negated comparison so that a height that is not a number is turned away along
    // with zero and negative ones, before the division below.
    if (image.isNull() || !(paperHeight > 0.0))
        return QImage();
    // Image pixels per print unit; the crop is the block's rectangle on the paper, in pixels.
    const double e = image.height() / paperHeight;
    const QRectF frame = senderPrintFrame();
    const QRectF source(frame.x() * e, frame.y() * e, frame.width() * e, frame.height() * e);
    // The size is rounded to whole pixels, so a very thin block can come out empty and then counts
    // as having no background.
    const QSize size = source.size().toSize();
    if (size.isEmpty())
        return QImage();
    QImage crop(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Whatever the drawing does not cover stays transparent.
    crop.fill(Qt::transparent);
    QPainter painter(&crop);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(QPointF(0, 0), source.size()), image, source);
    return crop;
}

void KRAdjustSenderViewController::updateBackground()
{
    const QImage crop = backgroundImage();
    if (crop.isNull()) {
        mWorkSpace->setBackgroundColor(KRColorPalette::colorWithName(noBackgroundColorName));
        return;
    }
    if (!mBackgroundImageView) {
        mBackgroundImageView = std::make_shared<KRImageView>();
        mBackgroundImageView->setImageScaling(KRImageView::ImageScaling::ProportionallyUpOrDown);
        mBackgroundImageView->setImage(crop);
        // Inserting at the work space's own index puts the crop directly behind it, so the work
        // space must already be a child of the area.
        mAdjustView->insertSubview(mBackgroundImageView, mAdjustView->indexOfSubview(mWorkSpace.get()));
    }
    mBackgroundImageView->setFrame(senderViewFrame());
}

// ------------------------------------------------------------------------------------ Rebuilding

std::shared_ptr<KRSenderObject> KRAdjustSenderViewController::senderBlock(const KRFontDataInfo& fontInfo) const
{
    // The preview arranges the block whether or not it is printed: its postcode shows either way.
    KRSenderDataInfo shown = mSenderData;
    shown.setShow(true);
    return KRSenderObject::initWithSender(mBaseSender, shown, fontInfo, mTemplateInfo->templateId().value_or(QString()),
                                          mTemplateInfo->function(), viewScale());
}

void KRAdjustSenderViewController::addPostcodeImage(const KRSenderObject& block, qsizetype index)
{
    std::shared_ptr<KRImageView> postcode = block.postcodeImageView();
    if (!postcode)
        return;
    postcode->setPreviewScale(viewScale());
    mWorkSpace->insertSubview(postcode, index);
}

void KRAdjustSenderViewController::updateWithSenderData(const KRSenderDataInfo& senderData, const KRFontDataInfo& fontInfo)
{
    // adjustResetDidClick passes these very members in, so both assignments can be
    // self-assignments.
    mSenderData = senderData;
    mFontInfo = fontInfo;
    if (!mBaseSender) {
        updateControls();
        return;
    }
    if (!mWorkSpace) {
        mWorkSpace = std::make_shared<KRFlipView>(senderViewFrame());
        mAdjustView->addSubview(mWorkSpace);
        updateBackground();
    }
    // The selection is dropped before the boxes go, so that neither the stepper nor the arrow keys
    // act on a box that is no longer shown.
    deselect();
    // This must come before removeAllSubviews, because items() reads the work space's children and
    // would find none afterwards.
    for (const std::shared_ptr<KRSenderAdjustItem>& item : items())
        item->setDelegate(nullptr);
    mWorkSpace->removeAllSubviews();
    if (const std::shared_ptr<KRSenderObject> block = senderBlock(mFontInfo)) {
        // Index 0 keeps the postcode image behind the boxes, which are added after it.
        addPostcodeImage(*block, 0);
        const double scale = viewScale();
        for (const std::shared_ptr<KRSenderAdjustItem>& item : block->senderAdjustItems()) {
            item->setDelegate(this);
            item->resizeWithPreviewScale(scale);
            mWorkSpace->addSubview(item);
        }
    }
    updateControls();
}

void KRAdjustSenderViewController::updateWithFontInfo(const KRFontDataInfo& fontInfo)
{
    mFontInfo = fontInfo;
    // A work space exists only once a rebuild has run with a block, so past this test mBaseSender
    // is set as well.
    if (!mWorkSpace)
        return;
    // A copy of the child list, since removing the postcode image changes the original during the
    // walk.
    const std::vector<std::shared_ptr<ViewNode>> views = mWorkSpace->subviews();
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        if (auto* item = dynamic_cast<KRSenderAdjustItem*>(view->get()))
            item->updateWithFontInfo(mFontInfo);
        else if (dynamic_cast<KRImageView*>(view->get()))
            (*view)->removeFromSuperview();
    }
    // A whole new block is made just to obtain the postcode image in the new font. Its boxes are
    // dropped, and the ones on screen stay with the user's arrangement.
    if (const std::shared_ptr<KRSenderObject> block = senderBlock(mFontInfo))
        addPostcodeImage(*block, 0);
    updateControls();
}

void KRAdjustSenderViewController::adjustResetDidClick()
{
    // Only the editor's copy of the sender is reset. The rebuild then starts from it with the
    // current font, and the selection is lost.
    mSenderData.resetAllAdjustData();
    updateWithSenderData(mSenderData, mFontInfo);
}

QJsonObject KRAdjustSenderViewController::senderAdjustData() const
{
    QJsonObject arrangement;
    // Inserting under an existing key replaces the entry, so of two boxes with the same identifier
    // the front one would remain.
    for (const std::shared_ptr<KRSenderAdjustItem>& item : items())
        arrangement.insert(item->senderIdentifier(), item->adjustData());
    return arrangement;
}

// ------------------------------------------------------------------------------------ Selection and moves

void KRAdjustSenderViewController::deselect()
{
    // The stepper is not touched here, so callers follow up with updateControls.
    if (mSelectedItem)
        mSelectedItem->setIsSelected(false);
    mSelectedItem.reset();
}

bool KRAdjustSenderViewController::adjustItemDidClic(KRSenderAdjustItem& item)
{
    deselect();
    // Takes the keyboard from the field being typed in, which commits it; the arrow keys then
    // reach the boxes.
    mUi->adjustHostView->setFocus(Qt::MouseFocusReason);
    // Taking the focus commits a field, which may lead to a rebuild that removes the pressed box.
    // A box outside the tree is not selected.
    if (item.superview()) {
        mSelectedItem = std::dynamic_pointer_cast<KRSenderAdjustItem>(item.shared_from_this());
        item.setIsSelected(true);
    }
    updateControls();
    return !mIsProhibitedEdit;
}

void KRAdjustSenderViewController::viewDidClick()
{
    deselect();
    updateControls();
}

void KRAdjustSenderViewController::moveItemWithEventType(unsigned type)
{
    if (!mSelectedItem)
        return;
    // The y axis points down: from (10, 20), up leads to (10, 19) and right to (11, 20).
    QPointF origin = mSelectedItem->frameOrigin();
    switch (type) {
    case KRKeyTypeUp: origin.ry() -= 1.0; break;
    case KRKeyTypeRight: origin.rx() += 1.0; break;
    case KRKeyTypeDown: origin.ry() += 1.0; break;
    case KRKeyTypeLeft: origin.rx() -= 1.0; break;
    default: return;
    }
    mSelectedItem->moveWithPoint(origin);
}

void KRAdjustSenderViewController::stepperChangeValue(double value)
{
    // A value equal to the box's present size is ignored, so the box is not laid out again for
    // nothing.
    if (mSelectedItem && value != mSelectedItem->fontSize())
        mSelectedItem->updateWithFontSize(value);
}

void KRAdjustSenderViewController::updateControls()
{
    // Showing a box's size is no change of it.
    const QSignalBlocker quiet(mUi->fontStepper);
    mUi->fontStepper->setEnabled(mSelectedItem != nullptr);
    if (mSelectedItem)
        mUi->fontStepper->setValue(mSelectedItem->fontSize());
    else
        mUi->fontStepper->emptyValue();
}
