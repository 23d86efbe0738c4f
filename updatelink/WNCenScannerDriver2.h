#pragma once

#include "WNCenModelList.h"

// The second kind of scanner drivers (CTI 98).
class WNCenScannerDriver2 : public WNCenModelList<WNCenScannerDriver2>
{
public:
    static constexpr WNCenListKind kind{true, WNCenDuplicateRule::SameName};
};
