#include "KRCustomPaperView.h"

#include "KRCustomPhotoFrame.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplatePaperSizeObject.h"

#include <QPainter>

void KRCustomPaperView::makeWithPaperSizeInfo(const std::shared_ptr<KRTemplatePaperSizeObject>& paperSizeObject)
{
    mPaperSizeObject = paperSizeObject;
    setPrintingFrameSize(applicationPaperSize());
    updatePreviewScale();
    setFrame(scaled(printingFrame(), previewScale()));
    alignParentCenter();
    if (mPaperSizeObject && mPaperSizeObject->imageFrames())
        addImageFrames(*mPaperSizeObject->imageFrames());
}

void KRCustomPaperView::addImageFrames(const QList<std::shared_ptr<KRTemplateImageFrame>>& imageFrames)
{
    for (const auto& imageFrame : imageFrames) {
        if (imageFrame)
            addObject(KRCustomPhotoFrame::initWithImageFrame(*imageFrame, previewScale()));
    }
}

QList<std::shared_ptr<KRCustomPhotoFrame>> KRCustomPaperView::customPhotoFrames() const
{
    QList<std::shared_ptr<KRCustomPhotoFrame>> frames;
    for (const auto& object : objectsForClass(KRObjectClass::CustomPhotoFrame))
        frames.append(std::static_pointer_cast<KRCustomPhotoFrame>(object));
    return frames;
}

std::shared_ptr<KRTemplatePaperSizeObject> KRCustomPaperView::savePaperSizeObject() const
{
    if (!mPaperSizeObject)
        return nullptr;
    auto saved = mPaperSizeObject->clone();
    KRRecordList<KRTemplateImageFrame> records;
    for (const auto& slot : customPhotoFrames())
        records.append(slot->createImageFrame());
    saved->setImageFrames(records);
    saved->reconfigImageFrameInfo();
    return saved;
}

void KRCustomPaperView::updateViewLayout()
{
    updatePreviewScale();
    changeObjectsScale();
    alignParentCenter();
}

bool KRCustomPaperView::addObject(const std::shared_ptr<KRObject>& object)
{
    if (object && object->objectClass() == KRObjectClass::CustomPhotoFrame && customPhotoFrames().size() >= kFrameLimit)
        return false;
    return KRPage::addObject(object);
}

QSizeF KRCustomPaperView::applicationPaperSize() const
{
    return mPaperSizeObject ? mPaperSizeObject->applicationPaperSize() : QSizeF(0, 0);
}

std::shared_ptr<KREditView> KRCustomPaperView::thumbnailView()
{
    auto thumbnail = KRPage::create<KRCustomPaperView>(scaled(printingFrame(), thumbnailScale()));
    thumbnail->mPaperSizeObject = mPaperSizeObject;
    thumbnail->setPrintingFrameSize(printingFrame().size());
    thumbnail->setPreviewScale(thumbnailScale());
    thumbnail->setFrame(scaled(printingFrame(), thumbnailScale()));
    for (const auto& slot : customPhotoFrames())
        thumbnail->addSubview(slot->thumbnailView());
    return thumbnail;
}

void KRCustomPaperView::drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context)
{
    KRPage::drawRect(painter, rect, context);
    painter.fillRect(rect, Qt::white);
}
