#pragma once

#include <string>
#include <vector>

#include "CMorvaneOrderedMap.h"

// A part of a string: its start and its length, in bytes.
struct CMorvaneStringRange
{
    long location = 0;
    long length = 0;
};

// The splitting rules of PPD attribute strings. There is no quoting and no escaping: every
// occurrence of a separator counts, also between double quotes. Empty tokens are skipped.
namespace CMorvaneStringSplitter {

// Searches separator after position (relative to the range's start, -1 = before its first
// character). Found: token = text from the search start up to the separator, foundPosition = the
// separator's last character (relative), true. Not found: token = the rest, foundPosition = -1,
// false.
bool nextSeparateString(const std::string& text, CMorvaneStringRange range, long position, const std::string& separator,
                        long& foundPosition, CMorvaneStringRange& token);
// Space-separated keywords, one leading "*" removed from each.
std::vector<std::string> keywordsFromString(const std::string& text, CMorvaneStringRange range);
// Space-separated values, as they are.
std::vector<std::string> valuesFromString(const std::string& text, CMorvaneStringRange range);
// "*Keyword Choice [ignored]": the keyword without its star ("" when the range starts with a
// space) and the choice ("" when there is none).
void separateKeywordAndChoiceFromString(const std::string& text, CMorvaneStringRange range, std::string& keyword,
                                        std::string& choice);
// Conditions separated by newlines when there is one, else by "*"; a later keyword replaces an
// earlier one.
CMorvaneOrderedMap<std::string> conditionDictionaryFromString(const std::string& text, CMorvaneStringRange range);
// The same conditions as two parallel lists; either may be null.
void separatekeywordsAndChoicesFromString(const std::string& text, CMorvaneStringRange range,
                                          std::vector<std::string>* keywords, std::vector<std::string>* choices);

}  // namespace CMorvaneStringSplitter
