/*
 * Reads the constraints of a PPD into a list and an index that share the same objects, and
 * replaces both after the last one is read.
 */
#include "CMorvanePPDUIConstraintManager.h"

#include "CMorvanePPDFileType.h"
#include "CMorvaneResult.h"

int CMorvanePPDUIConstraintManager::setupPPDUIConstraints(const CMorvanePPDFileType& file)
{
    std::vector<std::shared_ptr<CMorvanePPDUIConstraint>> constraints;
    CMorvaneOrderedMap<std::vector<std::shared_ptr<CMorvanePPDUIConstraint>>> byFirstOption;
    for (int index = 0; index < file.uiConstraintCount(); ++index) {
        std::shared_ptr<CMorvanePPDUIConstraint> constraint;
        const int status = file.uiConstraintDataAtIndex(index, &constraint);
        if (status != CMorvaneResult::kSuccess)
            return status;
        constraints.push_back(constraint);
        // Filed under option1 alone: a lookup by option2 finds it only if the PPD also lists the
        // reverse.
        byFirstOption[constraint->option1()].push_back(constraint);
    }
    mConstraints = std::move(constraints);
    mByFirstOption = std::move(byFirstOption);
    return CMorvaneResult::kSuccess;
}
