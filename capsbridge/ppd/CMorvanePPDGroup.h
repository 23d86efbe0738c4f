#pragma once

#include "CMorvanePPDOption.h"

#include <cups/ppd.h>

#include <memory>
#include <string>
#include <vector>

class CMorvanePPDFileType;

// One group of a PPD with its sub-groups and options. Points into the PPD record.
class CMorvanePPDGroup
{
public:
    CMorvanePPDGroup(ppd_group_t* group, const CMorvanePPDFileType* file);

    std::string groupName() const { return mPPDGroupTypeP->name; }
    std::string humanReadableGroupName() const { return mPPDGroupTypeP->text; }
    size_t optionsCount() const { return mOptions.size(); }
    size_t subGroupsCount() const { return mSubGroups.size(); }
    const std::vector<std::shared_ptr<CMorvanePPDOption>>& options() const { return mOptions; }
    const std::vector<std::shared_ptr<CMorvanePPDGroup>>& subGroups() const { return mSubGroups; }
    // The options of every sub-group, recursively and in sub-group order, then the group's own.
    std::vector<std::shared_ptr<CMorvanePPDOption>> recursivelyOptions() const;

private:
    ppd_group_t* mPPDGroupTypeP;
    std::vector<std::shared_ptr<CMorvanePPDOption>> mOptions;
    std::vector<std::shared_ptr<CMorvanePPDGroup>> mSubGroups;
};
