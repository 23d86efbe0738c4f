/*
 * Sets up the list of one sort of software with its own kind and publishes the inherited lookup by
 * name.
 */
#pragma once

#include "WNCenModelList.h"
#include "WNCenSoftwareModels.h"

// The network software (CTI 58).
class WNCenVarnelNetSoftware : public WNCenModelList<WNCenVarnelNetSoftware, WNCenSoftwareModels>
{
public:
    static constexpr WNCenListKind kind{false, WNCenDuplicateRule::SameName};

    using WNCenSoftwareModels::softwareInfoForName;
};
