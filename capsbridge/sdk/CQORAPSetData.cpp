/*
 * Writes a caller's settings into the data manager as decimal text, after isContainAllRange has
 * accepted each requested value. The record form handles paper source and margins first, each
 * pulling the other along through the conversion table, and then walks a table of the independent
 * items; the extended form handles the two-sided setting. A source change may replace the paper
 * size, so a size requested in the same record is applied after it.
 */
#include "CQORAPSetData.h"

#include "CMorvaneResult.h"
#include "CQORAPConvertManager.h"
#include "CQORAPDataManager.h"

#include <vector>

namespace {

std::string decimalText(int64_t value)
{
    return std::to_string(value);
}

}  // namespace

int CQORAPSetData::setDataToDataManagerSettingDictionary(const std::string& key, const std::string& value)
{
    // A missing data manager gives the same answer as a refused value.
    CQORAPDataManager* manager = dataManager();
    if (!manager || !manager->isContainAllRange(key, value))
        return CMorvaneResult::kBadArgument;
    manager->setData(key, value);
    return CMorvaneResult::kSuccess;
}

int CQORAPSetData::setSourceAndMargins(const std::string& source, const std::string& margins)
{
    CQORAPDataManager* manager = dataManager();
    if (!manager || !manager->isContainAllRange("KRIJ_PSrc", source) || !manager->isContainAllRange("Margins", margins))
        return CMorvaneResult::kBadArgument;
    manager->setData("KRIJ_PSrc", source);
    manager->setData("Margins", margins);
    return applyChangesPaperSize();
}

int CQORAPSetData::applyChangesPaperSize()
{
    CQORAPDataManager* manager = dataManager();
    if (!manager)
        return CMorvaneResult::kCannotCreate;
    const auto size = manager->getData("KRIJ_Size");
    if (size && manager->isContainAllRange("KRIJ_Size", *size))
        return CMorvaneResult::kSuccess;
    std::vector<std::string> offered;
    manager->getRange("KRIJ_Size", offered);
    // When nothing is offered the stored size stays, and the answer is still success.
    if (!offered.empty())
        manager->setData("KRIJ_Size", offered.front());
    return CMorvaneResult::kSuccess;
}

int CQORAPSetData::onOperation(QOR_DATAINF* data)
{
    const QOR_DATA* items = data->items;
    if (items[QOR_ITEM_PAPER_SOURCE].isSet != 0) {
        const std::string source = decimalText(items[QOR_ITEM_PAPER_SOURCE].value);
        const auto margins = convertManager().convertMarginsRelationValue("KRIJ_PSrc", source);
        // A source with no related margins value ends the request here, before the other items are
        // looked at.
        if (!margins || setSourceAndMargins(source, *margins) != CMorvaneResult::kSuccess)
            return CMorvaneResult::kSuccess;
    }
    // When both items are flagged the margins win: this step runs second and stores its own
    // related source over the one just set.
    if (items[QOR_ITEM_MARGINS].isSet != 0) {
        const std::string margins = decimalText(items[QOR_ITEM_MARGINS].value);
        const auto source = convertManager().convertMarginsRelationValue("Margins", margins);
        if (!source || setSourceAndMargins(*source, margins) != CMorvaneResult::kSuccess)
            return CMorvaneResult::kSuccess;
    }
    struct Step
    {
        int item;
        const char* key;
        bool anyFlag;  // applied when the flag is not 0, else only when it is exactly 1
    };
    const Step steps[] = {
        {QOR_ITEM_PAPER_SIZE, "KRIJ_Size", true},     {QOR_ITEM_COPIES, "Copies", true},
        {QOR_ITEM_ORIENTATION, "Orientation", false}, {QOR_ITEM_INK, "KRIJ_Ink_", false},
        {QOR_ITEM_MEDIA_TYPE, "KRIJ_Medi", false},    {QOR_ITEM_PRINT_QUALITY, "KRIJ_APri", false},
        {QOR_ITEM_PAPER_FEED, "KRIJ_FdSo", false},
    };
    for (const Step& step : steps) {
        const QOR_DATA& item = items[step.item];
        // A flag of 2, for example, applies paper size and copies but skips the other five items.
        if (step.anyFlag ? item.isSet == 0 : item.isSet != 1)
            continue;
        int64_t value = item.value;
        // The caller's quality ID is converted before the check, because the allowed values and
        // the stored one use the PPD-defined numbering.
        if (step.item == QOR_ITEM_PRINT_QUALITY)
            value = CQORAPConvertManager::convertQualityIDToPPDDefinedID(int(value), qualityRangeCount());
        if (setDataToDataManagerSettingDictionary(step.key, decimalText(value)) != CMorvaneResult::kSuccess)
            break;
    }
    return CMorvaneResult::kSuccess;
}

int CQORAPSetData::onOperation(long item, QOR_DATA* data)
{
    if (item != QOR_EXITEM_AUTO_DUPLEX)
        return CMorvaneResult::kBadArgument;
    // The isSet flag is not consulted: calling this form is itself the request to store the value.
    setDataToDataManagerSettingDictionary("KRIJ_DSPr", decimalText(data->value));
    return CMorvaneResult::kSuccess;
}
