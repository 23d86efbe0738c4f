#pragma once

#include "KRUndoRecordType.h"

#include <QList>

#include <memory>

class KRObject;
using KRObjectList = QList<std::shared_ptr<KRObject>>;

// What the inspectors ask of the edit session: the selected layout objects, the notice that
// they were edited, and the one reserved undo record. The edit session installs its object
// operation and undo manager here.
// Main thread only.
class KRObjectEditServices
{
public:
    virtual ~KRObjectEditServices() = default;

    // The installed services; without one, the safe "no" (KRInstalledService logs the omission).
    static KRObjectEditServices& shared();
    // Installs the services (null: none).
    static void install(std::shared_ptr<KRObjectEditServices> services);

    // The layout objects selected on the current page.
    virtual KRObjectList selectedObjects() = 0;
    // Tells the object operation's delegate that the selected objects were edited.
    virtual void selectObjectDidEdit() = 0;
    // Reserves an undo record of the type capturing the objects' present state; false, changing
    // nothing, when a record is already reserved.
    virtual bool reserveUndoRecordWithType(KRUndoRecordType type, const KRObjectList& objects) = 0;
    // Adds the reserved record to the undo history (clearing the redo history and the reservation).
    virtual void decideReserveUndoRecord() = 0;
    // Drops the reserved record.
    virtual void cancelReserveUndoRecord() = 0;
};
