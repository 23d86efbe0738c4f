/*
 * Copies current settings out of the data manager into the caller's record or single item, reading
 * each by its setting key. The print quality alone goes through a conversion on the way out.
 */
#include "CQORAPGetData.h"

#include "CMorvaneResult.h"
#include "CQORAPConvertManager.h"
#include "CQORAPDataManager.h"

int CQORAPGetData::onOperation(QOR_DATAINF* data)
{
    // Without a data manager the record is left as the caller passed it, still with success.
    if (!dataManager())
        return CMorvaneResult::kSuccess;
    data->items[QOR_ITEM_PAPER_SOURCE].value = integerData("KRIJ_PSrc");
    data->items[QOR_ITEM_MARGINS].value = integerData("Margins");
    data->items[QOR_ITEM_PAPER_SIZE].value = integerData("KRIJ_Size");
    data->items[QOR_ITEM_COPIES].value = integerData("Copies");
    data->items[QOR_ITEM_ORIENTATION].value = integerData("Orientation");
    data->items[QOR_ITEM_INK].value = integerData("KRIJ_Ink_");
    data->items[QOR_ITEM_MEDIA_TYPE].value = integerData("KRIJ_Medi");
    // The conversion needs the number of offered qualities beside the stored ID; CQORAPGetAllRange
    // uses the same function for its list.
    data->items[QOR_ITEM_PRINT_QUALITY].value
        = CQORAPConvertManager::convertQualityIDToQorDefinedID(int(integerData("KRIJ_APri")), qualityRangeCount());
    data->items[QOR_ITEM_PAPER_FEED].value = integerData("KRIJ_FdSo");
    return CMorvaneResult::kSuccess;
}

int CQORAPGetData::onOperation(long item, QOR_DATA* data)
{
    if (item != QOR_EXITEM_AUTO_DUPLEX)
        return CMorvaneResult::kNotSupported;
    data->value = integerData("KRIJ_DSPr");
    data->isSet = 1;
    return CMorvaneResult::kSuccess;
}
