#pragma once

#include "WNCenModelList.h"

// The printer drivers (CTI 4); the free field names the scanner driver that goes with the printer.
class WNCenPrinterDriver : public WNCenModelList<WNCenPrinterDriver>
{
public:
    static constexpr WNCenListKind kind{true, WNCenDuplicateRule::SameDeviceID};
};
