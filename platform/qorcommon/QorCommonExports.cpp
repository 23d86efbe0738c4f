// The exported interface of the simulated native SDK. Every call checks its handle and pointers
// and answers the interface's codes; no C++ exception leaves the library.
#include "QorSimSystem.h"

#include <QorInterface.h>

#include <QString>

#include <cstring>
#include <new>

// Exported with C names and default visibility, so a program that loads the library can look each
// function up by its plain name, even if the library is built with hidden symbols.
#define QOR_SIM_API extern "C" __attribute__((visibility("default")))

namespace {

// One folder path shared by the whole library. The static is filled on the first call and handed
// out by reference, which lets QorCommonSim_SetDataFolder replace it.
QString& dataFolder()
{
    static QString folder = QorSimSystem::installedDataFolder();
    return folder;
}

// The system of a handle in state 1 or 2 (state 2 only when presetOnly); null otherwise.
QorSimSystem* systemOf(QOR_HANDLE* handle, bool presetOnly = false)
{
    if (!handle || !handle->system)
        return nullptr;
    // The state is tested before the cast, because it is what tells that create() has put a
    // QorSimSystem behind the untyped pointer. With presetOnly a handle from QOR_CreateInstance is
    // turned away.
    if (presetOnly ? handle->state != QOR_HANDLE_STATE_PRESET
                   : handle->state != QOR_HANDLE_STATE_INSTANCE && handle->state != QOR_HANDLE_STATE_PRESET)
        return nullptr;
    return static_cast<QorSimSystem*>(handle->system);
}

// Puts a new system behind the caller's handle; the plain and the preset entry points differ just
// in the state they pass. The handle must be initialised, for example zeroed, before its first
// use, since systemOf() reads its state and pointer here.
QOR_RESULT create(QOR_HANDLE* handle, int32_t state)
{
    if (!handle)
        return QOR_ERR_PARAMETER;
    // Creating again on a live handle replaces its system. Without this delete the earlier one
    // would leak.
    if (systemOf(handle))
        delete static_cast<QorSimSystem*>(handle->system);
    auto* system = new (std::nothrow) QorSimSystem(dataFolder());
    if (!system)
        return QOR_ERR_NO_MEMORY;
    // State and pointer are set together; systemOf() wants both before it accepts the handle.
    handle->state = state;
    handle->system = system;
    return QOR_OK;
}

// Answers queues[i] in out[i]. A queue with no printer gets an empty string and the call still
// returns QOR_OK, so callers detect unknown queues by the empty text and not by the code. A count
// of 0 writes nothing.
QOR_RESULT copyNames(QOR_HANDLE* handle, char out[][QOR_QUEUE_NAME_SIZE], const char queues[][QOR_QUEUE_NAME_SIZE], long count,
                     bool model)
{
    QorSimSystem* system = systemOf(handle);
    if (!system || !out || !queues || count < 0)
        return QOR_ERR_PARAMETER;
    for (long i = 0; i < count; ++i) {
        // strnlen stops at the row size, so a name that fills its row without a terminator is not
        // read into the next row.
        const QorSimPrinter* printer = system->printer(QString::fromUtf8(queues[i], strnlen(queues[i], QOR_QUEUE_NAME_SIZE)));
        const QByteArray name = printer ? (model ? printer->modelName : printer->displayName).toUtf8() : QByteArray();
        // The whole row is zeroed and at most QOR_QUEUE_NAME_SIZE - 1 bytes are copied over it,
        // which leaves the last byte as terminator. The limit counts UTF-8 bytes, not characters.
        std::memset(out[i], 0, QOR_QUEUE_NAME_SIZE);
        std::memcpy(out[i], name.constData(), std::min<qsizetype>(name.size(), QOR_QUEUE_NAME_SIZE - 1));
    }
    return QOR_OK;
}

}  // namespace

// Not part of the interface: points the simulation at another folder of printer descriptions
// (tests). Takes effect for instances created afterwards.
QOR_SIM_API void QorCommonSim_SetDataFolder(const char* folder)
{
    // A null folder goes back to the installed one. Systems that exist already keep their
    // printers, because the folder is read once, in the constructor.
    dataFolder() = folder ? QString::fromUtf8(folder) : QorSimSystem::installedDataFolder();
}

QOR_SIM_API QOR_RESULT QOR_CreateInstance(QOR_HANDLE* handle, long)
{
    return create(handle, QOR_HANDLE_STATE_INSTANCE);
}

