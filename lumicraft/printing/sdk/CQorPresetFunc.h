#pragma once

#include "sdk/CQorFunc.h"
#include "sdk/PaperSizeInf.h"

#include <vector>

// The binding with presets, two-sided printing, automatic duplex and the paper-size information
// reached through the SDK's extended-function block. Every extended operation answers 9003 when
// the specified printer has no block or the block lacks the member it needs.
class CQorPresetFunc : public CQorFunc
{
public:
    using CQorFunc::CQorFunc;

    int64_t InitializePrinter(QOR_PRINTERTYPE* printerType, const char queueName[QOR_QUEUE_NAME_SIZE]);
    int64_t SetDataOfExtendedItem(long item, int64_t value);
    int64_t GetDataOfExtendedItem(long item, QOR_DATA* data);
    // The range of an extended item; the SDK's entry block is copied into entries and freed here.
    int64_t GetRangeOfExtendedItem(long item, QOR_RANGE* range, std::vector<QOR_RANGEDATA>* entries);

    int64_t SelectStandardPreset(long* index);
    int64_t SelectQorPreset(long* index);
    int64_t SelectDoubleSideTuushinnmennPreset(long* index);
    int64_t SelectDoubleSideAtenamennPreset(long* index);
    int64_t SetStandardPreset(long index, long direction);
    int64_t Set2SideTushinnmennPreset(long index, long direction);
    int64_t Set2SideAtenamennPreset(long index, long direction);
    int64_t Set1SidePrintMode();
    int64_t Set2SidePrintMode();
    int64_t SetPreset(long index, long direction);
    int64_t GetPreset(QOR_PRESETDATA* preset, long index);
    // 0 no two-sided unit (or it cannot be asked), 2 when item 92 reads 1, otherwise 1.
    int64_t CheckDoubleSideUnit();

    int64_t GetAutoDuplexRange(QOR_RANGE* range, std::vector<QOR_RANGEDATA>* entries);
    int64_t GetAutoDuplex(QOR_DATA* data);
    int64_t SetAutoDuplex(int64_t value);
    int64_t GetPrintInfo(QorPrintSession** session, QorPageFormat* pageFormat, QorPrintSettings* settings);
    // The native paper geometry; the record stays zero when the SDK offers no paper-size dictionary.
    int64_t GetPaperSizeInfo(PAPER_SIZE_INF* info);

private:
    int64_t selectPreset(long* index);
    // Two-sided mode on, then the side, then the preset the printer offers for it.
    int64_t selectTwoSidedPreset(int64_t side, long* index);
    // One extended item set, the preset the printer then offers selected, and the preset of index applied.
    int64_t setPresetAfterItem(long item, int64_t value, long index, long direction);
};
