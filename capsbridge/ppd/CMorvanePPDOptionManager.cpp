/*
 * Gathers the options of all groups of a PPD into one index by keyword and hands them out as lists
 * or singly. Setup flattens each group, notes which keywords are installable, and swaps the
 * results in at the end; further options can then be merged. The plain and the sorted list are
 * built when first asked for, the sorted one from the plain one.
 */
#include "CMorvanePPDOptionManager.h"

#include "CMorvanePPDFileType.h"
#include "CMorvanePPDGroup.h"
#include "CMorvaneResult.h"

#include <algorithm>

int CMorvanePPDOptionManager::setupPPDOptionsWithPPDFileType(const CMorvanePPDFileType& file)
{
    // Work goes into locals so that a group that cannot be read leaves the manager as it was.
    CMorvaneOrderedMap<std::shared_ptr<CMorvanePPDOption>> options;
    std::vector<std::string> installable;
    for (int index = 0; index < file.groupCount(); ++index) {
        std::shared_ptr<CMorvanePPDGroup> group;
        const int status = file.groupDataAtIndex(index, &group);
        if (status != CMorvaneResult::kSuccess)
            return status;
        // The test is on the top-level group, so options in its sub-groups count as installable
        // too.
        const bool isInstallable = group->groupName() == "InstallableOptions";
        for (const auto& option : group->recursivelyOptions()) {
            options.set(option->keyword(), option);
            if (isInstallable)
                installable.push_back(option->keyword());
        }
    }
    mPPDOptions = std::move(options);
    mInstallableOptions = std::move(installable);
    // The kept lists were taken from the old index and must go with it.
    mPPDOptionValues.reset();
    mSortedPPDOptionValues.reset();
    return CMorvaneResult::kSuccess;
}

void CMorvanePPDOptionManager::setupPPDOptionsEmpty()
{
    mPPDOptions.clear();
    mInstallableOptions.clear();
    mPPDOptionValues.reset();
    mSortedPPDOptionValues.reset();
}

void CMorvanePPDOptionManager::addPPDOptions(const std::vector<std::shared_ptr<CMorvanePPDOption>>& options,
                                             const std::vector<std::string>* unsupported)
{
    for (const auto& option : options) {
        // Here the first option of a keyword wins, also among the new ones, since the index grows
        // during the loop; in setup the last one wins.
        if (!option || mPPDOptions.contains(option->keyword()))
            continue;
        if (unsupported && std::find(unsupported->begin(), unsupported->end(), option->keyword()) != unsupported->end())
            continue;
        mPPDOptions.set(option->keyword(), option);
    }
}

const std::vector<std::shared_ptr<CMorvanePPDOption>>& CMorvanePPDOptionManager::ppdOptions()
{
    if (!mPPDOptionValues)
        mPPDOptionValues = allOptions();
    return *mPPDOptionValues;
}

const std::vector<std::shared_ptr<CMorvanePPDOption>>& CMorvanePPDOptionManager::sortedPPDOptions()
{
    if (!mSortedPPDOptionValues) {
        // This is a copy, so sorting leaves the plain list in index order.
        auto sorted = ppdOptions();
        // A stable sort keeps options of equal order in index order.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& first, const auto& second) { return SortItemsByOrder(*first, *second, nullptr) < 0; });
        mSortedPPDOptionValues = std::move(sorted);
    }
    return *mSortedPPDOptionValues;
}

std::shared_ptr<CMorvanePPDOption> CMorvanePPDOptionManager::ppdOptionForKeyword(const std::string& keyword) const
{
    const auto* found = mPPDOptions.find(keyword);
    return found ? *found : nullptr;
}

std::vector<std::shared_ptr<CMorvanePPDOption>> CMorvanePPDOptionManager::allOptions() const
{
    std::vector<std::shared_ptr<CMorvanePPDOption>> result;
    for (const auto& entry : mPPDOptions)
        result.push_back(entry.second);
    return result;
}
