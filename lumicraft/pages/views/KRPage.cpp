/*
 * Builds an edit page from a template and manages the objects on it. initWithFrame must come
 * first, as it makes the work space that added objects go into; makeWithTemplate then sets scale
 * and sizes, puts the backgrounds under the work space and fills it through addObject. An added
 * object is held twice, as a subview of the work space and in mKindObjects, so adding and removing
 * have to keep the two in step. Sizes also come in pairs: the printing frame, and the screen frame
 * scaled from it.
 */
#include "KRPage.h"

#include "KRBackgroundPatternView.h"
#include "KRCoordinateConverter.h"
#include "KREditDataManager.h"
#include "KREditSessionObjectContext.h"
#include "KRImageView.h"
#include "KRObjectSubviews.h"
#include "KRSpaceView.h"
#include "KRTemplatePaperSizeObject.h"

#include <cmath>

KRPage::~KRPage() = default;

void KRPage::initWithFrame(const QRectF& frame)
{
    // Runs before the two spaces exist, which is why setFrame checks them for null.
    setFrame(frame);
    mWorkSpace = std::make_shared<KRSpaceView>(bounds());
    mOutlineSpace = std::make_shared<KRMarginBandView>(bounds());
    addSubview(mWorkSpace);
    // Added after the work space, so the margin band lies over the objects.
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
    // Uses the preview scale and printing size set just above; an earlier call would give the
    // frame of the previous template.
    setFrame(scaled(printingFrame(), previewScale()));
    mPhotoSlots.createSlots();
    createTemplateBackgroundObjects();
    createTemplateWorkSpaceObject();
    alignParentCenter();
    // Comes after the slots and objects are made, because it places an ID photo's frames and
    // updates the date objects.
    setDrawsOutline(paperGeometry().isMarginExists);
}

void KRPage::setFrame(const QRectF& frame)
{
    // A zero height makes the ratio infinite or NaN and a zero width makes it 0; such a frame is
    // ignored and the old one stays.
    const double aspect = frame.width() / frame.height();
    if (!std::isfinite(aspect) || aspect == 0.0)
        return;
    // The height follows from the rounded width, to keep the proportions: 100.4 by 200.7 becomes
    // 100 by 200, where rounding each side alone would give 201.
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
    // The work space covers the same print area as the page, so its printing frame follows each
    // change of size.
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
    // An ID photo keeps its size: with margins its frames move where they print whole, borderless
    // they lie where the design puts them.
    if (mTemplateInfo && mTemplateInfo->isIDPhoto())
        mPhotoSlots.placeFrames(drawsOutline ? std::optional(printableAreaOf(editedLayout(), paperGeometry())) : std::nullopt);
    updateDateObjects();
    updateView();
}

bool KRPage::outlineShown() const
{
    return mDrawsOutline && !(mTemplateInfo && mTemplateInfo->isDiscCase());
}

void KRPage::settingDidChange()
{
    updateDateObjects();
    mPhotoSlots.updatePhotoDetaile();
}

void KRPage::updateBackgroundPattern(const std::shared_ptr<KRTemplateBackgroundPattern>& record)
{
    if (!record || !mPatternView)
        return;
    const std::shared_ptr<KRTemplateBackgroundData> data = backgroundData();
    const auto current = data ? data->backgroundPattern() : nullptr;
    // The record is applied to a clone, so the view shows the new pattern while the page's
    // background data keeps its own. What the record's type does not use, the path or the colour,
    // stays as it was in the clone.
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
    // A path already stored in the pattern wins; the template's path only fills a gap, and it has
    // to be set before the view is made from the pattern.
    if (pattern && !pattern->storedFilePath())
        pattern->setFilePath(mTemplateInfo->backgroundPatternPathWithPaperSizeObject(*layout));
    mPatternView = KRBackgroundPatternView::initWithPrintingFrame(layoutRect, pattern, previewScale());
    insertSubview(mPatternView, 0);

    mBackground = std::make_shared<KRImageView>();
    mBackground->setImage(mTemplateInfo->backgroundImageWithPaperSizeObject(*layout));
    mBackground->setPrintingFrame(layoutRect);
    mBackground->setPreviewScale(previewScale());
    mBackground->setImageScaling(KRImageView::ImageScaling::ProportionallyUpOrDown);
    // Placed at the work space's own index, the image goes directly beneath it and above the
    // pattern at index 0.
    insertSubview(mBackground, indexOfSubview(mWorkSpace.get()));
}

void KRPage::createTemplateWorkSpaceObject()
{
    const std::shared_ptr<KRTemplatePaperSizeObject> layout = editedLayout();
    // editedLayout gives a layout only when there is a template, so past this check mTemplateInfo
    // can be dereferenced.
    if (!layout)
        return;
    mAddressSide.createObjects();
    KRPageKindObjects::makeObjects(*mTemplateInfo, *layout, previewScale(),
                                   [this](const std::shared_ptr<KRObject>& object) { addObject(object); });
    workSpaceObjectSort();
}

