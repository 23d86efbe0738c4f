/*
 * Turns preset, two-sided, duplex and paper-size requests into calls through the function block
 * that extendedFunctions() returns. The block is asked for again on each operation, and the member
 * needed is tested before it is called, because a printer may offer only some of them. Preset
 * operations are chains: extended items are written first, then a preset is selected or applied,
 * and the first nonzero result ends the chain and is returned. Memory the SDK hands out is copied
 * into the caller's types and released within the same call.
 */
#include "sdk/CQorPresetFunc.h"

#include <cstdlib>
#include <cstring>

namespace {

// Copies the bytes of a data node into target when it holds at least that many.
void copyData(plist_t dictionary, const char* key, void* target, size_t size)
{
    // The node still belongs to the dictionary, so it is not freed here; only the byte copy taken
    // from it below is.
    plist_t node = plist_dict_get_item(dictionary, key);
    if (!node || plist_get_node_type(node) != PLIST_DATA)
        return;
    char* bytes = nullptr;
    uint64_t length = 0;
    plist_get_data_val(node, &bytes, &length);
    // Data that is too short leaves target as the caller prepared it, and longer data is cut to
    // size.
    if (bytes && length >= size)
        std::memcpy(target, bytes, size);
    std::free(bytes);
}

int64_t integerValue(plist_t dictionary, const char* key)
{
    plist_t node = plist_dict_get_item(dictionary, key);
    // A missing key or a node of another type reads as 0, the same as a stored 0.
    if (!node || plist_get_node_type(node) != PLIST_UINT)
        return 0;
    uint64_t number = 0;
    plist_get_uint_val(node, &number);
    return number;
}

}  // namespace

int64_t CQorPresetFunc::InitializePrinter(QOR_PRINTERTYPE* printerType, const char queueName[QOR_QUEUE_NAME_SIZE])
{
    return PrinterSpecifies(printerType, queueName);
}

int64_t CQorPresetFunc::SetDataOfExtendedItem(long item, int64_t value)
{
    const QOR_EXTENDED_FUNCTIONS* block = extendedFunctions();
    if (!block || !block->setDataOfExtendedItem)
        return kNoNativePath;
    QOR_DATA data{};
    data.value = value;
    return block->setDataOfExtendedItem(item, &data, block->context);
}

int64_t CQorPresetFunc::GetDataOfExtendedItem(long item, QOR_DATA* data)
{
    const QOR_EXTENDED_FUNCTIONS* block = extendedFunctions();
    if (!block || !block->getDataOfExtendedItem)
        return kNoNativePath;
    return block->getDataOfExtendedItem(item, data, block->context);
}

int64_t CQorPresetFunc::GetRangeOfExtendedItem(long item, QOR_RANGE* range, std::vector<QOR_RANGEDATA>* entries)
{
    const QOR_EXTENDED_FUNCTIONS* block = extendedFunctions();
    if (!block || !block->getRangeOfExtendedItem)
        return kNoNativePath;
    QOR_RANGEDATA* sdkEntries = nullptr;
    const int64_t result = block->getRangeOfExtendedItem(item, range, &sdkEntries, block->context);
    // Cleared whatever the result, so a caller who reuses the vector never sees the entries of an
    // earlier item after a failure.
    entries->clear();
    // With a count of 3 the entries 0 to 2 are copied; a zero or negative count leaves the vector
    // empty.
    if (result == 0 && sdkEntries && range->count > 0)
        entries->assign(sdkEntries, sdkEntries + range->count);
    // Freed on failure too, as the SDK may have set the pointer by then; freeing null does
    // nothing.
    std::free(sdkEntries);
    return result;
}

int64_t CQorPresetFunc::selectPreset(long* index)
{
    *index = 0;
    // The SDK gets a record with -1 in each field and an all-zero file spec, so the choice rests
    // on the extended items set beforehand.
    QOR_PRESETINF info{};
    for (int64_t& field : info.fields)
        field = -1;
    const KRUTIL_FILESPEC file{};
    return SelectPreset(index, &file, &info);
}

int64_t CQorPresetFunc::SelectStandardPreset(long* index)
{
    return selectPreset(index);
}

int64_t CQorPresetFunc::SelectQorPreset(long* index)
{
    return selectPreset(index);
}

int64_t CQorPresetFunc::selectTwoSidedPreset(int64_t side, long* index)
{
    // The mode is written before the side, and the preset is selected last so that it follows
    // both. If either write fails, index is left untouched.
    if (const int64_t result = SetDataOfExtendedItem(QOR_EXITEM_TWO_SIDED_MODE, 3))
        return result;
    if (const int64_t result = SetDataOfExtendedItem(QOR_EXITEM_TWO_SIDED_SIDE, side))
        return result;
    return selectPreset(index);
}

int64_t CQorPresetFunc::SelectDoubleSideTuushinnmennPreset(long* index)
{
    return selectTwoSidedPreset(2, index);
}

int64_t CQorPresetFunc::SelectDoubleSideAtenamennPreset(long* index)
{
    return selectTwoSidedPreset(1, index);
}

