/*
 * Update list that can be filtered by names, where names differing only in the maker prefix count
 * as duplicates.
 */
#pragma once

#include "WNCenModelList.h"

// The scanner drivers (CTI 15).
class WNCenScannerDriver : public WNCenModelList<WNCenScannerDriver>
{
public:
    static constexpr WNCenListKind kind{true, WNCenDuplicateRule::SameDeviceID};
};