std::shared_ptr<KRTemplatePaperSizeObject> KRPage::editedLayout() const
{
    return mTemplateInfo ? mTemplateInfo->editedPaperSize() : nullptr;
}

std::shared_ptr<KRObjectContext> KRPage::objectContextForPage() const
{
    // Without a template the objects are treated as those of version 3 or later.
    return std::make_shared<KREditSessionObjectContext>(
        coordinatePaperSize(), printingFrame(), mTemplateInfo ? mTemplateInfo->isCreatedByVer3Orlater() : true, mPageUse);
}

// ------------------------------------------------------------------------------------ Objects

bool KRPage::addObject(const std::shared_ptr<KRObject>& object)
{
    // A null object counts as success, since there is nothing to refuse. False has two meanings
    // for the object: over the limit for its type it is left untouched, but when it cannot be
    // brought inside the work space it has been deleted.
    if (!object)
        return true;
    if (!mKindObjects.checkOverLimitForObjectType(KRPageKindObjects::objectTypeWithClass(object->objectClass())))
        return false;
    // The object joins the work space before the size and position checks, because inParent and
    // objectMoveCenter work against its parent.
    addObjectToWorkView(object);
    // An object that cannot print at its present size is adjusted first, and centred only if it
    // then lies outside.
    if (!object->isResizeOfScaling() && !object->canResizeWithPrintSize(object->printingFrame().size())) {
        object->adjustToSize(false);
        if (!object->inParent())
            objectMoveCenter(*object, true);
    }
    if (!object->inParent()) {
        object->deleteObject();
        return false;
    }
    mKindObjects.append(object);
    // A z-index of -1 marks an object without a place in the stack; it gets one before the sort
    // below.
    if (object->zIndex() == -1)
        object->updateViewIndex();
    workSpaceObjectSort();
    return true;
}

bool KRPage::addObjectToCenter(const std::shared_ptr<KRObject>& object)
{
    // At this point the object may have no parent, so the page's own size is used; starting from
    // the centre also helps it pass the inParent check in addObject.
    if (object)
        object->moveWithCenter(QPointF(frameSize().width() / 2.0, frameSize().height() / 2.0));
    const bool added = addObject(object);
    // Centred again, now in its real parent, because addObject may have changed its size.
    if (added && object)
        objectMoveCenter(*object, true);
    return added;
}

bool KRPage::addedFreePlacementObject(const std::shared_ptr<KRObject>& object)
{
    // Adjusted before it is added, so the size check in addObject already sees the new size.
    if (object && !object->isResizeOfScaling() && !object->canResizeWithPrintSize(object->printingFrame().size()))
        object->adjustToSize(true);
    return addObject(object);
}

void KRPage::objectMoveCenter(KRObject& object, bool /*isDefault*/)
{
    const ViewNode* parent = object.superview();
    // An object without a parent is centred on (0, 0).
    const QSizeF size = parent ? parent->frameSize() : QSizeF(0, 0);
    object.moveWithCenter(QPointF(size.width() / 2.0, size.height() / 2.0));
}

void KRPage::addObjectToWorkView(const std::shared_ptr<KRObject>& object)
{
    // The object converts for this page's paper and knows its printing frame, also in copies.
    object->setObjectContext(objectContextForPage());
    mWorkSpace->addSubview(object);
}

void KRPage::removeProcessWithObject(const std::shared_ptr<KRObject>& object)
{
    if (!object)
        return;
    // Read before the removal, as the reference passed in may be the very list entry that remove
    // takes out.
    const KRObjectClass objectClass = object->objectClass();
    mKindObjects.remove(object);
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
    // There is a single work space here, so an object has nowhere else to go; false says that it
    // was not moved.
    return false;
}

bool KRPage::moveObjectToWorkSpaceNumber(qint64 /*workspaceNumber*/, const std::shared_ptr<KRObject>& /*object*/)
{
    return false;
}

std::shared_ptr<KREditView> KRPage::workViewAtPoint(const QPointF& /*point*/) const
{
    return nullptr;
}

QList<std::shared_ptr<KRObject>> KRPage::workSpaceObjects() const
{
    return mWorkSpace ? KRObjectSubviews(*mWorkSpace) : QList<std::shared_ptr<KRObject>>();
}

KRWorkSpaceLayers KRPage::pageLayers() const
{
    return KRWorkSpaceLayers{this, std::nullopt, mPatternView, mBackground, workSpaceObjects()};
}

void KRPage::updateAllObjectZIndex()
{
    for (const auto& object : allPageObjects())
        object->updateViewIndex();
}

void KRPage::workSpaceObjectSort()
{
    // The sort is skipped on a page whose initWithFrame has not run yet.
    if (mWorkSpace)
        KRSortObjectSubviews(*mWorkSpace);
}
