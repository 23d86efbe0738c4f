/*
 * Update list that can be filtered by names and refuses exact repeats of a name.
 */
#pragma once

#include "WNCenModelList.h"

// The PostScript drivers (CTI 45).
class WNCenPSDriver : public WNCenModelList<WNCenPSDriver>
{
public:
    static constexpr WNCenListKind kind{true, WNCenDuplicateRule::SameName};
};
