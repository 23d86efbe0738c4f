#pragma once

#include "KRUndoRedoData.h"

#include <QList>

#include <memory>

class KRObject;
class KRTemplateBackgroundPattern;

// One undo record: its type and one snapshot per object, in the order of the objects given, or
// (type 14) a copy of the page's background pattern before the change, or (type 15) the margin
// choice before the change. Main thread only.
class KRUndoRedoInfo
{
public:
    using DataList = QList<std::shared_ptr<KRUndoRedoData>>;

    // Snapshots of the objects, all of type; null for type 0 or no objects.
    static std::shared_ptr<KRUndoRedoInfo> initWithType(KRUndoRecordType type, const QList<std::shared_ptr<KRObject>>& objects);
    // Holds the snapshots as given; null for none.
    static std::shared_ptr<KRUndoRedoInfo> initWithDataList(const DataList& dataList, KRUndoRecordType type);
    // Holds a copy of pattern; null for no pattern.
    static std::shared_ptr<KRUndoRedoInfo>
    initWithBackgroundPattern(const std::shared_ptr<KRTemplateBackgroundPattern>& pattern, KRUndoRecordType type);
    // Holds the choice of margins (true) or borderless (false) before the change.
    static std::shared_ptr<KRUndoRedoInfo> initWithMargins(bool withMargins);

    KRUndoRecordType type() const { return mType; }
    const DataList& objectDataList() const { return mObjectDataList; }
    // Type 14 only.
    const std::shared_ptr<KRTemplateBackgroundPattern>& backgroundPattern() const { return mBackgroundPattern; }
    // Type 15 only.
    bool withMargins() const { return mWithMargins; }

private:
    KRUndoRecordType mType = KRUndoRecordType::none;
    DataList mObjectDataList;
    std::shared_ptr<KRTemplateBackgroundPattern> mBackgroundPattern;
    bool mWithMargins = false;
};
