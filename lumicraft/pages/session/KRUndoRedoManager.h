#pragma once

#include "KRUndoRedoInfo.h"

#include <QList>

#include <memory>

class KRObject;
class KRTemplateBackgroundPattern;

// The undo and redo stacks of the current page and the one reserved record. An edit reserves a
// record (a snapshot of the objects it will touch) before it changes anything, then decides it
// (pushed onto the undo stack, the redo stack emptied) or cancels it. While a record is reserved
// every further reservation is refused, so a held arrow key or an edit inside another edit makes
// one record. Each stack keeps the newest 10 records, newest first; the oldest one dropped has its
// photo copies' cache files deleted. Main thread only.
//
// Usage:
//   auto& undo = KRUndoRedoManager::sharedManager();
//   undo.reserveUndoRecordWithType(KRUndoRecordType::commonEdit, objects);
//   ... change the objects ...
//   undo.decideReserveUndoRecord();   // or cancelReserveUndoRecord()
class KRUndoRedoManager
{
public:
    using RecordList = QList<std::shared_ptr<KRUndoRedoInfo>>;

    // The most records a stack keeps.
    static constexpr qsizetype kStackDepth = 10;

    static KRUndoRedoManager& sharedManager();

    // ---------------------------------------------------------------- Reserving
    // Snapshots the objects as the reserved record; false, changing nothing, when a record is
    // reserved already, for type 0 or for no objects.
    bool reserveUndoRecordWithType(KRUndoRecordType type, const QList<std::shared_ptr<KRObject>>& objects);
    // Keeps a copy of pattern as the reserved record; false when a record is reserved already or
    // for no pattern.
    bool reserveUndoRecordWithBackground(KRUndoRecordType type, const std::shared_ptr<KRTemplateBackgroundPattern>& pattern);
    // Keeps the margin choice (true with margins, false borderless) as the reserved record; false
    // when a record is reserved already.
    bool reserveUndoRecordWithMargins(bool withMargins);
    // In the reserved record, the first snapshot of each object changes its type (see
    // KRUndoRedoData::changeType); objects without one, or no reserved record, change nothing.
    void reserveUndoRecordChangeType(KRUndoRecordType type, const QList<std::shared_ptr<KRObject>>& objects);
    // The reserved record, or null.
    const std::shared_ptr<KRUndoRedoInfo>& reservedUndoRecord() const { return mReserveUndoInfo; }
    // Pushes the reserved record and empties the redo stack; nothing without a reserved record.
    void decideReserveUndoRecord();
    // Drops the reserved record and deletes its photo copies' cache files.
    void cancelReserveUndoRecord();
    // Drops the reserved record and keeps its copies: a roll-back has just put them on the page.
    void dropReserveUndoRecordAfterRollBack();

    // ---------------------------------------------------------------- Stacks
    // Inserts the record at the front, first dropping (and cleaning up) the oldest when the stack is
    // full; false for none. The other stack is not touched.
    bool addUndoRecordWithInfo(const std::shared_ptr<KRUndoRedoInfo>& info);
    bool addRedoRecordWithInfo(const std::shared_ptr<KRUndoRedoInfo>& info);
    // Removes and answers the newest record (not cleaned up); null for an empty stack.
    std::shared_ptr<KRUndoRedoInfo> dequeueUndoRecord();
    std::shared_ptr<KRUndoRedoInfo> dequeueRedoRecord();
    bool canUndo() const { return !mUndoRecords.isEmpty(); }
    bool canRedo() const { return !mRedoRecords.isEmpty(); }
    // Cleans up and drops every undo record and the reservation, then clearRedoRecord().
    void clearRecords();
    // Cleans up and drops every redo record.
    void clearRedoRecord();
    // deleteData() of each snapshot; nothing for null.
    static void deleteWithInfo(const std::shared_ptr<KRUndoRedoInfo>& info);

    const RecordList& undoRecords() const { return mUndoRecords; }
    void setUndoRecords(const RecordList& records) { mUndoRecords = records; }
    const RecordList& redoRecords() const { return mRedoRecords; }
    void setRedoRecords(const RecordList& records) { mRedoRecords = records; }

private:
    KRUndoRedoManager() = default;
    static bool pushRecord(RecordList& stack, const std::shared_ptr<KRUndoRedoInfo>& info);
    static std::shared_ptr<KRUndoRedoInfo> popRecord(RecordList& stack);
    static void clearStack(RecordList& stack);

    std::shared_ptr<KRUndoRedoInfo> mReserveUndoInfo;
    RecordList mUndoRecords;
    RecordList mRedoRecords;
};