// Deletes the system but not the handle, which stays the caller's. Resetting both fields makes a
// second dispose do nothing and lets the handle be created anew.
QOR_SIM_API void QOR_DisposeInstance(QOR_HANDLE* handle)
{
    if (!systemOf(handle))
        return;
    delete static_cast<QorSimSystem*>(handle->system);
    handle->system = nullptr;
    handle->state = QOR_HANDLE_STATE_NONE;
}

// Selects the printer that the later calls on this handle work with. On success the type holds a
// pointer to the system's own function block, so it must not be used after the handle is disposed
// or created again.
QOR_SIM_API QOR_RESULT QOR_PrinterSpecifies(QOR_HANDLE* handle, QOR_PRINTERTYPE* type, const char* queue)
{
    QorSimSystem* system = systemOf(handle);
    if (!system || !type || !queue)
        return QOR_ERR_PARAMETER;
    return system->specify(type, QString::fromUtf8(queue, strnlen(queue, QOR_QUEUE_NAME_SIZE)));
}

// Writes the current values into the session, page format and print settings; QOR_SetData alone
// does not do so.
QOR_SIM_API QOR_RESULT QOR_SetToDriver(QOR_HANDLE* handle)
{
    QorSimSystem* system = systemOf(handle);
    return system ? system->setToDriver() : QOR_RESULT(QOR_ERR_PARAMETER);
}

// Only the session pointer is required. The session is the system's own object, while page format
// and settings are copied into objects the caller supplies, and either may be null.
QOR_SIM_API QOR_RESULT QOR_GetPrintSessionData(QOR_HANDLE* handle, QorPrintSession** session, QorPageFormat* pageFormat,
                                               QorPrintSettings* printSettings)
{
    QorSimSystem* system = systemOf(handle);
    if (!system || !session)
        return QOR_ERR_PARAMETER;
    return system->getPrintSessionData(session, pageFormat, printSettings);
}

QOR_SIM_API QOR_RESULT QOR_SetPrintSessionData(QOR_HANDLE* handle, const QorPageFormat* pageFormat,
                                               const QorPrintSettings* printSettings)
{
    QorSimSystem* system = systemOf(handle);
    return system ? system->setPrintSessionData(pageFormat, printSettings) : QOR_RESULT(QOR_ERR_PARAMETER);
}

QOR_SIM_API QOR_RESULT QOR_GetDisplayPrinterName(QOR_HANDLE* handle, char out[][QOR_QUEUE_NAME_SIZE],
                                                 const char queues[][QOR_QUEUE_NAME_SIZE], long count)
{
    return copyNames(handle, out, queues, count, false);
}

QOR_SIM_API QOR_RESULT QOR_GetModelName(QOR_HANDLE* handle, char out[][QOR_QUEUE_NAME_SIZE],
                                        const char queues[][QOR_QUEUE_NAME_SIZE], long count)
{
    return copyNames(handle, out, queues, count, true);
}

// The caller owns the list and gives it back through QOR_DisposePrinterList; the ID in
// currentPrinterID is a separate node that this does not free. With no printers the answer is
// QOR_OK with the outputs untouched, so the caller should set them to null beforehand.
QOR_SIM_API QOR_RESULT QOR_CreatePrinterList(QOR_HANDLE* handle, plist_t* list, plist_t* currentPrinterID, long* index)
{
    QorSimSystem* system = systemOf(handle);
    if (!system || !list)
        return QOR_ERR_PARAMETER;
    if (system->printers().isEmpty())
        return QOR_OK;
    *list = plist_new_array();
    for (const QorSimPrinter& printer : system->printers()) {
        plist_t entry = plist_new_dict();
        const QByteArray queue = printer.queueId.toUtf8();
        plist_t names = plist_new_array();
        // Appending or setting a node hands it to its container, and plist_new_string copies its
        // text. So freeing the list frees the nodes in it, and the temporary byte arrays may end
        // with their statement.
        plist_array_append_item(names, plist_new_string(queue.constData()));
        plist_dict_set_item(entry, QOR_KEY_PRINTER_LIST_NAME_ARRAY, names);
        plist_dict_set_item(entry, QOR_KEY_PRINTER_LIST_NAME, plist_new_string(queue.constData()));
        plist_dict_set_item(entry, QOR_KEY_MODEL_NAME, plist_new_string(printer.modelName.toUtf8().constData()));
        plist_dict_set_item(entry, QOR_KEY_DEVICE_ID, plist_new_string(printer.deviceId.toUtf8().constData()));
        plist_dict_set_item(entry, QOR_KEY_MANUFACTURER, plist_new_string("Varnel"));
        plist_dict_set_item(entry, QOR_KEY_IS_AVAILABLE, plist_new_bool(printer.available));
        plist_dict_set_item(entry, QOR_KEY_IS_AVAILABLE_AIRPRINT, plist_new_bool(0));
        plist_dict_set_item(entry, QOR_KEY_IS_FAX, plist_new_bool(0));
        plist_array_append_item(*list, entry);
    }
    // The first printer counts as current, as in QOR_GetCurrentPrinter. Printers are ordered by
    // the names of their description files.
    if (currentPrinterID)
        *currentPrinterID = plist_new_string(system->printers().first().queueId.toUtf8().constData());
    // This index is -1 even though the ID above names entry 0; QOR_GetCurrentPrinter reports 0 for
    // the same printer.
    if (index)
        *index = -1;
    return QOR_OK;
}

