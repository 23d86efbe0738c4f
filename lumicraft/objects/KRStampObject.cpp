/*
 * Makes stamps from a catalogue file or a saved clip-art record, writes them back to a record, and
 * copies them. Both factories set the preview scale and image before the print geometry, then
 * update the view's frame from it and refresh. Printing works on a clone, so the stamp on the page
 * keeps its preview size.
 */
#include "KRStampObject.h"

#include "KRCustom.h"
#include "KRTemplateClipArt.h"

std::shared_ptr<KRStampObject> KRStampObject::initWithObjectInfo(const QString& fileName, const QString& objectPath,
                                                                 double scale)
{
    const QImage image = KRCustom::initWithFirstContentsOfFile(objectPath);
    // Tested before the stamp is created, so a failed load leaves nothing half built.
    if (image.isNull())
        return nullptr;
    auto stamp = std::make_shared<KRStampObject>();
    stamp->setPreviewScale(scale);
    stamp->mClipArtId = fileName;
    stamp->setFilePath(objectPath);
    stamp->setImage(image);
    // One pixel is one print unit: a 360-pixel image is an inch wide at scale 1.
    stamp->setPrintingBasisSize(QSizeF(image.size()));
    stamp->setPrintingFrame(QRectF(QPointF(0, 0), QSizeF(image.size())));
    stamp->updateFrameBasedPrintFrame();
    stamp->viewDidUpdate();
    return stamp;
}

std::shared_ptr<KRStampObject> KRStampObject::initWithClipArt(const std::shared_ptr<KRTemplateClipArt>& clipArt, double scale,
                                                              const std::shared_ptr<KRObjectContext>& context)
{
    if (!clipArt)
        return nullptr;
    auto stamp = std::make_shared<KRStampObject>();
    stamp->setObjectContext(context);
    stamp->setPreviewScale(scale);
    stamp->mClipArtId = clipArt->clipartName().value_or(QString());
    stamp->setFilePath(clipArt->filePath().value_or(QString()));
    stamp->setZIndex(clipArt->zIndex());
    stamp->setWorkSpaceNumber(clipArt->workSpaceNumber());
    // Comes after the context and the file path, which must be in place when the image is asked
    // for.
    stamp->setImage(stamp->originalImage());
    // The basis size stays unscaled and only the frame takes the scale: a 360 by 180 record at
    // scale 0.5 gets a 180 by 90 frame. createTemplateClipart() saves size and scale separately,
    // so repeated saves do not shrink the basis.
    stamp->setPrintingBasisSize(clipArt->size());
    stamp->setPrintingFrame(
        stamp->initPrintingFrameWithCenter(clipArt->center(), clipArt->size() * clipArt->scale(), clipArt->angle()));
    stamp->updateFrameBasedPrintFrame();
    stamp->initFrameRotation(clipArt->angle());
    stamp->viewDidUpdate();
    return stamp;
}

std::shared_ptr<KRTemplateClipArt> KRStampObject::createTemplateClipart() const
{
    auto record = std::make_shared<KRTemplateClipArt>();
    record->setClipartName(mClipArtId);
    record->setFilePath(filePath());
    record->setCenter(saveCenter());
    record->setSize(printingBasisSize());
    record->setScale(scale());
    record->setAngle(frameRotation());
    record->setZIndex(viewsIndex());
    record->setWorkSpaceNumber(workSpaceNumber());
    return record;
}

std::shared_ptr<KREditView> KRStampObject::printingView()
{
    std::shared_ptr<KREditView> copy = clone();
    copy->resizeForPrinting();
    return copy;
}

std::shared_ptr<KREditView> KRStampObject::clone()
{
    std::shared_ptr<KREditView> copy = KRBaseImageObject::clone();
    if (auto* stamp = dynamic_cast<KRStampObject*>(copy.get())) {
        stamp->mClipArtId = mClipArtId;
        // The view's frame is derived again from the print frame, and the rotation is applied
        // after it.
        stamp->setFrame(scaled(printingFrame(), previewScale()));
        stamp->setFrameRotation(frameRotation(), false);
        stamp->viewDidUpdate();
    }
    return copy;
}
