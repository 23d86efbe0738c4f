#pragma once

#include "WNCenModelList.h"

// The firmware bodies (CTI 63); duplicates are kept.
class WNCenFWUpdateBody : public WNCenModelList<WNCenFWUpdateBody>
{
public:
    static constexpr WNCenListKind kind{true, WNCenDuplicateRule::None};
};
