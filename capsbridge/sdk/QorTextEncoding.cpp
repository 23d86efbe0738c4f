/*
 * Converts text between encodings and copies it into fixed C fields. The two Mac Roman directions
 * share one iconv call and are all or nothing, while the UTF-16 direction decodes by hand and
 * gives a result for any input. No state is kept between calls.
 */
#include "QorTextEncoding.h"

#include <cstring>
#include <iconv.h>

namespace QorTextEncoding {

namespace {

std::optional<std::string> convert(const char* to, const char* from, const std::string& text)
{
    iconv_t converter = iconv_open(to, from);
    if (converter == iconv_t(-1))
        return std::nullopt;
    // A Mac Roman character takes at most three bytes in UTF-8, and the other direction shrinks,
    // so this room suffices: 3 input bytes get 16.
    std::string out(text.size() * 4 + 4, '\0');
    char* input = const_cast<char*>(text.data());
    size_t inputLeft = text.size();
    char* output = out.data();
    size_t outputLeft = out.size();
    const size_t result = iconv(converter, &input, &inputLeft, &output, &outputLeft);
    iconv_close(converter);
    if (result == size_t(-1) || inputLeft != 0)
        return std::nullopt;
    // Cuts the unused tail: 3 ASCII characters leave 13 of 16 bytes over, so 3 stay.
    out.resize(out.size() - outputLeft);
    return out;
}

}  // namespace

std::optional<std::string> macRomanToUtf8(const std::string& macRoman)
{
    return convert("UTF-8", "MACINTOSH", macRoman);
}

std::optional<std::string> utf8ToMacRoman(const std::string& utf8)
{
    return convert("MACINTOSH", "UTF-8", utf8);
}

std::u16string utf8ToUtf16(const std::string& utf8)
{
    std::u16string out;
    size_t index = 0;
    while (index < utf8.size()) {
        const unsigned char lead = static_cast<unsigned char>(utf8[index]);
        unsigned codePoint = 0xFFFD;
        size_t length = 1;
        if (lead < 0x80) {
            codePoint = lead;
        } else if ((lead >> 5) == 0x6) {
            length = 2;
        } else if ((lead >> 4) == 0xE) {
            length = 3;
        } else if ((lead >> 3) == 0x1E) {
            length = 4;
        }
        if (length > 1) {
            // A sequence cut off by the end of the text is refused before its missing bytes are
            // read.
            bool valid = index + length <= utf8.size();
            unsigned value = lead & (0x7F >> length);
            for (size_t step = 1; valid && step < length; ++step) {
                const unsigned char next = static_cast<unsigned char>(utf8[index + step]);
                valid = (next >> 6) == 0x2;
                value = (value << 6) | (next & 0x3F);
            }
            // On failure only the lead byte is consumed, and the bytes after it are examined
            // afresh: E3 81 41 gives U+FFFD, U+FFFD, "A".
            if (valid && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF))
                codePoint = value;
            else
                length = 1;
        }
        if (codePoint >= 0x10000) {
            // For example, U+1F600 leaves 0xF600, which splits into D83D and DE00.
            codePoint -= 0x10000;
            out += char16_t(0xD800 + (codePoint >> 10));
            out += char16_t(0xDC00 + (codePoint & 0x3FF));
        } else {
            out += char16_t(codePoint);
        }
        index += length;
    }
    return out;
}

bool copyBounded(char* field, size_t fieldSize, const std::string& text)
{
    // A field of 8 takes at most 7 bytes; an embedded NUL would shorten the text for its reader.
    if (!field || fieldSize == 0 || text.size() >= fieldSize || text.find('\0') != std::string::npos)
        return false;
    std::memcpy(field, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace QorTextEncoding
