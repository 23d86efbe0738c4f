#pragma once

#include "CQORAPRequest.h"

#include <QorInterface.h>

// Fills the printing information from the current settings and the paper geometry, in 1/360 in.
class CQORAPGetPaperSize : public CQORAPRequest
{
public:
    using CQORAPRequest::CQORAPRequest;

    // Stops at the first failing step and answers 0; the fields written so far stay.
    int onOperation(QOR_PRINTINGINF* info);
};
