#pragma once

#include <optional>
#include <string>

class CQORAPConvertManager;
class CQORAPDataManager;
class CQORAPDataManagerSystem;

// The shape every request shares: the data-manager system it answers for, for one call.
class CQORAPRequest
{
public:
    explicit CQORAPRequest(CQORAPDataManagerSystem& system)
        : mSystemP(system)
    {
    }

    CQORAPDataManagerSystem& getDataManagerSystem() const { return mSystemP; }

protected:
    CQORAPDataManager* dataManager() const;
    const CQORAPConvertManager& convertManager() const;
    // The stored value of a setting as an integer; 0 when absent.
    long integerData(const std::string& key) const;
    // The number of allowed print-quality values.
    unsigned qualityRangeCount() const;

private:
    CQORAPDataManagerSystem& mSystemP;
};
