/*
 * Gives requests short access to the settings and tables of one data-manager system, and copes
 * with a system that has no data manager.
 */
#include "CQORAPRequest.h"

#include "CQORAPDataManager.h"
#include "CQORAPDataManagerSystem.h"
#include "CQORAPSystem.h"

#include <cstdlib>

CQORAPDataManager* CQORAPRequest::dataManager() const
{
    return mSystemP.getDataManager();
}

const CQORAPConvertManager& CQORAPRequest::convertManager() const
{
    return mSystemP.getSystem().getConvertManager();
}

long CQORAPRequest::integerData(const std::string& key) const
{
    // Text that does not start with a number also gives 0, so callers cannot tell it from an
    // absent setting or a stored 0.
    const auto value = dataManager() ? dataManager()->getData(key) : std::nullopt;
    return value ? std::strtol(value->c_str(), nullptr, 10) : 0;
}

unsigned CQORAPRequest::qualityRangeCount() const
{
    return dataManager() ? unsigned(dataManager()->getAllRange("KRIJ_APri").size()) : 0;
}
