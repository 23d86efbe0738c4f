/*
 * Wraps one PPD group as a tree: the constructor recurses through the sub-groups, and
 * recursivelyOptions later flattens that tree depth first into one list of shared options.
 */
#include "CMorvanePPDGroup.h"

CMorvanePPDGroup::CMorvanePPDGroup(ppd_group_t* group, const CMorvanePPDFileType* file)
    : mPPDGroupTypeP(group)
{
    for (int index = 0; index < group->num_subgroups; ++index)
        mSubGroups.push_back(std::make_shared<CMorvanePPDGroup>(&group->subgroups[index], file));
    for (int index = 0; index < group->num_options; ++index)
        mOptions.push_back(std::make_shared<CMorvanePPDOption>(&group->options[index], file));
}

std::vector<std::shared_ptr<CMorvanePPDOption>> CMorvanePPDGroup::recursivelyOptions() const
{
    std::vector<std::shared_ptr<CMorvanePPDOption>> result;
    for (const auto& subGroup : mSubGroups) {
        auto inner = subGroup->recursivelyOptions();
        result.insert(result.end(), inner.begin(), inner.end());
    }
    // The group's own options go last, so a consumer that lets a later keyword replace an earlier
    // one keeps them over a sub-group's.
    result.insert(result.end(), mOptions.begin(), mOptions.end());
    return result;
}
