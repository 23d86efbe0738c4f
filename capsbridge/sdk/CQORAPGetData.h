#pragma once

#include "CQORAPRequest.h"

#include <QorInterface.h>

// Fills the settings record from the current settings, and answers extended item 282.
class CQORAPGetData : public CQORAPRequest
{
public:
    using CQORAPRequest::CQORAPRequest;

    // Writes the value words of the items the library answers (the record was zero-filled).
    int onOperation(QOR_DATAINF* data);
    // Item 282: the two-sided setting with the set flag 1; any other item 11.
    int onOperation(long item, QOR_DATA* data);
};
