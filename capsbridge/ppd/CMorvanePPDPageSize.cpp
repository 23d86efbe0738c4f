/*
 * Ties a PPD size record to the geometry built from it.
 */
#include "CMorvanePPDPageSize.h"

CMorvanePPDPageSize::CMorvanePPDPageSize(ppd_size_t* size)
    : mPPDSizeTypeP(size)
    , mPaperSize(*size)
{
}
