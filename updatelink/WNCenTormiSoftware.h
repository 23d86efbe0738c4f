#pragma once

#include "WNCenModelList.h"
#include "WNCenSoftwareModels.h"

// A software list that no query asks for; it offers the "Info" record lookup only.
class WNCenTormiSoftware : public WNCenModelList<WNCenTormiSoftware, WNCenSoftwareModels>
{
public:
    static constexpr WNCenListKind kind{false, WNCenDuplicateRule::SameName};
};
