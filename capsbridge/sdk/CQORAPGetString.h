#pragma once

#include "CQORAPRequest.h"

#include <string>

// Turns a string ID and value of the caption call into a caption.
class CQORAPGetString : public CQORAPRequest
{
public:
    using CQORAPRequest::CQORAPRequest;

    // IDs 1, 2, 3, 4 and 7; any other 5.
    int onOperation(long stringID, long value, std::string& caption);
};
