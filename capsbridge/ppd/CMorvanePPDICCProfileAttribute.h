#pragma once

#include "CMorvanePPDAttribute.h"

#include <vector>

// A "cupsICCProfile" attribute: its specifier names the colour model, media type and resolution
// the profile holds for ("RGB.Glossy." = any resolution). The value is the profile's file name:
// PPD text, never opened by this library.
class CMorvanePPDICCProfileAttribute : public CMorvanePPDAttribute
{
public:
    explicit CMorvanePPDICCProfileAttribute(const CMorvanePPDAttribute& attribute);

    int setupAttributeData() override { return setupConditionInfo(); }

    const std::string& iccProfilePath() const { return mValueString; }
    const std::string& iccProfileName() const { return mHumanReadableText; }
    const std::vector<std::string>& conditionOptions() const { return mConditionOptions; }
    const std::vector<std::string>& conditionChoices() const { return mConditionChoices; }

    // Each replaces the option keyword of one part of the specifier and rebuilds the conditions.
    int setICCQualifier1(const std::string& keyword);
    int setICCQualifier2(const std::string& keyword);
    int setICCQualifier3(const std::string& keyword);
    // -50 unless the specifier has exactly three parts separated by ".".
    int setupConditionInfo();

private:
    std::vector<std::string> mConditionOptions;
    std::vector<std::string> mConditionChoices;
    std::string mICCQualifier1P = "ColorModel";
    std::string mICCQualifier2P = "MediaType";
    std::string mICCQualifier3P = "Resolution";
};
