#pragma once

#include <string>
#include <vector>

class CMorvanePPDOption;

// The choices of one PPD option as three lists: what the printer offers, what may be offered,
// and what is allowed now.
class CMorvaneDataRange
{
public:
    CMorvaneDataRange() = default;
    explicit CMorvaneDataRange(const CMorvanePPDOption& option) { setupObjectDataWithPPDOption(option); }

    void setupObjectDataWithPPDOption(const CMorvanePPDOption& option);
    void setupObjectDataWithDataRange(const CMorvaneDataRange& other) { *this = other; }
    // "PageSize" and "PageRegion" may also be offered as "Custom".
    static void addFixedDataRangeDataForKey(const std::string& keyword, std::vector<std::string>& dataRange,
                                            std::vector<std::string>& allDataRange);

    void resetDataRange() { mDataRange = mAllDataRange; }
    // Removes every occurrence of the value from the allowed list; "" empties it.
    void removeDataRangeValue(const std::string& value);
    // Appends to the allowed list a value that may be offered.
    void addDataRange(const std::string& value);
    void shiftDataRangeValueToTopIndex(const std::string& value);
    void addToAllDataRange(const std::string& value) { mAllDataRange.push_back(value); }
    void removeFromAllDataRange(const std::string& value);

    static bool isContainsChoice(const std::string& value, const std::vector<std::string>& list);
    bool isCanSetDataValue(const std::string& value) const { return isContainsChoice(value, mDataRange); }
    bool isAvailableDataValue(const std::string& value) const { return isContainsChoice(value, mAllDataRange); }
    bool isEmptyRange() const { return mDataRange.empty(); }
    size_t enableRangeCount() const { return mDataRange.size(); }

    const std::string& keyword() const { return mKeyword; }
    const std::vector<std::string>& deviceAllDataRange() const { return mDeviceAllDataRange; }
    const std::vector<std::string>& allDataRange() const { return mAllDataRange; }
    const std::vector<std::string>& dataRange() const { return mDataRange; }

private:
    std::string mKeyword;
    std::vector<std::string> mDeviceAllDataRange;
    std::vector<std::string> mAllDataRange;
    std::vector<std::string> mDataRange;
};
