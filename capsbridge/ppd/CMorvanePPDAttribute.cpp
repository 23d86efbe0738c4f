/*
 * Turns a libcups attribute record into an object that owns copies of its strings. The factory
 * picks the class by the end of the name, then runs the object's setup step. Callers get either an
 * object whose setup succeeded or null.
 */
#include "CMorvanePPDAttribute.h"

#include "CMorvanePPDValueConvertAttribute.h"
#include "CMorvaneResult.h"

namespace {

std::string textOf(const char* text)
{
    // Building a std::string from a null pointer is undefined, so a null field becomes "".
    return text ? std::string(text) : std::string();
}

bool nameEndsWith(const std::string& text, const std::string& ending)
{
    // The size test must come first, as the unsigned subtraction would wrap for a text shorter
    // than the ending.
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

CMorvanePPDAttribute::CMorvanePPDAttribute(std::string name, std::string specifier, std::string text, std::string value)
    : mAttributeName(std::move(name))
    , mSpecifierString(std::move(specifier))
    , mHumanReadableText(std::move(text))
    , mValueString(std::move(value))
{
}

std::shared_ptr<CMorvanePPDAttribute> CMorvanePPDAttribute::fromPPDAttribute(const ppd_attr_t& attribute)
{
    std::string name = textOf(attribute.name);
    std::shared_ptr<CMorvanePPDAttribute> result;
    if (nameEndsWith(name, "KRIJLocalizedString"))
        result = std::make_shared<CMorvanePPDValueConvertAttribute>(name, textOf(attribute.spec), textOf(attribute.text),
                                                                    textOf(attribute.value));
    else
        result = std::make_shared<CMorvanePPDAttribute>(name, textOf(attribute.spec), textOf(attribute.text),
                                                        textOf(attribute.value));
    // Called on the finished object, so that an override in the derived class runs.
    if (result->setupAttributeData() != CMorvaneResult::kSuccess)
        return nullptr;
    return result;
}
