/*
 * Cuts PPD attribute text into keywords, values and conditions by working on byte ranges of the
 * original string. nextSeparateString does one search step, and forEachToken repeats it, feeding
 * each found position back in until no separator is left. Conditions are cut out first, and
 * separateKeywordAndChoiceFromString then splits each of them at its spaces. Ranges must lie
 * inside the text, since they are not checked against its size.
 */
#include "CMorvaneStringSplitter.h"

#include <functional>

namespace CMorvaneStringSplitter {

namespace {

// Calls visit for every non-empty token of the range.
void forEachToken(const std::string& text, CMorvaneStringRange range, const std::string& separator,
                  const std::function<void(CMorvaneStringRange)>& visit)
{
    // Positions are relative to the range, so -1 makes the first search begin at the range's first
    // byte.
    long position = -1;
    while (true) {
        long found = -1;
        CMorvaneStringRange token;
        const bool more = nextSeparateString(text, range, position, separator, found, token);
        // Leading, trailing and doubled separators give zero-length tokens, which are dropped
        // here. The visit comes before the exit test because the final step returns false yet
        // still carries the last token.
        if (token.length > 0)
            visit(token);
        if (!more)
            break;
        position = found;
    }
}

std::string substring(const std::string& text, CMorvaneStringRange range)
{
    // std::string::substr throws std::out_of_range when the location lies beyond the end of the
    // text.
    return text.substr(size_t(range.location), size_t(range.length));
}

std::string withoutLeadingStar(std::string word)
{
    if (!word.empty() && word.front() == '*')
        word.erase(0, 1);
    return word;
}

std::vector<CMorvaneStringRange> conditions(const std::string& text, CMorvaneStringRange range)
{
    // One newline anywhere in the range switches the separator for all of it. Split by newline,
    // conditions keep their star for later removal. Without one, "*PageSize A4 *Duplex None" gives
    // "PageSize A4 " and "Duplex None".
    const bool hasNewline = substring(text, range).find('\n') != std::string::npos;
    std::vector<CMorvaneStringRange> result;
    forEachToken(text, range, hasNewline ? "\n" : "*", [&](CMorvaneStringRange token) { result.push_back(token); });
    return result;
}

}  // namespace

bool nextSeparateString(const std::string& text, CMorvaneStringRange range, long position, const std::string& separator,
                        long& foundPosition, CMorvaneStringRange& token)
{
    const long end = range.location + range.length;
    const long start = range.location + position + 1;
    // An empty separator would match at the search start and hand back the same position, so
    // forEachToken would loop forever. A start equal to end goes on and yields an empty last
    // token.
    if (start > end || separator.empty()) {
        token = {end, 0};
        foundPosition = -1;
        return false;
    }
    // Cutting the text at the range's end rejects a separator that begins or finishes outside it,
    // while hit stays an offset into the full text.
    const size_t hit = text.substr(0, size_t(end)).find(separator, size_t(start));
    if (hit == std::string::npos) {
        token = {start, end - start};
        foundPosition = -1;
        return false;
    }
    token = {start, long(hit) - start};
    // For "a b c" with range {2, 3} and position -1, the search starts at 2 and hits 3, so the
    // token is {2, 1} and this is 3 + 1 - 1 - 2 = 1. The next search then starts at 2 + 1 + 1 = 4,
    // on the "c".
    foundPosition = long(hit) + long(separator.size()) - 1 - range.location;
    return true;
}

std::vector<std::string> keywordsFromString(const std::string& text, CMorvaneStringRange range)
{
    std::vector<std::string> result;
    forEachToken(text, range, " ",
                 [&](CMorvaneStringRange token) { result.push_back(withoutLeadingStar(substring(text, token))); });
    return result;
}

std::vector<std::string> valuesFromString(const std::string& text, CMorvaneStringRange range)
{
    std::vector<std::string> result;
    forEachToken(text, range, " ", [&](CMorvaneStringRange token) { result.push_back(substring(text, token)); });
    return result;
}

void separateKeywordAndChoiceFromString(const std::string& text, CMorvaneStringRange range, std::string& keyword,
                                        std::string& choice)
{
    const std::string part = substring(text, range);
    const size_t firstSpace = part.find(' ');
    keyword = withoutLeadingStar(part.substr(0, firstSpace));
    choice.clear();
    if (firstSpace == std::string::npos)
        return;
    const size_t secondSpace = part.find(' ', firstSpace + 1);
    // The choice stops at the second space, so the trailing space left by a split at stars does
    // not get into it.
    choice = part.substr(firstSpace + 1, secondSpace == std::string::npos ? std::string::npos : secondSpace - firstSpace - 1);
}

CMorvaneOrderedMap<std::string> conditionDictionaryFromString(const std::string& text, CMorvaneStringRange range)
{
    CMorvaneOrderedMap<std::string> result;
    for (CMorvaneStringRange condition : conditions(text, range)) {
        std::string keyword;
        std::string choice;
        separateKeywordAndChoiceFromString(text, condition, keyword, choice);
        result.set(keyword, choice);
    }
    return result;
}

void separatekeywordsAndChoicesFromString(const std::string& text, CMorvaneStringRange range,
                                          std::vector<std::string>* keywords, std::vector<std::string>* choices)
{
    // Both lists grow in the same pass, so equal indexes belong to the same condition if the lists
    // started out equally long. Existing entries are kept, and so are repeated keywords.
    for (CMorvaneStringRange condition : conditions(text, range)) {
        std::string keyword;
        std::string choice;
        separateKeywordAndChoiceFromString(text, condition, keyword, choice);
        if (keywords)
            keywords->push_back(keyword);
        if (choices)
            choices->push_back(choice);
    }
}

}  // namespace CMorvaneStringSplitter
