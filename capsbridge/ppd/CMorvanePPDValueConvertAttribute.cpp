/*
 * Decodes attribute values that contain line continuations and bracketed hexadecimal characters.
 * Setup joins the lines, then replaces the escapes one by one, scanning each number and appending
 * it as UTF-8. The stored value changes only when the whole text decodes.
 */
#include "CMorvanePPDValueConvertAttribute.h"

#include "CMorvaneResult.h"

#include <cctype>

namespace {

// Callers pass at most 0xFFFF, so three bytes are enough: 0x3042 becomes E3 81 82.
void appendUtf8(std::string& out, unsigned unit)
{
    if (unit >= 0xD800 && unit <= 0xDFFF)
        unit = 0xFFFD;  // a lone surrogate has no character of its own
    if (unit < 0x80) {
        out += char(unit);
    } else if (unit < 0x800) {
        out += char(0xC0 | (unit >> 6));
        out += char(0x80 | (unit & 0x3F));
    } else {
        out += char(0xE0 | (unit >> 12));
        out += char(0x80 | ((unit >> 6) & 0x3F));
        out += char(0x80 | (unit & 0x3F));
    }
}

// Scans one hexadecimal number: leading white space and a 0x prefix are accepted; the scan stops
// at the first character that is not a hexadecimal digit.
bool scanHexadecimal(const std::string& text, unsigned& value)
{
    size_t index = 0;
    while (index < text.size() && std::isspace(static_cast<unsigned char>(text[index])))
        ++index;
    // The prefix is skipped only when a digit follows; a bare "0x" is read as the number 0.
    if (index + 1 < text.size() && text[index] == '0' && (text[index + 1] == 'x' || text[index + 1] == 'X')
        && index + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[index + 2])))
        index += 2;
    bool any = false;
    unsigned long long number = 0;
    while (index < text.size() && std::isxdigit(static_cast<unsigned char>(text[index]))) {
        const char digit = char(std::tolower(static_cast<unsigned char>(text[index])));
        number = (number << 4) | unsigned(digit <= '9' ? digit - '0' : digit - 'a' + 10);
        // The mask keeps the shift within range however many digits there are; the low 16 bits are
        // unaffected, so "13042" gives 0x3042.
        number &= 0xFFFFFFFFull;
        any = true;
        ++index;
    }
    value = unsigned(number & 0xFFFF);
    return any;
}

}  // namespace

int CMorvanePPDValueConvertAttribute::setupAttributeData()
{
    std::string decoded;
    // Lines are joined first because a continuation may split an escape: scanning "<30" would stop
    // at the backslash and lose the "42" on the next line.
    const int status = hexDataReplacedString(backslashEnterRemovedString(mValueString), decoded);
    if (status != CMorvaneResult::kSuccess)
        return status;
    mValueString = decoded;
    return CMorvaneResult::kSuccess;
}

std::string CMorvanePPDValueConvertAttribute::backslashEnterRemovedString(const std::string& text)
{
    std::string result = text;
    // The search restarts at the beginning, since an erasure can bring another backslash and
    // newline together.
    for (size_t found = result.find("\\\n"); found != std::string::npos; found = result.find("\\\n"))
        result.erase(found, 2);
    return result;
}

int CMorvanePPDValueConvertAttribute::hexDataReplacedString(const std::string& text, std::string& replaced)
{
    std::string result;
    size_t start = 0;
    while (true) {
        const size_t open = text.find('<', start);
        const size_t close = text.find('>', start);
        // Without both brackets in the remaining text the rest is literal, so "a<b" stays as it
        // is.
        if (open == std::string::npos || close == std::string::npos)
            break;
        unsigned unit = 0;
        // "a>b<41>" fails on the order of the brackets, "<>" on the missing number.
        if (close < open || !scanHexadecimal(text.substr(open + 1, close - open - 1), unit))
            return CMorvaneResult::kCannotCreate;
        result.append(text, start, open - start);
        appendUtf8(result, unit);
        start = close + 1;
    }
    result.append(text, start, std::string::npos);
    replaced = result;
    return CMorvaneResult::kSuccess;
}
