/*
 * Wraps inspector edits in the undo reservation of the shared KRObjectEditServices, either in one
 * call or as separate steps for a drag.
 */
#include "KRObjectEditViewBaseController.h"

KRObjectEditViewBaseController::KRObjectEditViewBaseController(QWidget* parent)
    : QWidget(parent)
{
}

void KRObjectEditViewBaseController::recordEditing(KRUndoRecordType undoType, const std::function<bool()>& execute)
{
    auto& services = KRObjectEditServices::shared();
    const bool reserved = services.reserveUndoRecordWithType(undoType, services.selectedObjects());
    // An empty execute counts as no edit: a record reserved above is cancelled, and the edit is
    // still reported at the end.
    const bool edited = execute && execute();
    if (reserved) {
        if (edited)
            services.decideReserveUndoRecord();
        else
            services.cancelReserveUndoRecord();
    }
    services.selectObjectDidEdit();
}

void KRObjectEditViewBaseController::reserveUndoWithType(KRUndoRecordType undoType, const KRObjectList& objects)
{
    // The answer of the reservation is not passed on, so the caller is not told whether it was
    // made.
    KRObjectEditServices::shared().reserveUndoRecordWithType(undoType, objects);
}

void KRObjectEditViewBaseController::decideUndoRecord()
{
    KRObjectEditServices::shared().decideReserveUndoRecord();
}

void KRObjectEditViewBaseController::cancelUndoRecord()
{
    KRObjectEditServices::shared().cancelReserveUndoRecord();
}
