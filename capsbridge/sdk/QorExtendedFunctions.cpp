/*
 * Entry points that receive the instance as a bare context pointer instead of a handle. Each names
 * its required pointers, and the shared helper wraps the context in a short-lived handle, so that
 * the call takes the same route through QorInterfaceShell::run as the ordinary interface functions
 * and ends in a CQORAPSystem handler.
 */
#include "QorExtendedFunctions.h"

#include "CQORAPSystem.h"
#include "QorInterfaceShell.h"

namespace {

template<typename Operation>
int64_t runWithContext(void* context, bool requiredPointersPresent, Operation operation)
{
    if (!context || !requiredPointersPresent)
        return QOR_ERR_PARAMETER;
    // This handle only borrows the system and deletes nothing when it goes out of scope. context
    // must point to a live CQORAPSystem.
    QOR_HANDLE handle{QOR_HANDLE_STATE_INSTANCE, 0, context};
    return QorInterfaceShell::run(&handle, QorInterfaceShell::States::InstanceOrPreset, true, operation);
}

}  // namespace

extern "C" {

int64_t QorEx_SetDataOfExtendedItem(long item, QOR_DATA* data, void* context)
{
    return runWithContext(context, data != nullptr,
                          [&](CQORAPSystem& system) { return system.onQorExSetDataOfExtendedItem(item, data); });
}

int64_t QorEx_GetDataOfExtendedItem(long item, QOR_DATA* data, void* context)
{
    return runWithContext(context, data != nullptr,
                          [&](CQORAPSystem& system) { return system.onQorExGetDataOfExtendedItem(item, data); });
}

int64_t QorEx_GetRangeOfExtendedItem(long item, QOR_RANGE* range, QOR_RANGEDATA** entries, void* context)
{
    return runWithContext(context, range != nullptr && entries != nullptr,
                          [&](CQORAPSystem& system) { return system.onQorExGetRangeOfExtendedItem(item, range, entries); });
}

int64_t QorEx_CreateSpecifiedFunction(long type, long subID, const void* input, plist_t* output, void* context)
{
    // input is optional at this level; only output is required.
    return runWithContext(context, output != nullptr, [&](CQORAPSystem& system) {
        return system.onQorExCreateSpecifiedFunction(type, subID, input, output);
    });
}

}  // extern "C"
