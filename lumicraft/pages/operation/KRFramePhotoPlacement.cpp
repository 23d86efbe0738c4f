/*
 * Fills, exchanges and restores the photos in the current page's frame slots. A photo's management
 * ID ties it to its photo list entry, so each operation updates the list together with the slot
 * when the session manages one. Frame indexes are passed to the list less one: frame index 3
 * becomes list position 2.
 */
#include "KRFramePhotoPlacement.h"

#include "KREditDataManager.h"
#include "KREffectInfo.h"
#include "KRErrorAlerts.h"
#include "KRIdentifier.h"
#include "KRImageCachePath.h"
#include "KRObjectSelection.h"
#include "KRPage.h"
#include "KRPageDataManager.h"
#include "KRPhotoDetail.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRPhotoListServices.h"
#include "KRVivoraInfo.h"

namespace {

// What a frame photo shows: its file, settings and management ID.
struct FramePhotoContent
{
    QString path;
    std::shared_ptr<KRVivoraInfo> vivoraInfo;
    std::shared_ptr<KREffectInfo> effectInfo;
    QString manageID;
};

// The correction and effect are cloned, so the result does not change when the photo it was read
// from is given other content.
FramePhotoContent contentOf(const KRPhotoFrameObject& photo)
{
    return {photo.originalPath(), photo.vivoraInfo() ? photo.vivoraInfo()->clone() : nullptr,
            photo.effectInfo() ? photo.effectInfo()->clone() : nullptr, photo.manageID()};
}

// The old image goes first, and the settings are in place before the file is set. An empty path
// leaves the photo without an image but still gives it the management ID, so an empty slot can
// take part in an exchange.
void giveContent(KRPhotoFrameObject& photo, const FramePhotoContent& content)
{
    photo.removeObjectImage();
    photo.setManageID(content.manageID);
    if (content.path.isEmpty())
        return;
    photo.setVivoraInfo(content.vivoraInfo);
    photo.setEffectInfo(content.effectInfo);
    photo.setImageWithPath(content.path, true);
}

// Whether the photo's file (if any) loads; one that does not is deleted, after its alert.
bool keepsLoadableImage(KRPhotoFrameObject& photo)
{
    if (photo.originalPath().isEmpty() || KRPhotoObject::imageCanLoadWithPath(photo.originalPath(), true))
        return true;
    photo.deleteObject();
    return false;
}

// For these record types the replaced photo's cached images are removed; with no slot to return
// to, they also decide between deleting the photo and merely removing it.
bool dropsCachedImages(KRUndoRecordType type)
{
    return type == KRUndoRecordType::photoCorrection || type == KRUndoRecordType::photoReplace;
}

}  // namespace

KRFramePhotoPlacement::KRFramePhotoPlacement(const KRObjectOperationContext& context, KRObjectSelection& selection)
    : mContext(context)
    , mSelection(selection)
{
}

bool KRFramePhotoPlacement::addFramePhotoImageWithPath(const QString& path,
                                                       const std::shared_ptr<KRPhotoFrameObject>& frameObject, bool isNew)
{
    if (!frameObject)
        return false;
    const bool managesList = mContext.editData.isManagePhotoListMode();
    // The fresh identifier is kept only for a new photo; a photo getting its own file back
    // overrides it with the management ID it already has.
    KRPhotoListServices::Image image{path, KRIdentifier::newUUIDString()};
    if (managesList) {
        if (isNew)
            frameObject->setManageID(image.imageID);
        else
            image.imageID = frameObject->manageID();
        // The entry is registered before the file is set, so a refusal by the list returns without
        // touching the photo's image.
        if (!KRPhotoListServices::shared().addImage(image, true, mContext.pageData.currentPageIndex(),
                                                    frameObject->frameIndex() - 1)) {
            KRErrorAlerts::shared().alertOverLimitImage();
            return false;
        }
    } else if (isNew) {
        frameObject->setManageID(KRImageCachePath::newManagementID());
    }
    if (frameObject->setImageWithPath(path, true))
        return true;
    // The file did not load: the slot stays empty, so the list does not keep the entry either.
    if (managesList)
        KRPhotoListServices::shared().deleateAtImageID(image.imageID);
    return false;
}

bool KRFramePhotoPlacement::replaceFramePhotoObject(const std::shared_ptr<KRPhotoFrameObject>& a,
                                                    const std::shared_ptr<KRPhotoFrameObject>& b)
{
    if (!a || !b || a->frameIndex() == b->frameIndex())
        return false;
    // The check stops at the first failure: if a's file does not load, a is deleted and b is not
    // examined.
    if (!keepsLoadableImage(*a) || !keepsLoadableImage(*b))
        return false;
    // Both contents are read before either photo is written. If a holds x.jpg and b holds y.jpg,
    // writing b first would lose y.jpg, and both slots would end up with x.jpg.
    const FramePhotoContent ofA = contentOf(*a);
    const FramePhotoContent ofB = contentOf(*b);
    giveContent(*b, ofA);
    giveContent(*a, ofB);
    // The list makes the same exchange, named by the ID a had before it and the position of b:
    // with b at frame index 4, that ID goes to position 3.
    if (mContext.editData.isManagePhotoListMode())
        KRPhotoListServices::shared().replaceToImageID(ofA.manageID, b->frameIndex() - 1);
    mSelection.select(b, false);
    return true;
}

void KRFramePhotoPlacement::replaceFramePhotoInSlot(const std::shared_ptr<KRPhotoFrameObject>& copy,
                                                    const std::shared_ptr<KRPhotoFrameObject>& replaced, KRUndoRecordType type)
{
    const std::shared_ptr<KRPage> page = mContext.currentPage();
    if (!page)
        return;
    // The slot is looked up by the copy's own frame index, so the copy returns to the place it was
    // recorded in, provided the current page still has it.
    const std::shared_ptr<KRPhotoFrame> slot = page->photoSlots().photoFrameAtFrameIndex(copy->frameIndex());
    if (!slot) {
        // Nowhere to put the copy: the photo leaves as a deletion or removal would.
        if (dropsCachedImages(type))
            page->deleteWithObject(replaced);
        else
            page->removeWithObject(replaced);
        return;
    }
    // The replaced photo leaves its slot but not the photo list: the copy takes over its entry and
    // its caption.
    if (dropsCachedImages(type))
        replaced->removeCacheImage();
    slot->setPhotoFrameObject(copy);
    slot->updateNoImageView();
    // Captions are matched by pointer, so only those attached to the replaced photo change; each
    // gets the copy before its view is updated.
    for (const auto& caption : page->photoSlots().photoDetails()) {
        if (caption->photoObject() == replaced) {
            caption->setPhotoObject(copy);
            caption->updateView();
        }
    }
    if (!mContext.editData.isManagePhotoListMode())
        return;
    KRPhotoListServices& photoList = KRPhotoListServices::shared();
    // The old entry is removed by the replaced photo's ID before the copy's is added at its frame
    // position. A copy without an image adds nothing, so the list then only loses the old entry.
    photoList.deleateAtImageID(replaced->manageID());
    if (copy->hasImage()) {
        photoList.addImage({copy->originalPath(), copy->manageID()}, true, mContext.pageData.currentPageIndex(),
                           copy->frameIndex() - 1);
    }
}
