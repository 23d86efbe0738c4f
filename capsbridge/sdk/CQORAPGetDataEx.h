#pragma once

#include "CQORAPRequest.h"

#include <QorInterface.h>

// Answers extended item 150, the print gamma.
class CQORAPGetDataEx : public CQORAPRequest
{
public:
    using CQORAPRequest::CQORAPRequest;

    // Item 150: the gamma with the set flag 1; any other item 11.
    int onOperation(long item, QOR_DATA* data);
    int getPrintGamma(long& gamma);
};
