/*
 * Keeps at most one undo record pending: a second reservation is refused until the first is
 * committed or cancelled.
 */
#include "KRObjectEditServicesStandIn.h"

bool KRObjectEditServicesStandIn::reserveUndoRecordWithType(KRUndoRecordType type, const KRObjectList& objects)
{
    if (mReserved)
        return false;
    mReserved = UndoRecord{type, objects};
    return true;
}

void KRObjectEditServicesStandIn::decideReserveUndoRecord()
{
    if (!mReserved)
        return;
    mHistory.append(*mReserved);
    mReserved.reset();
}