int64_t CQorPresetFunc::setPresetAfterItem(long item, int64_t value, long index, long direction)
{
    // Receives the index the SDK selects, which is then dropped: the selection is made for its
    // effect, and the preset applied is the caller's index. SetStandardPreset(4, d) writes 1 to
    // the mode item, selects, then applies preset 4.
    long selected = 0;
    if (const int64_t result = SetDataOfExtendedItem(item, value))
        return result;
    if (const int64_t result = selectPreset(&selected))
        return result;
    return SetPresetOfIndex(index, direction);
}

int64_t CQorPresetFunc::SetStandardPreset(long index, long direction)
{
    return setPresetAfterItem(QOR_EXITEM_TWO_SIDED_MODE, 1, index, direction);
}

int64_t CQorPresetFunc::Set2SideTushinnmennPreset(long index, long direction)
{
    // Writes the side item alone; the two-sided mode stays as it was, whereas selectTwoSidedPreset
    // writes mode 3 first.
    return setPresetAfterItem(QOR_EXITEM_TWO_SIDED_SIDE, 2, index, direction);
}

int64_t CQorPresetFunc::Set2SideAtenamennPreset(long index, long direction)
{
    return setPresetAfterItem(QOR_EXITEM_TWO_SIDED_SIDE, 1, index, direction);
}

int64_t CQorPresetFunc::Set1SidePrintMode()
{
    return SetDataOfExtendedItem(QOR_EXITEM_TWO_SIDED_MODE, 1);
}

int64_t CQorPresetFunc::Set2SidePrintMode()
{
    return SetDataOfExtendedItem(QOR_EXITEM_TWO_SIDED_MODE, 3);
}

int64_t CQorPresetFunc::SetPreset(long index, long direction)
{
    return SetPresetOfIndex(index, direction);
}

int64_t CQorPresetFunc::GetPreset(QOR_PRESETDATA* preset, long index)
{
    return GetPresetOfIndex(preset, index);
}

int64_t CQorPresetFunc::CheckDoubleSideUnit()
{
    const QOR_EXTENDED_FUNCTIONS* block = extendedFunctions();
    // The printer type must report the unit before the item is read. A missing bit, block or
    // member gives 0, as does a failed read below.
    if ((GetPrinterType().printerTypeDoubleSided & QOR_DOUBLE_SIDED_UNIT) == 0 || !block || !block->getDataOfExtendedItem)
        return 0;
    QOR_DATA data{};
    if (GetDataOfExtendedItem(QOR_EXITEM_TWO_SIDED_UNIT, &data) != 0)
        return 0;
    return data.value == 1 ? 2 : 1;
}

int64_t CQorPresetFunc::GetAutoDuplexRange(QOR_RANGE* range, std::vector<QOR_RANGEDATA>* entries)
{
    return GetRangeOfExtendedItem(QOR_EXITEM_AUTO_DUPLEX, range, entries);
}

int64_t CQorPresetFunc::GetAutoDuplex(QOR_DATA* data)
{
    return GetDataOfExtendedItem(QOR_EXITEM_AUTO_DUPLEX, data);
}

int64_t CQorPresetFunc::SetAutoDuplex(int64_t value)
{
    return SetDataOfExtendedItem(QOR_EXITEM_AUTO_DUPLEX, value);
}

int64_t CQorPresetFunc::GetPrintInfo(QorPrintSession** session, QorPageFormat* pageFormat, QorPrintSettings* settings)
{
    return GetPrintSessionData(session, pageFormat, settings);
}

int64_t CQorPresetFunc::GetPaperSizeInfo(PAPER_SIZE_INF* info)
{
    // Zeroed before the first exit, so the record is defined on each return path, and a key the
    // dictionary lacks leaves its field at 0.
    std::memset(info, 0, sizeof(*info));
    const QOR_EXTENDED_FUNCTIONS* block = extendedFunctions();
    if (!block || !block->getPaperSizeDictionary || !block->releasePaperSizeDictionary)
        return kNoNativePath;
    plist_t dictionary = nullptr;
    // The answer of this call is not looked at; whether a dictionary came back, and of which type,
    // decides if there is anything to read.
    block->getPaperSizeDictionary(&dictionary, block->context);
    if (dictionary && plist_get_node_type(dictionary) == PLIST_DICT) {
        // The number is narrowed to a signed byte before it is widened again, so a stored 255
        // becomes -1.
        info->trimMode = static_cast<int8_t>(integerValue(dictionary, "TrimMode"));
        copyData(dictionary, "Resolution", info->resolution, sizeof(info->resolution));
        copyData(dictionary, "PageMarginRect", &info->pageMargin, sizeof(QOR_RECT));
        copyData(dictionary, "ApplicationPaperRect", &info->applicationPaper, sizeof(QOR_RECT));
        copyData(dictionary, "ApplicationPageRect", &info->applicationPage, sizeof(QOR_RECT));
        copyData(dictionary, "DrawImagePaperRect", &info->drawImagePaper, sizeof(QOR_RECT));
        copyData(dictionary, "ExpandImagePaperRect", &info->expandImagePaper, sizeof(QOR_RECT));
        copyData(dictionary, "PrinterPaperRect", &info->printerPaper, sizeof(QOR_RECT));
        copyData(dictionary, "PrinterPageRect", &info->printerPage, sizeof(QOR_RECT));
    }
    // The dictionary goes back through the SDK's own release call and not plist_free, and the
    // answer of that call becomes the result. Missing keys are not reported as a failure.
    return block->releasePaperSizeDictionary(dictionary, block->context);
}
