/*
 * Builds and edits the choice lists of one option. Setup fills all three lists from the option,
 * and later edits change one list at a time. Since resetDataRange copies the may-be-offered list
 * over the allowed one, a removal from the allowed list lasts only until the next reset.
 */
#include "CMorvaneDataRange.h"

#include "CMorvanePPDOption.h"

#include <algorithm>

void CMorvaneDataRange::setupObjectDataWithPPDOption(const CMorvanePPDOption& option)
{
    mKeyword = option.keyword();
    mDeviceAllDataRange = option.choiceKeywords();
    mAllDataRange = mDeviceAllDataRange;
    mDataRange = mDeviceAllDataRange;
    // The device list is not passed, so an added "Custom" never appears among the printer's own
    // choices.
    addFixedDataRangeDataForKey(mKeyword, mDataRange, mAllDataRange);
}

void CMorvaneDataRange::addFixedDataRangeDataForKey(const std::string& keyword, std::vector<std::string>& dataRange,
                                                    std::vector<std::string>& allDataRange)
{
    if ((keyword == "PageSize" || keyword == "PageRegion") && !isContainsChoice("Custom", allDataRange)) {
        allDataRange.push_back("Custom");
        dataRange.push_back("Custom");
    }
}

void CMorvaneDataRange::removeDataRangeValue(const std::string& value)
{
    if (value.empty()) {
        mDataRange.clear();
        return;
    }
    mDataRange.erase(std::remove(mDataRange.begin(), mDataRange.end(), value), mDataRange.end());
}

void CMorvaneDataRange::addDataRange(const std::string& value)
{
    if (isAvailableDataValue(value))
        mDataRange.push_back(value);
}

void CMorvaneDataRange::shiftDataRangeValueToTopIndex(const std::string& value)
{
    auto found = std::find(mDataRange.begin(), mDataRange.end(), value);
    // The values before the found one move back a place and keep their order: A, B, C with C
    // chosen becomes C, A, B. An unknown value changes nothing.
    if (found != mDataRange.end())
        std::rotate(mDataRange.begin(), found, found + 1);
}

void CMorvaneDataRange::removeFromAllDataRange(const std::string& value)
{
    // The allowed list keeps the value until resetDataRange runs.
    mAllDataRange.erase(std::remove(mAllDataRange.begin(), mAllDataRange.end(), value), mAllDataRange.end());
}

bool CMorvaneDataRange::isContainsChoice(const std::string& value, const std::vector<std::string>& list)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}
