/*
 * Lets the base class fill the record, then compares its paper sizes, as decimal text, with what
 * getRange offers and sets the flags from the matches.
 */
#include "CQORAPGetRange.h"

#include "CMorvaneResult.h"
#include "CQORAPDataManager.h"

#include <algorithm>
#include <string>
#include <vector>

int CQORAPGetRange::onOperation(QOR_RANGEINF* range)
{
    const int status = CQORAPGetAllRange::onOperation(range);
    if (status != CMorvaneResult::kSuccess || !dataManager())
        return status;
    std::vector<std::string> offered;
    dataManager()->getRange("KRIJ_Size", offered);
    for (int64_t index = 0; index < range->paperSize.count; ++index) {
        QOR_RANGEDATA& entry = range->paperSizeData[index];
        // Each entry is cleared before the test: if sizes 2 and 5 are offered, entries 2, 3 and 5
        // end with flags 1, 0 and 1.
        entry.flag = 0;
        const std::string text = std::to_string(static_cast<long long>(entry.value));
        if (std::find(offered.begin(), offered.end(), text) != offered.end()) {
            entry.flag = 1;
            range->paperSize.listFlag = 1;
        }
    }
    return CMorvaneResult::kSuccess;
}
