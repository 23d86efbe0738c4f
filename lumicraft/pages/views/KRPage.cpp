#include "KRPage.h"

#include "KRBackgroundPatternView.h"
#include "KRCoordinateConverter.h"
#include "KREditDataManager.h"
#include "KREditSessionObjectContext.h"
#include "KRImageView.h"
#include "KRPageKinds.h"
#include "KRSafePath.h"
#include "KRSpaceView.h"
#include "KRTemplatePaperSizeObject.h"

#include <cmath>

KRPage::~KRPage() = default;

void KRPage::initWithFrame(const QRectF& frame)
{
    setFrame(frame);
    mWorkSpace = std::make_shared<KRSpaceView>(bounds());
    mOutlineSpace = std::make_shared<KRSpaceView>(bounds());
    addSubview(mWorkSpace);
    addSubview(mOutlineSpace);
    setDisplayScale(1.0);
}

void KRPage::makeWithTemplate(const std::shared_ptr<KRTemplateInfo>& templateInfo)
{
    mTemplateInfo = templateInfo;
    if (mTemplateInfo)
        KREditDataManager::sharedManager().setIsCreateByVer3OrlaterPage(mTemplateInfo->isCreatedByVer3Orlater());
    KRCoordinateConverter::converter().initApplicationPaperSize(coordinatePaperSize());
    updatePreviewScale();
    setPrintingFrameSize(applicationPaperSize());
    setFrame(scaled(printingFrame(), previewScale()));
    createTemplatePhotoFrameObjects();
    createTemplateBackgroundObjects();
    createTemplateWorkSpaceObject();
    alignParentCenter();
    setDrawsOutline(paperGeometry().isMarginExists);
}

void KRPage::setFrame(const QRectF& frame)
{
    const double aspect = frame.width() / frame.height();
    if (!std::isfinite(aspect) || aspect == 0.0)
        return;
    const double width = std::round(frame.width());
    KREditView::setFrame(QRectF(std::round(frame.x()), std::round(frame.y()), width, std::round(width / aspect)));
    if (mWorkSpace)
        mWorkSpace->setFrame(bounds());
    if (mOutlineSpace)
        mOutlineSpace->setFrame(bounds());
}

void KRPage::setPrintingFrameSize(const QSizeF& size)
{
    KREditView::setPrintingFrameSize(size);
    if (mWorkSpace)
        mWorkSpace->setPrintingFrame(printingFrame());
}

void KRPage::setDisplayScale(double scale)
{
    mDisplayScale = scale;
    updatePreviewScale();
    changeObjectsScale();
}

void KRPage::setDrawsOutline(bool drawsOutline)
{
    mDrawsOutline = drawsOutline;
    updateDateObjects();
    updateView();
}

QSizeF KRPage::applicationPaperSize() const
{
    const KRPrinterPaperGeometry geometry = paperGeometry();
    const QSizeF size = geometry.applicationPaperRect.size();
    const std::shared_ptr<KRTemplatePaperSizeObject> layout = editedLayout();
    const KROrientation orientation = layout ? layout->orientation() : KROrientation::portrait;
    if ((orientation == KROrientation::landscape) == (geometry.selectedOrientaion == KROrientation::landscape))
        return size;
    return size.transposed();
}

QSizeF KRPage::coordinatePaperSize() const
{
    return applicationPaperSize();
}

void KRPage::updateBackgroundPattern(const std::shared_ptr<KRTemplateBackgroundPattern>& record)
{
    if (!record || !mPatternView)
        return;
    const std::shared_ptr<KRTemplateBackgroundData> data = backgroundData();
    const auto current = data ? data->backgroundPattern() : nullptr;
    auto shown = current ? current->clone() : std::make_shared<KRTemplateBackgroundPattern>();
    shown->setType(record->type());
    if (record->type() != KRBackgroundType::color)
        shown->setFilePath(record->filePath());
    else
        shown->setPatternColor(record->patternColor());
    mPatternView->updateWithPatternInfo(shown);
}

std::shared_ptr<KRTemplateBackgroundPattern> KRPage::currentBackgroundPattern() const
{
    return mPatternView ? mPatternView->templateBackgroundPattern() : nullptr;
}

void KRPage::createTemplateBackgroundObjects()
{
    const std::shared_ptr<KRTemplatePaperSizeObject> layout = editedLayout();
    if (!layout)
        return;
    const QRectF layoutRect(layout->topleft(), layout->size());
    setBackgroundData(layout->backgroundData());
    const std::shared_ptr<KRTemplateBackgroundData> data = backgroundData();
    const auto pattern = data ? data->backgroundPattern() : nullptr;
    if (pattern && !pattern->storedFilePath())
        pattern->setFilePath(mTemplateInfo->backgroundPatternPathWithPaperSizeObject(*layout));
    mPatternView = KRBackgroundPatternView::initWithPrintingFrame(layoutRect, pattern, previewScale());
    insertSubview(mPatternView, 0);

    mBackground = std::make_shared<KRImageView>();
    mBackground->setImage(mTemplateInfo->backgroundImageWithPaperSizeObject(*layout));
    mBackground->setPrintingFrame(layoutRect);
    mBackground->setPreviewScale(previewScale());
    mBackground->setImageScaling(KRImageView::ImageScaling::ProportionallyUpOrDown);
    insertSubview(mBackground, indexOfSubview(mWorkSpace.get()));
}

