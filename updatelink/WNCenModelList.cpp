#include "WNCenModelList.h"

#include "WNStringExtension.h"

#include <QSet>

#include <memory>

namespace {

// The key two records share exactly when the rule makes one a duplicate of the other; none for a
// record the rule never counts (no name, or no free field).
using DuplicateKey = std::optional<QString> (*)(const WNCenUpdateModel& model);

std::optional<QString> nameKey(const WNCenUpdateModel& model)
{
    return model.name();
}

// Two names are the same device ID when they are equal without the maker prefix.
std::optional<QString> deviceIDKey(const WNCenUpdateModel& model)
{
    if (!model.name())
        return std::nullopt;
    return WNStringExtension::stringWithoutVarnelOnPrefix(*model.name());
}

std::optional<QString> freeFieldKey(const WNCenUpdateModel& model)
{
    return model.scannerDriver();
}

// The keys of the records admitted so far, brought up to date with the list at each call: the list
// only grows while a text is parsed, so every record is keyed once.
class AdmittedKeys
{
public:
    explicit AdmittedKeys(DuplicateKey key)
        : mKey(key)
    {
    }

    bool admits(const WNCenUpdateModels::Models& admitted, const WNCenUpdateModels::Model& candidate)
    {
        if (admitted.size() < mKeyed) {  // another list: key it afresh
            mKeys.clear();
            mKeyed = 0;
        }
        for (; mKeyed < admitted.size(); ++mKeyed) {
            if (const std::optional<QString> key = mKey(*admitted.at(mKeyed)))
                mKeys.insert(*key);
        }
        const std::optional<QString> key = mKey(*candidate);
        return !key || !mKeys.contains(*key);
    }

private:
    DuplicateKey mKey;
    QSet<QString> mKeys;
    qsizetype mKeyed = 0;
};

}  // namespace

WNCenUpdateModels::ConditionBlock duplicateConditionBlock(WNCenDuplicateRule rule)
{
    DuplicateKey key = nullptr;
    switch (rule) {
    case WNCenDuplicateRule::None: return {};
    case WNCenDuplicateRule::SameName: key = nameKey; break;
    case WNCenDuplicateRule::SameDeviceID: key = deviceIDKey; break;
    case WNCenDuplicateRule::SameFreeField: key = freeFieldKey; break;
    }
    auto keys = std::make_shared<AdmittedKeys>(key);
    return [keys](const WNCenUpdateModels::Models& admitted, const WNCenUpdateModels::Model& candidate) {
        return keys->admits(admitted, candidate);
    };
}
