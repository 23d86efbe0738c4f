#pragma once

#include <QorInterface.h>

// The functions of the extended-function block. Not exported: callers reach them only through
// the block handed out when a printer is specified. Each takes the block's context (the system
// object) last, answers 5 for a null context or required pointer, and converts its code.
extern "C" {
int64_t QorEx_SetDataOfExtendedItem(long item, QOR_DATA* data, void* context);
int64_t QorEx_GetDataOfExtendedItem(long item, QOR_DATA* data, void* context);
int64_t QorEx_GetRangeOfExtendedItem(long item, QOR_RANGE* range, QOR_RANGEDATA** entries, void* context);
int64_t QorEx_CreateSpecifiedFunction(long type, long subID, const void* input, plist_t* output, void* context);
}
