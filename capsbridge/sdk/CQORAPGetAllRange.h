#pragma once

#include "CQORAPRequest.h"

#include <QorInterface.h>

// Fills the allowed values of every setting the library offers, and the range of item 282.
// A list never holds more entries than its capacity; values beyond it are dropped.
class CQORAPGetAllRange : public CQORAPRequest
{
public:
    using CQORAPRequest::CQORAPRequest;
    virtual ~CQORAPGetAllRange() = default;

    virtual int onOperation(QOR_RANGEINF* range);
    // Item 282: a head and a new calloc() block of entries that the caller frees; any other 5.
    virtual int onOperation(long item, QOR_RANGE* range, QOR_RANGEDATA** entries);
};
