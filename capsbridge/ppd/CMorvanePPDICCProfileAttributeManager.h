#pragma once

#include "CMorvanePPDAttributeManager.h"
#include "CMorvanePPDICCProfileAttribute.h"

// The "cupsICCProfile" attributes of a PPD, with the qualifiers the PPD names.
class CMorvanePPDICCProfileAttributeManager : public CMorvanePPDAttributeManager
{
public:
    // Reads the profiles and applies "cupsICCQualifier1" to "3"; the first failure is the answer.
    int setupWithPPDFileType(const CMorvanePPDFileType& file);

    std::vector<std::shared_ptr<CMorvanePPDICCProfileAttribute>> ppdICCProfileAttributes() const;
    // The first profile whose conditions all hold for the setting; null when none does.
    std::shared_ptr<CMorvanePPDICCProfileAttribute>
    ppdICCProfileAttributeIncludeSetting(const CMorvaneOrderedMap<std::string>& setting) const;

private:
    int setupPPDICCProfileAttributeQualifier(const CMorvanePPDFileType& file);
};
