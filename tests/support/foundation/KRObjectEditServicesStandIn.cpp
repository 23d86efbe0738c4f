#include "KRObjectEditServicesStandIn.h"

bool KRObjectEditServicesStandIn::reserveUndoRecordWithType(unsigned type, const KRObjectList& objects)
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
