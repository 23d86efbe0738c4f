/*
 * Loads the page sizes of a PPD into parallel lists of names and sizes plus a name index,
 * replacing all three together once every size has been read.
 */
#include "CMorvanePPDPageSizeManager.h"

#include "CMorvanePPDFileType.h"
#include "CMorvaneResult.h"

int CMorvanePPDPageSizeManager::setupPPDPageSizes(const CMorvanePPDFileType& file)
{
    std::vector<std::string> names;
    std::vector<std::shared_ptr<CMorvanePPDPageSize>> values;
    std::unordered_map<std::string, size_t> firstIndexByName;
    for (int index = 0; index < file.pageSizeCount(); ++index) {
        std::shared_ptr<CMorvanePPDPageSize> size;
        const int status = file.pageSizeDataAtIndex(index, &size);
        if (status != CMorvaneResult::kSuccess)
            return status;
        // names.size() is the position this size is about to take, and emplace leaves an existing
        // entry alone: A4, Letter, A4 gives A4 0 and Letter 1.
        firstIndexByName.emplace(size->name(), names.size());
        names.push_back(size->name());
        values.push_back(size);
    }
    mNames = std::move(names);
    mValues = std::move(values);
    // The index holds positions in mValues, so the two must be replaced together.
    mFirstIndexByName = std::move(firstIndexByName);
    return CMorvaneResult::kSuccess;
}

std::shared_ptr<CMorvanePPDPageSize> CMorvanePPDPageSizeManager::markedPPDPageSize() const
{
    for (const auto& size : mValues) {
        if (size->isMarked())
            return size;
    }
    return nullptr;
}

std::shared_ptr<CMorvanePPDPageSize> CMorvanePPDPageSizeManager::ppdPageSizeForPageSize(const std::string& name) const
{
    const auto found = mFirstIndexByName.find(name);
    return found == mFirstIndexByName.end() ? nullptr : mValues[found->second];
}
