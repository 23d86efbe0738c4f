/*
 * Turns the specifier of a colour profile attribute into two parallel lists, option keywords and
 * the choices they must have. Construction copies the four strings of a plain attribute and parses
 * nothing; the lists are filled by setupConditionInfo, which each qualifier setter runs again.
 */
#include "CMorvanePPDICCProfileAttribute.h"

#include "CMorvaneResult.h"
#include "CMorvaneStringSplitter.h"

CMorvanePPDICCProfileAttribute::CMorvanePPDICCProfileAttribute(const CMorvanePPDAttribute& attribute)
    : CMorvanePPDAttribute(attribute.attributeName(), attribute.specifierString(), attribute.humanReadableText(),
                           attribute.valueString())
{
}

int CMorvanePPDICCProfileAttribute::setICCQualifier1(const std::string& keyword)
{
    mICCQualifier1P = keyword;
    return setupConditionInfo();
}

int CMorvanePPDICCProfileAttribute::setICCQualifier2(const std::string& keyword)
{
    mICCQualifier2P = keyword;
    return setupConditionInfo();
}

int CMorvanePPDICCProfileAttribute::setICCQualifier3(const std::string& keyword)
{
    mICCQualifier3P = keyword;
    return setupConditionInfo();
}

int CMorvanePPDICCProfileAttribute::setupConditionInfo()
{
    const CMorvaneStringRange whole{0, long(mSpecifierString.size())};
    long first = -1;
    long second = -1;
    long third = -1;
    CMorvaneStringRange part1;
    CMorvaneStringRange part2;
    CMorvaneStringRange part3;
    using CMorvaneStringSplitter::nextSeparateString;
    // The third call has to answer false: true would mean one more separator and so a fourth part.
    // part3 is still read afterwards as the remainder.
    if (!nextSeparateString(mSpecifierString, whole, -1, ".", first, part1)
        || !nextSeparateString(mSpecifierString, whole, first, ".", second, part2)
        || nextSeparateString(mSpecifierString, whole, second, ".", third, part3))
        return CMorvaneResult::kCannotCreate;

    // Clearing waits until the specifier is accepted, so a refused one leaves the earlier lists in
    // place.
    mConditionOptions.clear();
    mConditionChoices.clear();
    const std::pair<CMorvaneStringRange, const std::string*> parts[]
        = {{part1, &mICCQualifier1P}, {part2, &mICCQualifier2P}, {part3, &mICCQualifier3P}};
    for (const auto& [range, qualifier] : parts) {
        // An empty part sets no condition, and skipping it in both lists keeps their indexes
        // matched: "RGB.Glossy." gives ColorModel, MediaType and RGB, Glossy.
        if (range.length == 0)
            continue;
        mConditionOptions.push_back(*qualifier);
        mConditionChoices.push_back(mSpecifierString.substr(size_t(range.location), size_t(range.length)));
    }
    return CMorvaneResult::kSuccess;
}
