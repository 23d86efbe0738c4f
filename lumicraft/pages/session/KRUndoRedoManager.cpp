/*
 * Holds the undo stack, the redo stack and one reserved record for an edit in progress. An edit
 * reserves the state before it starts, then either decides the record, which moves it onto the
 * undo stack and clears the redo stack, or gives it up. Both stacks have their newest record at
 * the front.
 */
#include "KRUndoRedoManager.h"

#include "KRObject.h"

KRUndoRedoManager& KRUndoRedoManager::sharedManager()
{
    static KRUndoRedoManager manager;
    return manager;
}

// ------------------------------------------------------------------------------------ Reserving

bool KRUndoRedoManager::reserveUndoRecordWithType(KRUndoRecordType type, const QList<std::shared_ptr<KRObject>>& objects)
{
    // An open reservation is kept and the new one refused, so the state from before the first
    // change survives. It has to be decided, cancelled or dropped before the next edit can
    // reserve.
    if (mReserveUndoInfo)
        return false;
    mReserveUndoInfo = KRUndoRedoInfo::initWithType(type, objects);
    return mReserveUndoInfo != nullptr;
}

bool KRUndoRedoManager::reserveUndoRecordWithBackground(KRUndoRecordType type,
                                                        const std::shared_ptr<KRTemplateBackgroundPattern>& pattern)
{
    if (mReserveUndoInfo)
        return false;
    mReserveUndoInfo = KRUndoRedoInfo::initWithBackgroundPattern(pattern, type);
    return mReserveUndoInfo != nullptr;
}

bool KRUndoRedoManager::reserveUndoRecordWithMargins(bool withMargins)
{
    if (mReserveUndoInfo)
        return false;
    mReserveUndoInfo = KRUndoRedoInfo::initWithMargins(withMargins);
    return true;
}

void KRUndoRedoManager::reserveUndoRecordChangeType(KRUndoRecordType type, const QList<std::shared_ptr<KRObject>>& objects)
{
    if (!mReserveUndoInfo)
        return;
    for (const auto& object : objects) {
        if (!object)
            continue;
        // Objects without a snapshot in the reservation are passed over. The record's own type
        // stays as it was; the change is made per snapshot.
        for (const auto& data : mReserveUndoInfo->objectDataList()) {
            if (data->objectID() == object->objectId()) {
                data->changeType(type);
                break;
            }
        }
    }
}

void KRUndoRedoManager::decideReserveUndoRecord()
{
    // Without a reservation the push fails and the redo records stay. A decided edit clears them,
    // as they lead on from a state that the edit has changed.
    if (!addUndoRecordWithInfo(mReserveUndoInfo))
        return;
    clearRedoRecord();
    mReserveUndoInfo.reset();
}

void KRUndoRedoManager::cancelReserveUndoRecord()
{
    deleteWithInfo(mReserveUndoInfo);
    mReserveUndoInfo.reset();
}

void KRUndoRedoManager::dropReserveUndoRecordAfterRollBack()
{
    // Unlike cancelReserveUndoRecord, this leaves the cache files in place, as photo copies put
    // back on the page would still need them.
    mReserveUndoInfo.reset();
}

// ------------------------------------------------------------------------------------ Stacks

bool KRUndoRedoManager::pushRecord(RecordList& stack, const std::shared_ptr<KRUndoRedoInfo>& info)
{
    if (!info)
        return false;
    // A full stack gives up its oldest record, the last one, together with the cache files of its
    // copies, before the new one goes in front.
    if (stack.size() >= kStackDepth) {
        deleteWithInfo(stack.last());
        stack.removeLast();
    }
    stack.prepend(info);
    return true;
}

std::shared_ptr<KRUndoRedoInfo> KRUndoRedoManager::popRecord(RecordList& stack)
{
    if (stack.isEmpty())
        return nullptr;
    // The files are kept here, since applying the record can put its photo copies on the page.
    return stack.takeFirst();
}

void KRUndoRedoManager::clearStack(RecordList& stack)
{
    for (const auto& info : std::as_const(stack))
        deleteWithInfo(info);
    stack.clear();
}

bool KRUndoRedoManager::addUndoRecordWithInfo(const std::shared_ptr<KRUndoRedoInfo>& info)
{
    return pushRecord(mUndoRecords, info);
}

bool KRUndoRedoManager::addRedoRecordWithInfo(const std::shared_ptr<KRUndoRedoInfo>& info)
{
    return pushRecord(mRedoRecords, info);
}

std::shared_ptr<KRUndoRedoInfo> KRUndoRedoManager::dequeueUndoRecord()
{
    return popRecord(mUndoRecords);
}

std::shared_ptr<KRUndoRedoInfo> KRUndoRedoManager::dequeueRedoRecord()
{
    return popRecord(mRedoRecords);
}

void KRUndoRedoManager::clearRecords()
{
    clearStack(mUndoRecords);
    mReserveUndoInfo.reset();
    clearRedoRecord();
}

void KRUndoRedoManager::clearRedoRecord()
{
    clearStack(mRedoRecords);
}

void KRUndoRedoManager::deleteWithInfo(const std::shared_ptr<KRUndoRedoInfo>& info)
{
    if (!info)
        return;
    for (const auto& data : info->objectDataList())
        data->deleteData();
}
