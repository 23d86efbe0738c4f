/*
 * Wraps one PPD option: the constructor copies its strings and builds each choice once, shared
 * between a list in PPD order and an index by keyword.
 */
#include "CMorvanePPDOption.h"

CMorvanePPDOption::CMorvanePPDOption(ppd_option_t* option, const CMorvanePPDFileType* file)
    : mPPDOptionTypeP(option)
    , mKeyword(option->keyword)
    , mDefaultChoice(option->defchoice)
    , mHumanReadableTitle(option->text)
{
    for (int index = 0; index < option->num_choices; ++index) {
        auto choice = std::make_shared<CMorvanePPDChoice>(&option->choices[index], file);
        mChoices.push_back(choice);
        // With a repeated choice keyword the index keeps the first, while the list keeps both.
        if (!mChoiceInfo.contains(choice->choice()))
            mChoiceInfo.set(choice->choice(), choice);
    }
}

std::string CMorvanePPDOption::markedChoice() const
{
    for (const auto& choice : mChoices) {
        if (choice->isMarked())
            return choice->choice();
    }
    return {};
}

std::vector<std::string> CMorvanePPDOption::choiceKeywords() const
{
    std::vector<std::string> result;
    for (const auto& choice : mChoices)
        result.push_back(choice->choice());
    return result;
}

std::shared_ptr<CMorvanePPDChoice> CMorvanePPDOption::ppdChoiceForChoice(const std::string& choice) const
{
    const auto* found = mChoiceInfo.find(choice);
    return found ? *found : nullptr;
}

int SortItemsByOrder(const CMorvanePPDOption& first, const CMorvanePPDOption& second, void*)
{
    // Comparing instead of subtracting keeps fractions: 10.2 and 10.5 give -1, where their
    // difference cut to int would be 0.
    if (first.order() < second.order())
        return -1;
    if (first.order() > second.order())
        return 1;
    return 0;
}
