// The exported functions of the printer-information interface: each checks its handle and
// pointers, forwards to the instance's system object and answers a code.

#include "CMorvaneResult.h"
#include "CQORAPSystem.h"
#include "QorInterfaceShell.h"

#include <QorInterface.h>

#include <algorithm>
#include <cstring>
#include <string>

using QorInterfaceShell::States;

namespace {

// Both creation functions come through here and differ only in the state they pass. An error from
// onQorCreateInstance leaves the new system in the handle, so the caller still has to dispose of
// it.
QOR_RESULT createInstance(QOR_HANDLE* handle, int32_t state)
{
    if (!handle)
        return QOR_ERR_PARAMETER;
    handle->state = state;
    std::unique_ptr<CQORAPSystem> system;
    try {
        system = CQORAPSystem::create();
    } catch (...) {
        // An exception must not escape through the C interface, so a throwing create() is folded
        // into the null result and both kinds of failure meet in the one check below.
        system.reset();
    }
    if (!system)
        return QOR_ERR_CANNOT_CREATE;
    // Ownership moves from the smart pointer to the raw pointer in the handle; from here on
    // QOR_DisposeInstance is what deletes the system.
    handle->system = system.release();
    return static_cast<CQORAPSystem*>(handle->system)->onQorCreateInstance();
}

// Presets are not kept: a preset lookup clears its answer and reports that it is not supported.
template<typename Preset>
QOR_RESULT answerNoPreset(QOR_HANDLE* handle, States states, Preset* preset)
{
    // The lambda writes through preset without testing it, so it depends on run() honouring the
    // flag. The size follows the template type, so the narrow and the wide structure are each
    // cleared in full.
    return QorInterfaceShell::run(handle, states, preset != nullptr, [&](CQORAPSystem&) {
        std::memset(preset, 0, sizeof *preset);
        return CMorvaneResult::kNotSupported;
    });
}

}  // namespace

