#pragma once

#include "CQORAPRequest.h"

#include <string>

// Answers the machine attributes of a driverless printer by key: most are fixed, a few come from
// the queue's PPD. Values are texts (numbers as decimal text).
class CQORAPGetMachineAttribute : public CQORAPRequest
{
public:
    using CQORAPRequest::CQORAPRequest;

    // 5 for a key outside the table; a PPD-based key answers -50 without a PPD.
    int onOperation(const std::string& key, std::string& value);
};
