/*
 * Gives read access to one PPD constraint record, which it does not own: the record must outlive
 * the object, as each getter reads it anew.
 */
#pragma once

#include <cups/ppd.h>

#include <string>

// One UI constraint of a PPD: option1=choice1 excludes option2=choice2. Points into the record.
class CMorvanePPDUIConstraint
{
public:
    explicit CMorvanePPDUIConstraint(ppd_const_t* constraint)
        : mPPDConstraintTypeP(constraint)
    {
    }

    std::string option1() const { return mPPDConstraintTypeP->option1; }
    std::string choice1() const { return mPPDConstraintTypeP->choice1; }
    std::string option2() const { return mPPDConstraintTypeP->option2; }
    std::string choice2() const { return mPPDConstraintTypeP->choice2; }
    // The constraint seen from option1: the second pair is what gets excluded.
    std::string constraintKeyword() const { return option2(); }
    std::string constraintChoice() const { return choice2(); }

private:
    ppd_const_t* mPPDConstraintTypeP;
};
