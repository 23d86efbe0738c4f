#pragma once

#include <optional>
#include <string>

// Conversions between the texts of the interface (Mac Roman, UTF-16) and UTF-8.
namespace QorTextEncoding {

// Mac Roman bytes to UTF-8; none when the conversion fails.
std::optional<std::string> macRomanToUtf8(const std::string& macRoman);
// UTF-8 to Mac Roman; none when a character has no Mac Roman form or the text is not UTF-8.
std::optional<std::string> utf8ToMacRoman(const std::string& utf8);
// UTF-8 to UTF-16 units; an invalid byte becomes U+FFFD.
std::u16string utf8ToUtf16(const std::string& utf8);
// Copies text and a terminator into a fixed field when it fits; false (field untouched) otherwise.
bool copyBounded(char* field, size_t fieldSize, const std::string& text);

}  // namespace QorTextEncoding
