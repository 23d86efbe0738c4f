#pragma once

#include "CMorvanePPDAttribute.h"

// An attribute whose value carries line continuations and hexadecimal escapes ("<3042>" stands
// for the UTF-16 unit U+3042); the value is decoded to UTF-8 when the attribute is made.
class CMorvanePPDValueConvertAttribute : public CMorvanePPDAttribute
{
public:
    using CMorvanePPDAttribute::CMorvanePPDAttribute;

    int setupAttributeData() override;

    // Deletes every backslash that is directly followed by a newline.
    static std::string backslashEnterRemovedString(const std::string& text);
    // Replaces each "<hex>" by the character of its low 16 bits; -50 when a bracket pair holds no
    // number or a ">" comes before the "<".
    static int hexDataReplacedString(const std::string& text, std::string& replaced);
};
