#pragma once

#include "KRObjectOperationContext.h"
#include "KRObjectSelection.h"

class KRObjectEditRecorder;

// Deletes layout objects from the current page: the selection on a command, given objects, and
// the objects an edit left outside their parent. Each deletion is one undo step. Main thread only.
class KRObjectRemoval
{
public:
    KRObjectRemoval(const KRObjectOperationContext& context, KRObjectSelection& selection, KRObjectEditRecorder& recorder);

    // Deletes the selection (after the "conf_delete_item" question when confirm); false when refused.
    bool removeSelectedObject(bool confirm);
    // Deletes objects, recording the removal (after the question when isConfirm); false when one
    // of them cannot be erased or the user refused.
    bool removeObjects(const KRObjectSelection::ObjectList& objects, bool isConfirm);
    // True when no selected object left its parent, or those that did were deleted after
    // confirmation; false rolls the edit back.
    bool removeOutOfParentViewObjects();

private:
    const KRObjectOperationContext& mContext;
    KRObjectSelection& mSelection;
    KRObjectEditRecorder& mRecorder;
};
