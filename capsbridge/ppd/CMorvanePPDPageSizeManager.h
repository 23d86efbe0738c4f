#pragma once

#include "CMorvanePPDPageSize.h"

#include <memory>
#include <string>
#include <vector>

class CMorvanePPDFileType;

// The page sizes of a PPD in PPD order, with their names.
class CMorvanePPDPageSizeManager
{
public:
    int setupPPDPageSizes(const CMorvanePPDFileType& file);

    // The first marked size; null when none is marked.
    std::shared_ptr<CMorvanePPDPageSize> markedPPDPageSize() const;
    // The first size of that name; null when absent.
    std::shared_ptr<CMorvanePPDPageSize> ppdPageSizeForPageSize(const std::string& name) const;
    const std::vector<std::shared_ptr<CMorvanePPDPageSize>>& ppdPageSizes() const { return mValues; }
    const std::vector<std::string>& ppdPageSizeNames() const { return mNames; }

private:
    std::vector<std::string> mNames;
    std::vector<std::shared_ptr<CMorvanePPDPageSize>> mValues;
};
