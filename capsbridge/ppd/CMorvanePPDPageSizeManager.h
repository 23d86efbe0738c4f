#pragma once

#include "CMorvanePPDPageSize.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CMorvanePPDFileType;

// The page sizes of a PPD in PPD order, with their names. A network printer's PPD may list
// thousands: a size is found by its name in constant time.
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
    // The index of the first size of each name.
    std::unordered_map<std::string, size_t> mFirstIndexByName;
};
