#include "KRSenderAdjustItem.h"

#include "KRAddressItemView.h"
#include "KRAddressObjectBase.h"
#include "KRAddressPlaceholder.h"
#include "KRImageView.h"
#include "KRTemplateAddressItemObject.h"

KRSenderAdjustItem::KRSenderAdjustItem() = default;
KRSenderAdjustItem::~KRSenderAdjustItem() = default;

std::shared_ptr<KRSenderAdjustItem>
KRSenderAdjustItem::initWithObjectInfo(const std::shared_ptr<KRTemplateAddressItemObject>& info, const QRectF& printingFrame,
                                       const QString& data, const KRFontDataInfo& fontInfo, const QString& identifier)
{
    if (!info)
        return nullptr;
    auto item = std::make_shared<KRSenderAdjustItem>();
    item->setUp(info, printingFrame, data, fontInfo, identifier);
    item->mItemView = KRAddressItemView::initWithObjectInfo(info, data, fontInfo);
    item->mFontSize = item->mItemView->itemFontSize();
    item->updateImageViewWithAddressItem();
    return item;
}

std::shared_ptr<KRSenderAdjustItem>
KRSenderAdjustItem::initWithObjectInfo(const std::shared_ptr<KRTemplateAddressItemObject>& info, const QRectF& printingFrame,
                                       double printingFontSize, const QString& data, const KRFontDataInfo& fontInfo,
                                       const QString& identifier)
{
    if (!info)
        return nullptr;
    auto item = std::make_shared<KRSenderAdjustItem>();
    item->setUp(info, printingFrame, data, fontInfo, identifier);
    item->mItemView = KRAddressItemView::initWithPrintingFrame(printingFrame, printingFontSize, info, data, fontInfo);
    item->mFontSize = item->mItemView->itemFontSize();
    item->updateImageViewWithAddressItem();
    return item;
}

void KRSenderAdjustItem::setUp(const std::shared_ptr<KRTemplateAddressItemObject>& info, const QRectF& printingFrame,
                               const QString& data, const KRFontDataInfo& fontInfo, const QString& identifier)
{
    setPreviewScale(1.0);
    setFrame(printingFrame);
    mSenderIdentifier = identifier;
    setPrintingFrame(printingFrame);
    mInfo = info;
    mData = data;
    mFontInfo = fontInfo;
    setAngle();
}

void KRSenderAdjustItem::setAngle()
{
    const double angle = mInfo->angle();
    setFrameRotation(angle);
    if (angle == 0.0)
        return;
    const QRectF turned = KRAddressItemView::turnedFrame(printingFrame(), angle);
    setPrintingFrame(turned);
    setFrameOrigin(KRAddressItemView::turnedFrame(frame(), angle).topLeft());
}

QRectF KRSenderAdjustItem::saveAdjustFrame() const
{
    return KRAddressItemView::unturnedFrame(printingFrame(), mInfo->angle());
}

QJsonObject KRSenderAdjustItem::adjustData() const
{
    QJsonObject adjust;
    if (!mData.isNull())
        adjust.insert(QStringLiteral("Content"), mData);
    adjust.insert(QStringLiteral("FontSize"), mFontSize);
    std::shared_ptr<KRTemplateAddressItemObject> saved = mInfo->clone();
    const QRectF frame = saveAdjustFrame();
    saved->setRelativeCoordinates(frame.topLeft());
    saved->setSize(frame.size());
    adjust.insert(QStringLiteral("ObjectInfo"), saved->dictionaryRepresentation());
    return adjust;
}

void KRSenderAdjustItem::updateWithFontSize(double points)
{
    mFontSize = points;
    mItemView->resizeWithFontSize(points);
    setFrameSize(mItemView->frameSize() * previewScale(), centerPoint());
    updateImageViewWithAddressItem();
}

void KRSenderAdjustItem::updateWithFontInfo(const KRFontDataInfo& fontInfo)
{
    mFontInfo = fontInfo;
    mItemView->updateWithFontInfo(fontInfo);
    updateImageViewWithAddressItem();
}

void KRSenderAdjustItem::updateImageViewWithAddressItem()
{
    if (!mImageView) {
        mImageView = KRAddressSnapshotImageView(bounds(), QImage());
        addSubview(mImageView);
    }
    mItemView->KREditView::setFrameRotation(0.0);
    mImageView->setFrame(bounds());
    mImageView->setImage(KRAddressObjectBase::createImage(*mItemView));
}

void KRSenderAdjustItem::viewDidUpdate()
{
    KREditView::viewDidUpdate();
    if (mImageView)
        mImageView->setFrame(bounds());
}

std::shared_ptr<KRAddressItemView> KRSenderAdjustItem::printingItemView() const
{
    return KRAddressItemView::initWithPrintingFrame(saveAdjustFrame(), mItemView->printFontSize(), mInfo, mData, mFontInfo);
}
