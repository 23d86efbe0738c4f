// The edit area's adding of new objects: drawn texts and shapes, catalogue stamps and trimmed free
// images, each recorded on the page as one undo step.
#include "KREditAreaViewController.h"

#include "KRAddNewObjectView.h"
#include "KRAdditionalImageObject.h"
#include "KRContentsObjectInfo.h"
#include "KREditDataManager.h"
#include "KRObjectOperation.h"
#include "KRPage.h"
#include "KRShapeObject.h"
#include "KRStampObject.h"
#include "KRTextObject.h"
#include "KRTrackingView.h"
#include "KRUndoRedoData.h"
#include "KRUndoRedoManager.h"
#include "KRUtil.h"

// ------------------------------------------------------------------------------------ Adding objects

bool KREditAreaViewController::checkOverLimitForObjectType(KRLimitedObjectType objectType) const
{
    const std::shared_ptr<KRPage> page = currentPage();
    // The null test comes first, so without a page the answer is false and the limit check, with
    // its alert, is never reached.
    return page && page->kindObjects().checkOverLimitForObjectType(objectType);
}

void KREditAreaViewController::showAddNewObjectView(std::function<void(const QRectF&)> didSelect)
{
    // The overlay gets the page host's current bounds on each call, since the host may have been
    // resized since the last drawing. The drawn rectangle is later read in page host coordinates
    // by printingFrameFromHostRect().
    mAddNewObjectView->setFrame(mEditPageView->bounds());
    mAddNewObjectView->showSelectFrame(std::move(didSelect));
}

void KREditAreaViewController::showAddNewShapeObjectWithType(KRShapeType shapeType,
                                                             std::function<void(const QRectF&, double)> didSelect)
{
    mAddNewObjectView->setFrame(mEditPageView->bounds());
    // pagePreviewScale() is 0 while no page is shown.
    mAddNewObjectView->showSelectShapeWithType(shapeType, pagePreviewScale(), std::move(didSelect));
}

QRectF KREditAreaViewController::printingFrameFromHostRect(const QRectF& rect) const
{
    const std::shared_ptr<KRPage> page = currentPage();
    if (!page)
        return QRectF();
    // Two steps: the rectangle first moves from the page host's to the page's own coordinates,
    // then position and size are both multiplied by the print scale. With a print scale of 4, a
    // rectangle at (10, 20) of 50 x 30 in the page becomes (40, 80) and 200 x 120.
    const QRectF inPage = page->convertRectFromView(rect, mEditPageView.get());
    const double printScale = page->printScale();
    return QRectF(inPage.topLeft() * printScale, inPage.size() * printScale);
}

void KREditAreaViewController::addNewText()
{
    // The text is added one main loop turn later, so the overlay's callback has returned before
    // the object is selected and its editor opens.
    showAddNewObjectView(
        [this](const QRectF& rect) { KRUtil::executeOnNextMainTurn(this, [this, rect] { addNewTextInRect(rect); }); });
}

void KREditAreaViewController::addNewTextInRect(const QRectF& rect)
{
    // Looked up here and not captured when drawing began, because the page may have been replaced
    // or unloaded since.
    const std::shared_ptr<KRPage> page = currentPage();
    if (!page)
        return;
    const auto text = KRTextObject::initWithPrintingFrame(printingFrameFromHostRect(rect), page->previewScale());
    // editSelectObject() works on the selection, so the text has to be added with selecting on,
    // and nothing is edited when the page refuses it.
    if (addObjectToPage(text, false, true))
        KRObjectOperation::sharedOperation().editSelectObject();
}

void KREditAreaViewController::addNewShapeWithType(KRShapeType shapeType)
{
    if (shapeType == KRShapeType::none)
        return;
    showAddNewShapeObjectWithType(
        shapeType, [this, shapeType](const QRectF& rect, double rotation) { addNewShapeInRect(shapeType, rect, rotation); });
}

void KREditAreaViewController::addNewShapeInRect(KRShapeType shapeType, const QRectF& rect, double rotation)
{
    const std::shared_ptr<KRPage> page = currentPage();
    if (!page)
        return;
    const auto shape = KRShapeObject::initWithPrintingFrame(printingFrameFromHostRect(rect), shapeType, page->previewScale());
    if (!shape)
        return;
    // The rotation is set after the shape was built from its frame, so the view frame is updated
    // before the page receives the shape.
    shape->setFrameRotation(rotation);
    shape->updateViewFrame();
    addObjectToPage(shape, false, true);
}

void KREditAreaViewController::addStamp(const std::shared_ptr<KRContentsObjectInfo>& objectInfo)
{
    const std::shared_ptr<KRPage> page = currentPage();
    // The limit is checked before the stamp is created, so a refused stamp leaves no object and no
    // undo record.
    if (!page || !objectInfo || !page->kindObjects().checkOverLimitForObjectType(KRLimitedObjectType::stamp))
        return;
    const auto stamp = KRStampObject::initWithObjectInfo(objectInfo->fileName().value_or(QString()), objectInfo->objectPath(),
                                                         page->previewScale());
    if (stamp)
        addObjectToPage(stamp, true, false);
}

void KREditAreaViewController::addImageObjectWithUrl(const QUrl& url)
{
    const std::shared_ptr<KRPage> page = currentPage();
    if (!page)
        return;
    const auto image = KRAdditionalImageObject::initWithImageUrl(url.toLocalFile(), page->previewScale());
    if (!image)
        return;
    // Trimming reports back through a callback, by which time this controller may be gone: the
    // QPointer is then null and nothing is added. The lambda's shared pointer keeps the image
    // alive until then.
    KRObjectOperation::sharedOperation().trimWithObject(
        image, [guard = QPointer<KREditAreaViewController>(this), image](bool finished) {
            if (finished && guard)
                guard->addObjectToPage(image, true, true);
        });
}

bool KREditAreaViewController::addObjectToPage(const std::shared_ptr<KRObject>& object, bool addCenter, bool selecting)
{
    const std::shared_ptr<KRPage> page = currentPage();
    if (!page || !object)
        return false;
    object->setIsNewCreate(true);
    const bool added = addCenter ? page->addObjectToCenter(object) : page->addedFreePlacementObject(object);
    // A refusal leaves before the selection, the edited mark, the undo stack and the delegate are
    // touched.
    if (!added)
        return false;
    if (selecting)
        KRObjectOperation::sharedOperation().select(object, false);
    KREditDataManager::sharedManager().setIsEdited(true);
    KRUndoRedoManager& undo = KRUndoRedoManager::sharedManager();
    // The record is reserved first and committed only if the reservation succeeded. The edited
    // mark and the notice below do not depend on it.
    if (undo.reserveUndoRecordWithType(KRUndoRecordType::add, {object}))
        undo.decideReserveUndoRecord();
    // Told last, so the delegate finds the object on the page, the selection made and the undo
    // record in place.
    tellDelegate([](KREditAreaViewControllerDelegate& delegate) { delegate.editAreaDidUpdate(); });
    return true;
}
