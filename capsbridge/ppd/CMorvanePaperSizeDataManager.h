#pragma once

#include "CMorvanePaperSizeStandardization.h"

#include <memory>
#include <string>

class CMorvanePPDFileType;
class CMorvanePPDPageSize;
class CMorvanePPDPageSizeManager;

// The PPD's page sizes for the data manager, and the geometry of the PPD's default size.
class CMorvanePaperSizeDataManager
{
public:
    // Takes the page-size manager of an opened PPD and the geometry of its marked size, else of
    // its first size. -50 when the PPD has no size; without a page-size manager the geometry is
    // all zeros and the answer 0.
    int setupDataWithPPDFileType(const CMorvanePPDFileType& file);

    std::shared_ptr<CMorvanePPDPageSize> ppdPageSizeForPageSize(const std::string& name) const;
    std::shared_ptr<CMorvanePPDPageSizeManager> pageSizeManager() const { return mPageSizeManagerP; }
    const CMorvanePaperSizeStandardization& paperSize() const { return mPaperSizeP; }

private:
    std::shared_ptr<CMorvanePPDPageSizeManager> mPageSizeManagerP;
    CMorvanePaperSizeStandardization mPaperSizeP;
};
