/*
 * Reads a PPD's colour profiles and finds the one that fits a set of chosen options. Setup first
 * has the base class collect the attributes through a factory, then renames the options their
 * conditions refer to, where the PPD gives qualifiers. Lookup walks the profiles in stored order
 * and tests each one's conditions against the setting.
 */
#include "CMorvanePPDICCProfileAttributeManager.h"

#include "CMorvanePPDFileType.h"
#include "CMorvaneResult.h"

int CMorvanePPDICCProfileAttributeManager::setupWithPPDFileType(const CMorvanePPDFileType& file)
{
    const int status = setupPPDAttributes(
        file, "cupsICCProfile", [](const CMorvanePPDAttribute& plain) -> std::shared_ptr<CMorvanePPDAttribute> {
            // The factory parses the specifier at once and answers null for a profile whose
            // specifier is refused.
            auto profile = std::make_shared<CMorvanePPDICCProfileAttribute>(plain);
            return profile->setupAttributeData() == CMorvaneResult::kSuccess ? profile : nullptr;
        });
    return status != CMorvaneResult::kSuccess ? status : setupPPDICCProfileAttributeQualifier(file);
}

int CMorvanePPDICCProfileAttributeManager::setupPPDICCProfileAttributeQualifier(const CMorvanePPDFileType& file)
{
    const auto qualifier1 = file.valueStringForKeyword("cupsICCQualifier1");
    const auto qualifier2 = file.valueStringForKeyword("cupsICCQualifier2");
    const auto qualifier3 = file.valueStringForKeyword("cupsICCQualifier3");
    // The list is a fresh vector but shares its profiles with the base class, so the setters
    // change the stored ones. A qualifier missing from the PPD leaves that part's default keyword.
    for (const auto& profile : ppdICCProfileAttributes()) {
        int status = CMorvaneResult::kSuccess;
        if (qualifier1 && status == CMorvaneResult::kSuccess)
            status = profile->setICCQualifier1(*qualifier1);
        if (qualifier2 && status == CMorvaneResult::kSuccess)
            status = profile->setICCQualifier2(*qualifier2);
        if (qualifier3 && status == CMorvaneResult::kSuccess)
            status = profile->setICCQualifier3(*qualifier3);
        if (status != CMorvaneResult::kSuccess)
            return status;
    }
    return CMorvaneResult::kSuccess;
}

std::vector<std::shared_ptr<CMorvanePPDICCProfileAttribute>>
CMorvanePPDICCProfileAttributeManager::ppdICCProfileAttributes() const
{
    std::vector<std::shared_ptr<CMorvanePPDICCProfileAttribute>> result;
    // This unchecked cast relies on the factory in setupWithPPDFileType, which makes profile
    // attributes and no other type.
    for (const auto& attribute : ppdAttributes())
        result.push_back(std::static_pointer_cast<CMorvanePPDICCProfileAttribute>(attribute));
    return result;
}

std::shared_ptr<CMorvanePPDICCProfileAttribute> CMorvanePPDICCProfileAttributeManager::ppdICCProfileAttributeIncludeSetting(
    const CMorvaneOrderedMap<std::string>& setting) const
{
    for (const auto& profile : ppdICCProfileAttributes()) {
        if (isContainedConditionValues(profile->conditionChoices(), profile->conditionOptions(), setting))
            return profile;
    }
    return nullptr;
}
