#pragma once

#include "CMorvaneOrderedMap.h"
#include "CMorvanePPDChoice.h"

#include <cups/ppd.h>

#include <memory>
#include <string>
#include <vector>

class CMorvanePPDFileType;

// One option of a PPD with its choices in PPD order. Points into the PPD record.
class CMorvanePPDOption
{
public:
    CMorvanePPDOption(ppd_option_t* option, const CMorvanePPDFileType* file);

    const std::string& keyword() const { return mKeyword; }
    // The PPD's default choice keyword, unless replaced with updateDefaultChoice.
    const std::string& defaultChoice() const { return mDefaultChoice; }
    void updateDefaultChoice(const std::string& choice) { mDefaultChoice = choice; }
    // The keyword of the first marked choice; empty when none is marked.
    std::string markedChoice() const;
    const std::string& humanReadableTitle() const { return mHumanReadableTitle; }
    double order() const { return double(mPPDOptionTypeP->order); }
    size_t choicesCount() const { return mChoices.size(); }
    const std::vector<std::shared_ptr<CMorvanePPDChoice>>& choices() const { return mChoices; }
    // Every choice keyword in PPD order.
    std::vector<std::string> choiceKeywords() const;
    std::shared_ptr<CMorvanePPDChoice> ppdChoiceForChoice(const std::string& choice) const;

private:
    ppd_option_t* mPPDOptionTypeP;
    std::vector<std::shared_ptr<CMorvanePPDChoice>> mChoices;
    CMorvaneOrderedMap<std::shared_ptr<CMorvanePPDChoice>> mChoiceInfo;
    std::string mKeyword;
    std::string mDefaultChoice;
    std::string mHumanReadableTitle;
};

// Ascending order of the options' order values: -1, 0 (equal or not comparable) or 1.
int SortItemsByOrder(const CMorvanePPDOption& first, const CMorvanePPDOption& second, void* context);
