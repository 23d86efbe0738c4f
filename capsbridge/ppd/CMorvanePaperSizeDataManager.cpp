/*
 * Picks the default paper geometry of a PPD and keeps its page-size manager for lookups by name,
 * which answer null while no manager is held.
 */
#include "CMorvanePaperSizeDataManager.h"

#include "CMorvanePPDFileType.h"
#include "CMorvanePPDPageSizeManager.h"
#include "CMorvaneResult.h"

int CMorvanePaperSizeDataManager::setupDataWithPPDFileType(const CMorvanePPDFileType& file)
{
    auto manager = file.ppdPageSizeManager();
    if (!manager) {
        mPageSizeManagerP.reset();
        mPaperSizeP = {};
        return CMorvaneResult::kSuccess;
    }
    auto size = manager->markedPPDPageSize();
    if (!size && !manager->ppdPageSizes().empty())
        size = manager->ppdPageSizes().front();
    // Both members are set after this check, so a PPD without sizes leaves the earlier manager and
    // geometry in place.
    if (!size)
        return CMorvaneResult::kCannotCreate;
    mPageSizeManagerP = manager;
    mPaperSizeP = size->paperSize();
    return CMorvaneResult::kSuccess;
}

std::shared_ptr<CMorvanePPDPageSize> CMorvanePaperSizeDataManager::ppdPageSizeForPageSize(const std::string& name) const
{
    return mPageSizeManagerP ? mPageSizeManagerP->ppdPageSizeForPageSize(name) : nullptr;
}
