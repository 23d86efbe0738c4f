#pragma once

#include "KRObjectOperationContext.h"
#include "KRObjectSelection.h"

class KRObjectRemoval;

// The application's own copy buffer of one layout object: copy, cut and paste of the selection.
// The buffer holds copies, so later edits of the original do not reach it. Main thread only.
class KRObjectClipboard
{
public:
    KRObjectClipboard(const KRObjectOperationContext& context, KRObjectSelection& selection, KRObjectRemoval& removal);

    // Fills the buffer with a copy of the one selected object; false (buffer empty) for none,
    // several or one that cannot be copied.
    bool copySelectedObjects();
    // False, with the buffer filled, when the copyable selection cannot be erased.
    bool cutSelectedObjects();
    // Puts a copy of the buffer on the current page (centred unless arch text), selected, as one
    // undo step each.
    void addOfCopyingObject();

    const KRObjectSelection::ObjectList& copyingObjects() const { return mCopyingObjects; }
    void clear() { mCopyingObjects.clear(); }

private:
    const KRObjectOperationContext& mContext;
    KRObjectSelection& mSelection;
    KRObjectRemoval& mRemoval;
    KRObjectSelection::ObjectList mCopyingObjects;
};
