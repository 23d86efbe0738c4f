#pragma once

#include "WNCenModelList.h"

// The software of the products (CTI 60); the free field names the target software.
class WNCenProductSoftwareInfo : public WNCenModelList<WNCenProductSoftwareInfo>
{
public:
    static constexpr WNCenListKind kind{true, WNCenDuplicateRule::SameFreeField};

    // The free-field values of the records.
    QStringList targetSoftwareNames() const { return scanerDrivers(); }
};
