#pragma once

#include "KRObjectOperationContext.h"
#include "KRUndoRecordType.h"

#include <QString>

#include <memory>

class KRObjectSelection;
class KRPhotoFrameObject;

// Puts photos into the frame slots of the current page: a file into a frame photo, the photos of
// two slots exchanged, and a frame photo's copy put back into its slot by undo. Where the session
// manages a photo list, the list follows every change. Main thread only.
class KRFramePhotoPlacement
{
public:
    KRFramePhotoPlacement(const KRObjectOperationContext& context, KRObjectSelection& selection);

    // Puts the file into frame photo (a new photo, or the photo's own file back), registering it
    // with the photo list where the session manages one; false, with the reason shown, when the
    // list is full or the file does not load.
    bool addFramePhotoImageWithPath(const QString& path, const std::shared_ptr<KRPhotoFrameObject>& frameObject, bool isNew);
    // Exchanges the photos of two slots and selects b; false for the same frame index or when a
    // photo's file does not load (that photo is deleted).
    bool replaceFramePhotoObject(const std::shared_ptr<KRPhotoFrameObject>& a, const std::shared_ptr<KRPhotoFrameObject>& b);
    // Puts copy into its slot in place of replaced, which leaves the slot without leaving the photo
    // list: the list entry moves to the copy's management ID. Without the slot, replaced leaves the
    // page as the record's type would have it.
    void replaceFramePhotoInSlot(const std::shared_ptr<KRPhotoFrameObject>& copy,
                                 const std::shared_ptr<KRPhotoFrameObject>& replaced, KRUndoRecordType type);

private:
    const KRObjectOperationContext& mContext;
    KRObjectSelection& mSelection;
};
