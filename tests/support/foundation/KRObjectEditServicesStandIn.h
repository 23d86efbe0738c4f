#pragma once

#include "KRObjectEditServices.h"

#include <optional>

// The edit session until the real one is installed: a settable selection, a count of edit
// notices and an undo history of (type, objects) records with one reservation.
class KRObjectEditServicesStandIn : public KRObjectEditServices
{
public:
    struct UndoRecord
    {
        KRUndoRecordType type = KRUndoRecordType::none;
        KRObjectList objects;
    };

    KRObjectList selectedObjects() override { return mSelection; }
    void selectObjectDidEdit() override { ++mEditNotices; }
    bool reserveUndoRecordWithType(KRUndoRecordType type, const KRObjectList& objects) override;
    void decideReserveUndoRecord() override;
    void cancelReserveUndoRecord() override { mReserved.reset(); }

    void setSelectedObjects(const KRObjectList& objects) { mSelection = objects; }
    int editNotices() const { return mEditNotices; }
    const QList<UndoRecord>& undoHistory() const { return mHistory; }
    bool hasReservedRecord() const { return mReserved.has_value(); }

private:
    KRObjectList mSelection;
    int mEditNotices = 0;
    QList<UndoRecord> mHistory;
    std::optional<UndoRecord> mReserved;
};
