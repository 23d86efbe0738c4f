#include "WNCenModelList.h"

#include "WNStringExtension.h"

#include <algorithm>

namespace {

bool sameName(const WNCenUpdateModel& a, const WNCenUpdateModel& b)
{
    return a.name() && b.name() && *a.name() == *b.name();
}

bool sameDeviceID(const WNCenUpdateModel& a, const WNCenUpdateModel& b)
{
    return a.name() && b.name() && WNStringExtension::isEqualToDeviceID(*a.name(), *b.name());
}

bool sameFreeField(const WNCenUpdateModel& a, const WNCenUpdateModel& b)
{
    return a.scannerDriver() && b.scannerDriver() && *a.scannerDriver() == *b.scannerDriver();
}

}  // namespace

WNCenUpdateModels::ConditionBlock duplicateConditionBlock(WNCenDuplicateRule rule)
{
    bool (*matches)(const WNCenUpdateModel&, const WNCenUpdateModel&) = nullptr;
    switch (rule) {
    case WNCenDuplicateRule::None: return {};
    case WNCenDuplicateRule::SameName: matches = sameName; break;
    case WNCenDuplicateRule::SameDeviceID: matches = sameDeviceID; break;
    case WNCenDuplicateRule::SameFreeField: matches = sameFreeField; break;
    }
    return [matches](const WNCenUpdateModels::Models& admitted, const WNCenUpdateModels::Model& candidate) {
        return std::none_of(admitted.cbegin(), admitted.cend(),
                            [&](const WNCenUpdateModels::Model& model) { return matches(*model, *candidate); });
    };
}
