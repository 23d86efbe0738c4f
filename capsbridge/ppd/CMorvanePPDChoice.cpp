#include "CMorvanePPDChoice.h"

#include "CMorvanePPDAttribute.h"
#include "CMorvanePPDFileType.h"

CMorvanePPDChoice::CMorvanePPDChoice(ppd_choice_t* choice, const CMorvanePPDFileType* file)
    : mPPDChoiceTypeP(choice)
    , mChoice(choice->choice)
    , mCode(choice->code ? choice->code : "")
    , mPPDFileTypeP(file)
{
}

std::string CMorvanePPDChoice::keyword() const
{
    return mPPDChoiceTypeP->option ? std::string(mPPDChoiceTypeP->option->keyword) : std::string();
}

bool CMorvanePPDChoice::isMarked() const
{
    return mPPDChoiceTypeP->marked != 0;
}

const std::string& CMorvanePPDChoice::humanReadableText()
{
    if (!mHumanReadableText)
        updateHumanReadableText();
    return *mHumanReadableText;
}

void CMorvanePPDChoice::updateHumanReadableText()
{
    if (mPPDFileTypeP) {
        if (auto translation = mPPDFileTypeP->attributeForKeywordAndSpecifier("en." + keyword(), mChoice)) {
            mHumanReadableText = translation->humanReadableText();
            return;
        }
    }
    mHumanReadableText = std::string(mPPDChoiceTypeP->text);
}