// Frees the list with its entries and nulls the caller's pointer. It needs a live handle, so lists
// have to go before QOR_DisposeInstance.
QOR_SIM_API QOR_RESULT QOR_DisposePrinterList(QOR_HANDLE* handle, plist_t* list)
{
    if (!systemOf(handle) || !list)
        return QOR_ERR_PARAMETER;
    plist_free(*list);
    *list = nullptr;
    return QOR_OK;
}

// The list is tested for null but not read; the answer comes from the system's own printers. The
// queue name is a new node that the caller must free.
QOR_SIM_API QOR_RESULT QOR_GetCurrentPrinter(QOR_HANDLE* handle, plist_t list, plist_t* queueName, unsigned long* index)
{
    QorSimSystem* system = systemOf(handle);
    if (!system || !list)
        return QOR_ERR_PARAMETER;
    // Without printers there is no current one: the answers stay untouched.
    if (system->printers().isEmpty())
        return QOR_OK;
    if (queueName)
        *queueName = plist_new_string(system->printers().first().queueId.toUtf8().constData());
    if (index)
        *index = 0;
    return QOR_OK;
}

QOR_SIM_API QOR_RESULT QOR_GetPrintingInfo(QOR_HANDLE* handle, QOR_PRINTINGINF* info)
{
    QorSimSystem* system = systemOf(handle);
    return system && info ? system->getPrintingInfo(info) : QOR_RESULT(QOR_ERR_PARAMETER);
}

// Shows no dialog. The outputs are cleared all the same, so a caller that reads them despite the
// code finds zeros.
QOR_SIM_API QOR_RESULT QOR_PrintDialogOSX(QOR_HANDLE* handle, QOR_PRINTERTYPE* type, int* result)
{
    if (!systemOf(handle) || !type || !result)
        return QOR_ERR_PARAMETER;
    std::memset(type, 0, sizeof(*type));
    *result = 0;
    return QOR_ERR_NOT_SUPPORTED;
}

// Changes the current values but reports no text: the alert buffer is just emptied.
QOR_SIM_API QOR_RESULT QOR_SetData(QOR_HANDLE* handle, unsigned char alert[QOR_ALERT_SIZE], QOR_DATAINF* data)
{
    QorSimSystem* system = systemOf(handle);
    if (!system || !data)
        return QOR_ERR_PARAMETER;
    if (alert)
        std::memset(alert, 0, QOR_ALERT_SIZE);
    return system->setData(data);
}

QOR_SIM_API QOR_RESULT QOR_SetDataW(QOR_HANDLE* handle, unsigned short alert[QOR_ALERT_SIZE], QOR_DATAINF* data)
{
    QorSimSystem* system = systemOf(handle);
    if (!system || !data)
        return QOR_ERR_PARAMETER;
    if (alert)
        std::memset(alert, 0, QOR_ALERT_SIZE);
    return system->setData(data);
}

// Passes null for the alert, since getData() writes 16-bit units and this buffer holds bytes. The
// disc message therefore arrives only through QOR_GetDataW.
QOR_SIM_API QOR_RESULT QOR_GetData(QOR_HANDLE* handle, unsigned char alert[QOR_ALERT_SIZE], QOR_DATAINF* data)
{
    QorSimSystem* system = systemOf(handle);
    if (!system || !data)
        return QOR_ERR_PARAMETER;
    if (alert)
        std::memset(alert, 0, QOR_ALERT_SIZE);
    return system->getData(nullptr, data);
}

QOR_SIM_API QOR_RESULT QOR_GetDataW(QOR_HANDLE* handle, unsigned short alert[QOR_ALERT_SIZE], QOR_DATAINF* data)
{
    QorSimSystem* system = systemOf(handle);
    return system && data ? system->getData(alert, data) : QOR_RESULT(QOR_ERR_PARAMETER);
}

