#pragma once

#include "KRObjectOperationContext.h"

#include <functional>
#include <memory>

class KRFramePhotoPlacement;
class KRObject;
class KRObjectEditRecorder;
class KRObjectSelection;
class KRPhotoFrameObject;
class KRSelectionCapabilities;

// The photo commands on the selection: the trim sheet over a free image, a new file for a free
// image, and a chosen photo for an empty frame photo. Each is one undo step. Main thread only.
class KRObjectPhotoCommands
{
public:
    KRObjectPhotoCommands(const KRObjectOperationContext& context, KRObjectSelection& selection,
                          const KRSelectionCapabilities& capabilities, KRObjectEditRecorder& recorder,
                          KRFramePhotoPlacement& framePhotos);

    // The trim sheet over the selected free image; OK selects it again and records one step.
    void trimSelectedObject();
    // The trim sheet over object (asynchronous); didFinish gets false at once when it cannot be
    // trimmed or another sheet is opening.
    void trimWithObject(const std::shared_ptr<KRObject>& object, const std::function<void(bool)>& didFinish);
    // A new file for the selected free image, then the trim sheet: one undo step.
    void photoReplaceSelectObject();
    // A photo chosen for the empty frame photo, put in on the next turn of the main queue.
    void addNewPhotoFramePhoto(const std::shared_ptr<KRPhotoFrameObject>& frameObject);

private:
    const KRObjectOperationContext& mContext;
    KRObjectSelection& mSelection;
    const KRSelectionCapabilities& mCapabilities;
    KRObjectEditRecorder& mRecorder;
    KRFramePhotoPlacement& mFramePhotos;
};
