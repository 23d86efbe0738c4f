/*
 * Translates the caption call's string ID into a settings key, converts the value where the two
 * sides number it differently, and leaves the text to the localize manager.
 */
#include "CQORAPGetString.h"

#include "CMorvaneResult.h"
#include "CQORAPConvertManager.h"
#include "CQORAPDataManagerSystem.h"
#include "CQORAPLocalizeManager.h"
#include "CQORAPSystem.h"

int CQORAPGetString::onOperation(long stringID, long value, std::string& caption)
{
    const auto key = CQORAPConvertManager::convertQorGetStringIDToKRIJDataID(stringID);
    if (!key)
        return CMorvaneResult::kBadArgument;
    long lookUpValue = value;
    // Print quality is looked up by the PPD-defined number, the form in which the setting is
    // stored; the other values pass as they came.
    if (stringID == 4)
        lookUpValue = CQORAPConvertManager::convertQualityIDToPPDDefinedID(int(value), qualityRangeCount());
    return getDataManagerSystem().getSystem().getLocalizeManager().getCaptionLocalizedString(*key, std::to_string(lookUpValue),
                                                                                             caption, dataManager());
}
