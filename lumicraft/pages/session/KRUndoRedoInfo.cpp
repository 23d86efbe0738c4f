/*
 * Builds undo records from objects, ready snapshots, a background pattern or a margin choice.
 * Where there is nothing to record the result is null and not an empty record, which lets the
 * manager refuse it; a margin choice gives a record for both values.
 */
#include "KRUndoRedoInfo.h"

#include "KRObject.h"
#include "KRTemplateBackgroundPattern.h"

std::shared_ptr<KRUndoRedoInfo> KRUndoRedoInfo::initWithType(KRUndoRecordType type,
                                                             const QList<std::shared_ptr<KRObject>>& objects)
{
    if (type == KRUndoRecordType::none || objects.isEmpty())
        return nullptr;
    auto info = std::make_shared<KRUndoRedoInfo>();
    info->mType = type;
    // A null object still takes its place, as an empty snapshot with identifier 0, so positions
    // match the list given.
    for (const auto& object : objects)
        info->mObjectDataList.append(KRUndoRedoData::initWithType(type, object));
    return info;
}

std::shared_ptr<KRUndoRedoInfo> KRUndoRedoInfo::initWithDataList(const DataList& dataList, KRUndoRecordType type)
{
    if (dataList.isEmpty())
        return nullptr;
    auto info = std::make_shared<KRUndoRedoInfo>();
    info->mType = type;
    info->mObjectDataList = dataList;
    return info;
}

std::shared_ptr<KRUndoRedoInfo>
KRUndoRedoInfo::initWithBackgroundPattern(const std::shared_ptr<KRTemplateBackgroundPattern>& pattern, KRUndoRecordType type)
{
    if (!pattern)
        return nullptr;
    auto info = std::make_shared<KRUndoRedoInfo>();
    info->mType = type;
    // The clone keeps the record unchanged when the pattern passed in is modified later.
    info->mBackgroundPattern = pattern->clone();
    return info;
}

std::shared_ptr<KRUndoRedoInfo> KRUndoRedoInfo::initWithMargins(bool withMargins)
{
    auto info = std::make_shared<KRUndoRedoInfo>();
    info->mType = KRUndoRecordType::margins;
    info->mWithMargins = withMargins;
    return info;
}