void KRPage::createTemplateWorkSpaceObject()
{
    const std::shared_ptr<KRTemplatePaperSizeObject> layout = editedLayout();
    if (!layout)
        return;
    createAddressSideObjects();
    const KRPageKinds& kinds = KRPageKinds::shared();
    const double scale = previewScale();
    if (kinds.stamp.isBuilt() && layout->cliparts()) {
        for (const auto& clipart : *layout->cliparts()) {
            // A name that is not one file of the template's folder is a missing file.
            if (!clipart->filePath() && mTemplateInfo->directory())
                clipart->setFilePath(
                    KRSafePath::childPath(*mTemplateInfo->directory(), clipart->clipartName().value_or(QString())));
            addObject(kinds.stamp.make(clipart, scale));
        }
    }
    if (kinds.text.isBuilt() && layout->messages()) {
        for (const auto& message : *layout->messages())
            addObject(kinds.text.make(message, scale));
    }
    if (kinds.shape.isBuilt() && layout->shapes()) {
        for (const auto& shape : *layout->shapes())
            addObject(kinds.shape.make(shape, scale));
    }
    if (kinds.additionalImage.isBuilt() && layout->photos()) {
        for (const auto& photo : *layout->photos()) {
            if (photo->frameIndex() == -1)
                addObject(kinds.additionalImage.make(photo, scale));
        }
    }
    workSpaceObjectSort();
}

bool KRPage::addObject(const std::shared_ptr<KRObject>& object)
{
    if (!object)
        return true;
    if (!checkOverLimitForObjectType(objectTypeWithClass(object->objectClass())))
        return false;
    addObjectToWorkView(object);
    if (!object->isResizeOfScaling() && !object->canResizeWithPrintSize(object->printingFrame().size())) {
        object->adjustToSize(false);
        if (!object->inParent())
            objectMoveCenter(*object, true);
    }
    if (!object->inParent()) {
        object->deleteObject();
        return false;
    }
    addListWithObject(object);
    if (object->zIndex() == -1)
        object->updateViewIndex();
    workSpaceObjectSort();
    return true;
}

bool KRPage::addObjectToCenter(const std::shared_ptr<KRObject>& object)
{
    if (object)
        object->moveWithCenter(QPointF(frameSize().width() / 2.0, frameSize().height() / 2.0));
    const bool added = addObject(object);
    if (added && object)
        objectMoveCenter(*object, true);
    return added;
}

bool KRPage::addedFreePlacementObject(const std::shared_ptr<KRObject>& object)
{
    if (object && !object->isResizeOfScaling() && !object->canResizeWithPrintSize(object->printingFrame().size()))
        object->adjustToSize(true);
    return addObject(object);
}

void KRPage::objectMoveCenter(KRObject& object, bool /*isDefault*/)
{
    const ViewNode* parent = object.superview();
    const QSizeF size = parent ? parent->frameSize() : QSizeF(0, 0);
    object.moveWithCenter(QPointF(size.width() / 2.0, size.height() / 2.0));
}

void KRPage::addObjectToWorkView(const std::shared_ptr<KRObject>& object)
{
    // The object converts for this page's paper and knows its printing frame, also in copies.
    object->setObjectContext(objectContextForPage());
    mWorkSpace->addSubview(object);
}

std::shared_ptr<KRObjectContext> KRPage::objectContextForPage() const
{
    return std::make_shared<KREditSessionObjectContext>(
        coordinatePaperSize(), printingFrame(), mTemplateInfo ? mTemplateInfo->isCreatedByVer3Orlater() : true, mPageUse);
}

QList<std::shared_ptr<KRObject>>* KRPage::listForClass(KRObjectClass objectClass)
{
    switch (objectClass) {
    case KRObjectClass::AdditionalImage: return &mAdditionalImages;
    case KRObjectClass::Stamp: return &mStampObjects;
    case KRObjectClass::Text: return &mTextObjects;
    case KRObjectClass::Shape: return &mShapeObjects;
    default: return nullptr;
    }
}

void KRPage::addListWithObject(const std::shared_ptr<KRObject>& object)
{
    if (auto* list = object ? listForClass(object->objectClass()) : nullptr)
        list->append(object);
}

void KRPage::removeProcessWithObject(const std::shared_ptr<KRObject>& object)
{
    if (!object)
        return;
    const KRObjectClass objectClass = object->objectClass();
    // object may be the list's own entry: it is not read after leaving the list.
    if (auto* list = listForClass(objectClass))
        list->removeOne(std::shared_ptr<KRObject>(object));
    if (objectClass == KRObjectClass::PhotoFrame)
        updateDateObjects();
}

void KRPage::removeWithObject(const std::shared_ptr<KRObject>& object)
{
    if (!object)
        return;
    object->remove();
    removeProcessWithObject(object);
}

void KRPage::deleteWithObject(const std::shared_ptr<KRObject>& object)
{
    if (!object)
        return;
    object->deleteObject();
    removeProcessWithObject(object);
}

bool KRPage::moveObjectToSelectedWorkSpace(const std::shared_ptr<KRObject>& /*object*/, qint64 /*workspaceNumber*/)
{
    return false;
}

bool KRPage::moveObjectToWorkSpaceNumber(qint64 /*workspaceNumber*/, const std::shared_ptr<KRObject>& /*object*/)
{
    return false;
}

std::shared_ptr<KRTemplatePaperSizeObject> KRPage::editedLayout() const
{
    return mTemplateInfo ? mTemplateInfo->editedPaperSize() : nullptr;
}

KRPrinterPaperGeometry KRPage::paperGeometry()
{
    return KRPrinterServices::shared().selectedPaperGeometry();
}
