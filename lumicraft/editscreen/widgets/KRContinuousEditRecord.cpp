/*
 * Pairs each reservation of an undo record with one decision, either over a whole press (start,
 * change, end) or around a single value, and remembers whether the reservation succeeded.
 */
#include "KRContinuousEditRecord.h"

#include "KRObjectEditServices.h"

bool KRContinuousEditRecord::reserve(KRUndoRecordType undoType)
{
    KRObjectEditServices& services = KRObjectEditServices::shared();
    return services.reserveUndoRecordWithType(undoType, services.selectedObjects());
}

void KRContinuousEditRecord::decide(bool reserved, bool keep)
{
    // A record another edit reserved is that edit's to decide.
    if (!reserved)
        return;
    if (keep)
        KRObjectEditServices::shared().decideReserveUndoRecord();
    else
        KRObjectEditServices::shared().cancelReserveUndoRecord();
}

KRContinuousEditRecord::~KRContinuousEditRecord()
{
    end(mChanged);
}

void KRContinuousEditRecord::start(KRUndoRecordType undoType)
{
    if (mPressed)
        return;
    mPressed = true;
    mChanged = false;
    mReserved = reserve(undoType);
}

void KRContinuousEditRecord::change(KRUndoRecordType undoType, const std::function<bool()>& apply)
{
    // Inside a press the answer of apply is not used; any value marks the press as changed.
    if (mPressed) {
        apply();
        mChanged = true;
        return;
    }
    const bool reserved = reserve(undoType);
    decide(reserved, apply());
}

void KRContinuousEditRecord::end(bool keep)
{
    // Makes a repeated end harmless, such as the destructor's after a normal release.
    if (!mPressed)
        return;
    decide(mReserved, keep);
    mPressed = false;
    mReserved = false;
    mChanged = false;
}
