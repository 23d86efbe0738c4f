/*
 * Collects attributes of a PPD file and files them by keyword. Each one kept goes into a flat list
 * and then, if it has a keyword, into an ordered map that shares the same object. A separate check
 * compares condition values with the current settings.
 */
#include "CMorvanePPDAttributeManager.h"

#include "CMorvanePPDFileType.h"
#include "CMorvaneResult.h"

int CMorvanePPDAttributeManager::setupPPDAttributes(const CMorvanePPDFileType& file, const std::string& attributeName,
                                                    const AttributeFactory& factory)
{
    const int count = file.attributeCountForKeyword(attributeName);
    for (int index = 0; index < count; ++index) {
        auto plain = file.attributeForKeyword(attributeName, index);
        auto attribute = plain ? factory(*plain) : nullptr;
        // A failure ends the loop, but attributes added before it stay in both collections.
        if (!attribute)
            return CMorvaneResult::kCannotCreate;
        if (attribute->isSkip())
            continue;
        mPPDAttributes.push_back(attribute);
        fileAttribute(attribute);
    }
    return CMorvaneResult::kSuccess;
}

void CMorvanePPDAttributeManager::addAttributes(const std::vector<std::shared_ptr<CMorvanePPDAttribute>>& attributes)
{
    // Unlike setupPPDAttributes, this path does not ask isSkip.
    for (const auto& attribute : attributes) {
        mPPDAttributes.push_back(attribute);
        fileAttribute(attribute);
    }
}

void CMorvanePPDAttributeManager::fileAttribute(const std::shared_ptr<CMorvanePPDAttribute>& attribute)
{
    const std::string keyword = attribute->attributeKeyword();
    if (keyword.empty())
        return;
    auto& filed = mPPDAttributeInfo[keyword];
    // Without array values the last attribute wins: two under one keyword leave the second in the
    // map and both in the flat list.
    if (!isArrayAttributeInfoValue())
        filed.clear();
    filed.push_back(attribute);
}

bool CMorvanePPDAttributeManager::isContainedConditionValues(const std::vector<std::string>& values,
                                                             const std::vector<std::string>& keys,
                                                             const CMorvaneOrderedMap<std::string>& setting)
{
    // Values and keys pair up by index, and surplus entries of the longer list are ignored. An
    // empty value matches anything, so values "A4", "" need only the first key set to "A4".
    for (size_t index = 0; index < keys.size() && index < values.size(); ++index) {
        if (values[index].empty())
            continue;
        const std::string* chosen = setting.find(keys[index]);
        if (!chosen || *chosen != values[index])
            return false;
    }
    return true;
}
