#pragma once

#include "CMorvanePaperSizeStandardization.h"

#include <cups/ppd.h>

#include <string>

// One page size of a PPD with its geometry in normal form. Points into the PPD record.
class CMorvanePPDPageSize
{
public:
    explicit CMorvanePPDPageSize(ppd_size_t* size);

    std::string name() const { return mPPDSizeTypeP->name; }
    bool isMarked() const { return mPPDSizeTypeP->marked != 0; }
    const CMorvanePaperSizeStandardization& paperSize() const { return mPaperSize; }

private:
    ppd_size_t* mPPDSizeTypeP;
    CMorvanePaperSizeStandardization mPaperSize;
};
