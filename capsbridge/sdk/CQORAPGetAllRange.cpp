/*
 * Turns the allowed values of the data manager, held as decimal texts, into numeric range entries.
 * The record form fills fixed-size lists inside the caller's structure and cuts each at its
 * capacity; the single-item form allocates a block of exactly the needed size. Both clear their
 * output before anything else, so an early return leaves an empty range.
 */
#include "CQORAPGetAllRange.h"

#include "CMorvaneResult.h"
#include "CQORAPConvertManager.h"
#include "CQORAPDataManager.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Text that does not start with a number gives 0, and trailing characters are ignored.
int64_t integerOf(const std::string& text)
{
    return std::strtoll(text.c_str(), nullptr, 10);
}

// Fills one list of a range that was cleared before.
template<typename Head, typename Entry>
void fillList(Head& head, Entry* entries, size_t capacity, const std::vector<std::string>& values)
{
    // With a capacity of 4 and six values, the count is 4 and the last two are dropped; with two
    // values, the remaining entries stay zero from the earlier clearing.
    const size_t count = values.size() < capacity ? values.size() : capacity;
    head.count = int64_t(count);
    for (size_t index = 0; index < count; ++index) {
        entries[index].value = integerOf(values[index]);
        entries[index].flag = 1;
    }
}

}  // namespace

int CQORAPGetAllRange::onOperation(QOR_RANGEINF* range)
{
    std::memset(range, 0, sizeof *range);
    CQORAPDataManager* manager = dataManager();
    if (!manager)
        return CMorvaneResult::kSuccess;
    fillList(range->paperSource, range->paperSourceData, QOR_RANGE_CAPACITY_PAPER_SOURCE, manager->getAllRange("KRIJ_PSrc"));
    fillList(range->margins, range->marginsData, QOR_RANGE_CAPACITY_MARGINS, manager->getAllRange("Margins"));
    fillList(range->paperSize, range->paperSizeData, QOR_RANGE_CAPACITY_PAPER_SIZE, manager->getAllRange("KRIJ_Size"));
    fillList(range->ink, range->inkData, QOR_RANGE_CAPACITY_INK, manager->getAllRange("KRIJ_Ink_"));
    fillList(range->mediaType, range->mediaTypeData, QOR_RANGE_CAPACITY_MEDIA_TYPE, manager->getAllRange("KRIJ_Medi"));

    const std::vector<std::string> qualities = manager->getAllRange("KRIJ_APri");
    fillList(range->printQuality, range->printQualityData, QOR_RANGE_CAPACITY_PRINT_QUALITY, qualities);
    // Rewrites in place the quality IDs that fillList stored. The loop stops at the stored count,
    // while the conversion is given the full number of qualities, including those cut by the
    // capacity.
    for (int64_t index = 0; index < range->printQuality.count; ++index)
        range->printQualityData[index].value = CQORAPConvertManager::convertQualityIDToQorDefinedID(
            int(range->printQualityData[index].value), unsigned(qualities.size()));
    range->printQuality.qualityFlag = 1;
    range->printQuality.qualityCount = range->printQuality.count;

    fillList(range->paperFeed, range->paperFeedData, QOR_RANGE_CAPACITY_PAPER_FEED, manager->getAllRange("KRIJ_FdSo"));
    return CMorvaneResult::kSuccess;
}

int CQORAPGetAllRange::onOperation(long item, QOR_RANGE* range, QOR_RANGEDATA** entries)
{
    *entries = nullptr;
    // Cleared before the item check, so a rejected item also leaves a zero count and a null entry
    // pointer.
    std::memset(range, 0, sizeof *range);
    if (item != QOR_EXITEM_AUTO_DUPLEX)
        return CMorvaneResult::kBadArgument;
    const std::vector<std::string> values
        = dataManager() ? dataManager()->getAllRange("KRIJ_DSPr") : std::vector<std::string>();
    range->count = int64_t(values.size());
    if (values.empty())
        return CMorvaneResult::kSuccess;
    // The caller releases the block with free(), hence calloc and not new. For the values "1", "2"
    // and "3" it gets three entries 1, 2 and 3, each with flag 1.
    auto* block = static_cast<QOR_RANGEDATA*>(std::calloc(values.size(), sizeof(QOR_RANGEDATA)));
    if (!block)
        return CMorvaneResult::kNoMemory;
    for (size_t index = 0; index < values.size(); ++index) {
        block[index].value = integerOf(values[index]);
        block[index].flag = 1;
    }
    *entries = block;
    return CMorvaneResult::kSuccess;
}
