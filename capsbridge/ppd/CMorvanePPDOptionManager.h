#pragma once

#include "CMorvaneOrderedMap.h"
#include "CMorvanePPDOption.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CMorvanePPDFileType;

// The options of a PPD indexed by keyword, and the keywords of the installable options.
class CMorvanePPDOptionManager
{
public:
    CMorvanePPDOptionManager() = default;

    // Builds the index from every group of an opened PPD; a later option of a keyword replaces
    // an earlier one. Answers the first failing step's code.
    int setupPPDOptionsWithPPDFileType(const CMorvanePPDFileType& file);
    void setupPPDOptionsEmpty();
    // Merges options: a keyword already held, or one in unsupported, is skipped.
    void addPPDOptions(const std::vector<std::shared_ptr<CMorvanePPDOption>>& options,
                       const std::vector<std::string>* unsupported);

    // Every option, in the index's order; taken on the first request and kept.
    const std::vector<std::shared_ptr<CMorvanePPDOption>>& ppdOptions();
    // The same, sorted by order; taken on the first request and kept.
    const std::vector<std::shared_ptr<CMorvanePPDOption>>& sortedPPDOptions();
    std::shared_ptr<CMorvanePPDOption> ppdOptionForKeyword(const std::string& keyword) const;
    const std::vector<std::string>& installableOptions() const { return mInstallableOptions; }
    // Every option in the index's order, read fresh.
    std::vector<std::shared_ptr<CMorvanePPDOption>> allOptions() const;

private:
    CMorvaneOrderedMap<std::shared_ptr<CMorvanePPDOption>> mPPDOptions;
    std::vector<std::string> mInstallableOptions;
    std::optional<std::vector<std::shared_ptr<CMorvanePPDOption>>> mPPDOptionValues;
    std::optional<std::vector<std::shared_ptr<CMorvanePPDOption>>> mSortedPPDOptionValues;
};