extern "C" {

QOR_API QOR_RESULT QOR_CreateInstance(QOR_HANDLE* handle, long)
{
    return createInstance(handle, QOR_HANDLE_STATE_INSTANCE);
}

QOR_API QOR_RESULT QorPreset_CreateInstance(QOR_HANDLE* handle, long)
{
    // Unlike QOR_CreateInstance, the preset form passes its code through the converter, so a -108
    // from the handler reaches the caller as 4 and a -50 as 5.
    return CQORAPSystem::onQorConvertErrCode(int(createInstance(handle, QOR_HANDLE_STATE_PRESET)));
}

QOR_API void QOR_DisposeInstance(QOR_HANDLE* handle)
{
    // A handle in neither of the two live states is left untouched. That makes a second call on
    // the same handle harmless, because the first one ends by setting the state to
    // QOR_HANDLE_STATE_NONE.
    if (!handle || (handle->state != QOR_HANDLE_STATE_INSTANCE && handle->state != QOR_HANDLE_STATE_PRESET))
        return;
    // The extended-function blocks handed out through QOR_PRINTERTYPE belong to the system and go
    // with it, so callers must stop using them before this call.
    delete static_cast<CQORAPSystem*>(handle->system);
    handle->system = nullptr;
    handle->state = QOR_HANDLE_STATE_NONE;
}

QOR_API QOR_RESULT QOR_PrinterSpecifies(QOR_HANDLE* handle, QOR_PRINTERTYPE* type, const char queue[QOR_QUEUE_NAME_SIZE])
{
    // Only type is required here; queue is forwarded as given, null included, and is left to the
    // handler to judge.
    return QorInterfaceShell::run(handle, States::InstanceOrPreset, type != nullptr,
                                  [&](CQORAPSystem& system) { return system.onQorPrinterSpecifies(type, queue); });
}

QOR_API QOR_RESULT QorPreset_PrinterSpecifies(QOR_HANDLE* handle, QOR_PRINTERTYPE* type, const char queue[QOR_QUEUE_NAME_SIZE])
{
    // Shares its handler with QOR_PrinterSpecifies; the difference is that it asks for a handle in
    // the preset state.
    return QorInterfaceShell::run(handle, States::PresetOnly, type != nullptr,
                                  [&](CQORAPSystem& system) { return system.onQorPrinterSpecifies(type, queue); });
}

QOR_API QOR_RESULT QOR_SetToDriver(QOR_HANDLE* handle)
{
    return QorInterfaceShell::run(handle, States::InstanceOrPreset, true,
                                  [&](CQORAPSystem& system) { return system.onQorSetToDriver(); });
}

QOR_API QOR_RESULT QOR_GetPrintSessionData(QOR_HANDLE* handle, QorPrintSession** session, QorPageFormat* pageFormat,
                                           QorPrintSettings* printSettings)
{
    // session is the one required output. pageFormat and printSettings are forwarded without a
    // check, so the handler can receive null for either.
    return QorInterfaceShell::run(handle, States::InstanceOrPreset, session != nullptr, [&](CQORAPSystem& system) {
        return system.onQorGetPrintSessionData(session, pageFormat, printSettings);
    });
}

QOR_API QOR_RESULT QOR_SetPrintSessionData(QOR_HANDLE* handle, const QorPageFormat* pageFormat,
                                           const QorPrintSettings* printSettings)
{
    // Neither pointer is required at this level, so the flag is simply true and the handler has to
    // cope with a null format or null settings.
    return QorInterfaceShell::run(handle, States::InstanceOrPreset, true, [&](CQORAPSystem& system) {
        return system.onQorSetPrintSessionData(pageFormat, printSettings);
    });
}

QOR_API QOR_RESULT QOR_GetDisplayPrinterName(QOR_HANDLE* handle, char out[][QOR_QUEUE_NAME_SIZE],
                                             const char queues[][QOR_QUEUE_NAME_SIZE], long count)
{
    // count is not checked against anything here. The caller answers for it matching both arrays,
    // whose rows are QOR_QUEUE_NAME_SIZE bytes each.
    return QorInterfaceShell::run(handle, States::InstanceOrPreset, out && queues,
                                  [&](CQORAPSystem& system) { return system.onQorGetDisplayPrinterName(out, queues, count); });
}

QOR_API QOR_RESULT QOR_GetModelName(QOR_HANDLE* handle, char out[][QOR_QUEUE_NAME_SIZE],
                                    const char queues[][QOR_QUEUE_NAME_SIZE], long count)
{
    return QorInterfaceShell::run(handle, States::InstanceOrPreset, out && queues,
                                  [&](CQORAPSystem& system) { return system.onQorGetModelName(out, queues, count); });
}

QOR_API QOR_RESULT QOR_CreatePrinterList(QOR_HANDLE* handle, plist_t* list, plist_t* currentPrinterID, long* index)
{
    // Only the place for the list is required; currentPrinterID and index go on to the handler
    // even when null.
    return QorInterfaceShell::run(handle, States::InstanceOrPreset, list != nullptr, [&](CQORAPSystem& system) {
        return system.onQorCreatePrinterList(list, currentPrinterID, index);
    });
}

QOR_API QOR_RESULT QOR_DisposePrinterList(QOR_HANDLE* handle, plist_t* list)
{
    return QorInterfaceShell::run(handle, States::InstanceOrPreset, list != nullptr,
                                  [&](CQORAPSystem& system) { return system.onQorDisposePrinterList(list); });
}

QOR_API QOR_RESULT QOR_GetCurrentPrinter(QOR_HANDLE* handle, plist_t list, plist_t* queueName, unsigned long* index)
{
    // Here list is the list itself, not a place to store one, so the check refuses a call without
    // a list. queueName and index are forwarded unchecked.
    return QorInterfaceShell::run(handle, States::InstanceOrPreset, list != nullptr,
                                  [&](CQORAPSystem& system) { return system.onQorGetCurrentPrinter(list, queueName, index); });
}

QOR_API QOR_RESULT QOR_GetPrintingInfo(QOR_HANDLE* handle, QOR_PRINTINGINF* info)
{
    return QorInterfaceShell::run(handle, States::InstanceOrPreset, info != nullptr,
                                  [&](CQORAPSystem& system) { return system.onQorGetPrintingInfo(info); });
}

QOR_API QOR_RESULT QOR_PrintDialogOSX(QOR_HANDLE* handle, QOR_PRINTERTYPE* type, int* result)
{
    return QorInterfaceShell::run(handle, States::InstanceOrPreset, type && result,
                                  [&](CQORAPSystem& system) { return system.onQorPrintDialogOSX(type, result); });
}

QOR_API QOR_RESULT QOR_SetData(QOR_HANDLE* handle, unsigned char alert[QOR_ALERT_SIZE], QOR_DATAINF* data)
{
    // alert is left out of the check because the handler accepts null for it. The size goes along
    // because the handler sees the buffer only as an untyped pointer.
    return QorInterfaceShell::run(handle, States::InstanceOrPreset, data != nullptr,
                                  [&](CQORAPSystem& system) { return system.onQorSetData(data, alert, QOR_ALERT_SIZE); });
}

QOR_API QOR_RESULT QOR_SetDataW(QOR_HANDLE* handle, unsigned short alert[QOR_ALERT_SIZE], QOR_DATAINF* data)
{
    // Only the first 1,024 bytes of the wide alert buffer are cleared, as the narrow form does.
    return QorInterfaceShell::run(handle, States::InstanceOrPreset, data != nullptr,
                                  [&](CQORAPSystem& system) { return system.onQorSetData(data, alert, QOR_ALERT_SIZE); });
}

QOR_API QOR_RESULT QOR_GetData(QOR_HANDLE* handle, unsigned char alert[QOR_ALERT_SIZE], QOR_DATAINF* data)
{
    return QorInterfaceShell::run(handle, States::InstanceOrPreset, data != nullptr,
                                  [&](CQORAPSystem& system) { return system.onQorGetData(data, alert, QOR_ALERT_SIZE); });
}

QOR_API QOR_RESULT QOR_GetDataW(QOR_HANDLE* handle, unsigned short alert[QOR_ALERT_SIZE], QOR_DATAINF* data)
{
    // The handler counts in bytes, so the wide buffer's length is multiplied by the character
    // size: 1,024 two-byte characters make 2,048 bytes. The whole buffer is covered here, unlike
    // in QOR_SetDataW.
    return QorInterfaceShell::run(handle, States::InstanceOrPreset, data != nullptr, [&](CQORAPSystem& system) {
        return system.onQorGetData(data, alert, QOR_ALERT_SIZE * sizeof(unsigned short));
    });
}

QOR_API QOR_RESULT QOR_GetRange(QOR_HANDLE* handle, QOR_RANGEINF* range)
{
    return QorInterfaceShell::run(handle, States::InstanceOrPreset, range != nullptr,
                                  [&](CQORAPSystem& system) { return system.onQorGetRange(range); });
}

QOR_API QOR_RESULT QOR_GetString(QOR_HANDLE*, char*, long, long)
{
    // Neither the handle nor the buffer is looked at: the call succeeds even with a null handle,
    // and the caller's buffer keeps what it held.
    return QOR_OK;
}

QOR_API QOR_RESULT QOR_GetStringW(QOR_HANDLE* handle, unsigned short out[QOR_CAPTION_SIZE], long stringID, long value)
{
    // out is not part of the pointer check, so the handler receives it as given.
    return QorInterfaceShell::run(handle, States::InstanceOrPreset, true,
                                  [&](CQORAPSystem& system) { return system.onQorGetStringW(out, stringID, value); });
}

QOR_API QOR_RESULT QorPreset_SelectPreset(QOR_HANDLE* handle, long* index, const KRUTIL_FILESPEC* fileSpec,
                                          const QOR_PRESETINF* presetInfo)
{
    // All three pointers must be present although only index is written; the file and the preset
    // information are not read.
    return QorInterfaceShell::run(handle, States::PresetOnly, index && fileSpec && presetInfo, [&](CQORAPSystem&) {
        *index = 0;
        return CMorvaneResult::kNotSupported;
    });
}

QOR_API QOR_RESULT QorPreset_GetPresetOfIndex(QOR_HANDLE* handle, QOR_PRESETDATA* preset, long)
{
    // The index parameter is unnamed because it plays no part: each index gets the same cleared
    // structure and the same code.
    return answerNoPreset(handle, States::PresetOnly, preset);
}

QOR_API QOR_RESULT QorPreset_GetPresetOfIndexW(QOR_HANDLE* handle, QOR_PRESETDATAW* preset, long)
{
    return answerNoPreset(handle, States::PresetOnly, preset);
}

QOR_API QOR_RESULT QorPreset_SetPresetOfIndex(QOR_HANDLE* handle, long, long)
{
    // Nothing is stored; both numbers are ignored.
    return QorInterfaceShell::run(handle, States::PresetOnly, true,
                                  [](CQORAPSystem&) { return CMorvaneResult::kNotSupported; });
}

QOR_API QOR_RESULT QorPreset_GetPresetOfPresetID(QOR_HANDLE* handle, QOR_PRESETDATA* preset, long)
{
    // Lookup by preset ID also accepts an ordinary instance handle, whereas lookup by index asks
    // for a preset handle.
    return answerNoPreset(handle, States::InstanceOrPreset, preset);
}

QOR_API QOR_RESULT QorPreset_GetPresetOfPresetIDW(QOR_HANDLE* handle, QOR_PRESETDATAW* preset, long)
{
    return answerNoPreset(handle, States::InstanceOrPreset, preset);
}

QOR_API QOR_RESULT QorPreset_SetPresetOfPresetID(QOR_HANDLE* handle, long, long)
{
    // Setting by ID goes back to preset handles only, so the wider state of the ID lookups does
    // not carry over.
    return QorInterfaceShell::run(handle, States::PresetOnly, true,
                                  [](CQORAPSystem&) { return CMorvaneResult::kNotSupported; });
}

QOR_API QOR_RESULT Capsbridge_SetPPDFolder(QOR_HANDLE* handle, const char* folder)
{
    return QorInterfaceShell::run(handle, States::InstanceOrPreset, true, [&](CQORAPSystem& system) {
        // A null folder is turned into an empty string, so setFolder is not handed a null pointer.
        system.ppdFileCache().setFolder(folder ? folder : "");
        return CMorvaneResult::kSuccess;
    });
}

QOR_API QOR_RESULT Capsbridge_GetPPDFetchFailure(QOR_HANDLE* handle, int32_t* error, char* folder, size_t folderSize)
{
    // folderSize must be at least 1: the terminator needs a byte, and with 0 the unsigned
    // folderSize - 1 below would wrap to a huge length.
    return QorInterfaceShell::run(handle, States::InstanceOrPreset, error && folder && folderSize > 0,
                                  [&](CQORAPSystem& system) {
                                      // With no failure recorded the caller gets error 0, an empty
                                      // folder name and still a success code.
                                      const auto& failure = system.ppdFileCache().lastFetchFailure();
                                      *error = failure ? failure->error : 0;
                                      const std::string named = failure ? failure->folder : std::string();
                                      // A long name is cut to leave room for the terminator: with
                                      // a folderSize of 8, a 12-byte name gives 7 bytes and the
                                      // terminator at folder[7]. The cut counts bytes, so it can
                                      // split a multi-byte character, and the caller is not told
                                      // of it.
                                      const size_t length = std::min(named.size(), folderSize - 1);
                                      std::memcpy(folder, named.data(), length);
                                      folder[length] = '\0';
                                      return CMorvaneResult::kSuccess;
                                  });
}

}  // extern "C"
