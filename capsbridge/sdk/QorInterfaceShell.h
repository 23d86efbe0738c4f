#pragma once

#include "CMorvaneResult.h"
#include "CQORAPSystem.h"

#include <QorInterface.h>

#include <exception>
#include <new>

// The common shell of the interface's functions: argument and state checks, the call, and every
// failure turned into a code. Nothing is thrown across the interface.
namespace QorInterfaceShell {

enum class States { InstanceOrPreset, PresetOnly };

// An integer failure raised inside an operation.
struct Failure
{
    int code;
};

// Runs operation(system) for a valid handle; 5 for a null handle, a state outside the allowed
// ones, no system object or a missing required pointer (requiredPointersPresent false).
template<typename Operation>
QOR_RESULT run(QOR_HANDLE* handle, States states, bool requiredPointersPresent, Operation operation)
{
    if (!handle || !requiredPointersPresent)
        return QOR_ERR_PARAMETER;
    const bool stateAllowed = states == States::PresetOnly
        ? handle->state == QOR_HANDLE_STATE_PRESET
        : handle->state == QOR_HANDLE_STATE_INSTANCE || handle->state == QOR_HANDLE_STATE_PRESET;
    if (!stateAllowed || !handle->system)
        return QOR_ERR_PARAMETER;
    int code = 0;
    try {
        code = operation(*static_cast<CQORAPSystem*>(handle->system));
    } catch (const Failure& failure) {
        code = failure.code;
    } catch (const std::bad_alloc&) {
        code = CMorvaneResult::kNoMemory;
    } catch (...) {
        code = CMorvaneResult::kCannotCreate;
    }
    return CQORAPSystem::onQorConvertErrCode(code);
}

}  // namespace QorInterfaceShell