QOR_SIM_API QOR_RESULT QOR_GetRange(QOR_HANDLE* handle, QOR_RANGEINF* range)
{
    QorSimSystem* system = systemOf(handle);
    return system && range ? system->getRange(range) : QOR_RESULT(QOR_ERR_PARAMETER);
}

// Reads no argument and writes no text; captions come from QOR_GetStringW.
QOR_SIM_API QOR_RESULT QOR_GetString(QOR_HANDLE*, char*, long, long)
{
    return QOR_OK;
}

// A null buffer passes through to getString(), which answers it with QOR_OK.
QOR_SIM_API QOR_RESULT QOR_GetStringW(QOR_HANDLE* handle, unsigned short out[QOR_CAPTION_SIZE], long stringID, long value)
{
    QorSimSystem* system = systemOf(handle);
    return system ? system->getString(out, stringID, value) : QOR_RESULT(QOR_ERR_PARAMETER);
}

// A preset handle holds the same kind of system. Its state admits it to the QorPreset calls in
// addition to the plain ones.
QOR_SIM_API QOR_RESULT QorPreset_CreateInstance(QOR_HANDLE* handle, long)
{
    return create(handle, QOR_HANDLE_STATE_PRESET);
}

// Adds just the state test; the rest is the plain call, which accepts preset handles too.
QOR_SIM_API QOR_RESULT QorPreset_PrinterSpecifies(QOR_HANDLE* handle, QOR_PRINTERTYPE* type, const char* queue)
{
    if (!systemOf(handle, true))
        return QOR_ERR_PARAMETER;
    return QOR_PrinterSpecifies(handle, type, queue);
}

// Presets are not simulated. Bad arguments still get QOR_ERR_PARAMETER before the refusal, so a
// caller can tell its own mistake from the lacking feature.
QOR_SIM_API QOR_RESULT QorPreset_SelectPreset(QOR_HANDLE* handle, long* index, const KRUTIL_FILESPEC* fileSpec,
                                              const QOR_PRESETINF* presetInfo)
{
    if (!systemOf(handle, true) || !index || !fileSpec || !presetInfo)
        return QOR_ERR_PARAMETER;
    *index = 0;
    return QOR_ERR_NOT_SUPPORTED;
}

// The preset is zeroed before the refusal, so no stale data stays in it.
QOR_SIM_API QOR_RESULT QorPreset_GetPresetOfIndex(QOR_HANDLE* handle, QOR_PRESETDATA* preset, long)
{
    if (!systemOf(handle, true) || !preset)
        return QOR_ERR_PARAMETER;
    std::memset(preset, 0, sizeof(*preset));
    return QOR_ERR_NOT_SUPPORTED;
}

QOR_SIM_API QOR_RESULT QorPreset_GetPresetOfIndexW(QOR_HANDLE* handle, QOR_PRESETDATAW* preset, long)
{
    if (!systemOf(handle, true) || !preset)
        return QOR_ERR_PARAMETER;
    std::memset(preset, 0, sizeof(*preset));
    return QOR_ERR_NOT_SUPPORTED;
}

QOR_SIM_API QOR_RESULT QorPreset_SetPresetOfIndex(QOR_HANDLE* handle, long, long)
{
    return systemOf(handle, true) ? QOR_ERR_NOT_SUPPORTED : QOR_ERR_PARAMETER;
}

// Unlike the lookup by index, this one also takes a handle from QOR_CreateInstance.
QOR_SIM_API QOR_RESULT QorPreset_GetPresetOfPresetID(QOR_HANDLE* handle, QOR_PRESETDATA* preset, long)
{
    if (!systemOf(handle) || !preset)
        return QOR_ERR_PARAMETER;
    std::memset(preset, 0, sizeof(*preset));
    return QOR_ERR_NOT_SUPPORTED;
}

QOR_SIM_API QOR_RESULT QorPreset_GetPresetOfPresetIDW(QOR_HANDLE* handle, QOR_PRESETDATAW* preset, long)
{
    if (!systemOf(handle) || !preset)
        return QOR_ERR_PARAMETER;
    std::memset(preset, 0, sizeof(*preset));
    return QOR_ERR_NOT_SUPPORTED;
}

// Needs a preset handle, although reading by the same ID does not.
QOR_SIM_API QOR_RESULT QorPreset_SetPresetOfPresetID(QOR_HANDLE* handle, long, long)
{
    return systemOf(handle, true) ? QOR_ERR_NOT_SUPPORTED : QOR_ERR_PARAMETER;
}
