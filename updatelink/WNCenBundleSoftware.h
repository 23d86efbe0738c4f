#pragma once

#include "WNCenKaboSoftwareInfo.h"
#include "WNCenModelList.h"
#include "WNCenSoftwareModels.h"

// The bundled software (CTI 61).
class WNCenBundleSoftware : public WNCenModelList<WNCenBundleSoftware, WNCenSoftwareModels>
{
public:
    static constexpr WNCenListKind kind{false, WNCenDuplicateRule::SameName};

    using WNCenSoftwareModels::softwareInfoForName;

    // The software updater's list behind the record "VARNEL Software Updater2Info"; null when there
    // is no such record or its location is not an http or https URL.
    std::shared_ptr<WNCenKaboSoftwareInfo> kaboSoftwareInfo() const;
};
