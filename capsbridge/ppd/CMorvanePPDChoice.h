#pragma once

#include <cups/ppd.h>

#include <optional>
#include <string>

class CMorvanePPDFileType;

// One choice of a PPD option. Points into the PPD record, which must stay open while it is used.
class CMorvanePPDChoice
{
public:
    CMorvanePPDChoice(ppd_choice_t* choice, const CMorvanePPDFileType* file);

    // The keyword of the option the choice belongs to.
    std::string keyword() const;
    const std::string& choice() const { return mChoice; }
    bool isMarked() const;
    // The English translation line of the choice ("*en.<Option> <Choice>/<text>") when the PPD has
    // one, else the choice's own text.
    const std::string& humanReadableText();
    const std::string& code() const { return mCode; }
    void updateHumanReadableText();

private:
    ppd_choice_t* mPPDChoiceTypeP;
    std::string mChoice;
    std::optional<std::string> mHumanReadableText;
    std::string mCode;
    const CMorvanePPDFileType* mPPDFileTypeP;
};
