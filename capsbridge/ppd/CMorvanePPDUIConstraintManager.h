#pragma once

#include "CMorvaneOrderedMap.h"
#include "CMorvanePPDUIConstraint.h"

#include <memory>
#include <string>
#include <vector>

class CMorvanePPDFileType;

// The UI constraints of a PPD in PPD order, and filed by their first option.
class CMorvanePPDUIConstraintManager
{
public:
    int setupPPDUIConstraints(const CMorvanePPDFileType& file);

    const std::vector<std::shared_ptr<CMorvanePPDUIConstraint>>& ppdUIConstraints() const { return mConstraints; }
    // The constraints whose first option is the keyword; null when there are none.
    const std::vector<std::shared_ptr<CMorvanePPDUIConstraint>>* ppdUIConstraintsToKeyword(const std::string& keyword) const
    {
        return mByFirstOption.find(keyword);
    }

private:
    std::vector<std::shared_ptr<CMorvanePPDUIConstraint>> mConstraints;
    CMorvaneOrderedMap<std::vector<std::shared_ptr<CMorvanePPDUIConstraint>>> mByFirstOption;
};
