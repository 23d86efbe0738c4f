#pragma once

#include <cups/ppd.h>

#include <memory>
#include <string>

// One attribute of a PPD: name, specifier, human-readable text and value, copied from the record.
class CMorvanePPDAttribute
{
public:
    CMorvanePPDAttribute(std::string name, std::string specifier, std::string text, std::string value);
    virtual ~CMorvanePPDAttribute() = default;

    // The attribute object for a libcups attribute: one that decodes its value when the name ends
    // in "KRIJLocalizedString", a plain one otherwise; null when the value cannot be decoded.
    static std::shared_ptr<CMorvanePPDAttribute> fromPPDAttribute(const ppd_attr_t& attribute);

    const std::string& attributeName() const { return mAttributeName; }
    const std::string& specifierString() const { return mSpecifierString; }
    const std::string& humanReadableText() const { return mHumanReadableText; }
    const std::string& valueString() const { return mValueString; }

    // Runs once after construction; a non-zero code means the attribute cannot be made.
    virtual int setupAttributeData() { return 0; }
    // An attribute manager drops an attribute that answers true.
    virtual bool isSkip() const { return false; }
    // The keyword an attribute manager files the attribute under; empty = not filed.
    virtual std::string attributeKeyword() const { return {}; }

protected:
    std::string mAttributeName;
    std::string mSpecifierString;
    std::string mHumanReadableText;
    std::string mValueString;
};
