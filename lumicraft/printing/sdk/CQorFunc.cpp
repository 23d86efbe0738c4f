/*
 * Loads the printer SDK library on demand, copies its exported functions into a table and forwards
 * each wrapper call through that table. Control runs from a wrapper through withSdk() to
 * CreateQorSdk(), which opens the library, binds the names and makes the instance, skipping
 * whatever already exists. The wrappers share one handle, and the record kept by
 * PrinterSpecifies() feeds the disc functions at the end, so a printer must be specified before
 * those can find a source. DisposeQorSdkDll() undoes the loading, after which the next wrapper
 * call starts again.
 */
#include "sdk/CQorFunc.h"

#include "KRTrustedLibrary.h"

#include <QFileInfo>

#include <cstddef>
#include <cstring>
#include <dlfcn.h>

#ifndef LUMICRAFT_QORCOMMON_LIBRARY
#define LUMICRAFT_QORCOMMON_LIBRARY "/usr/local/lib/lumicraft/libQorCommon.so"
#endif

namespace {

// The names bound, in table order, and where each goes; "QOR_DisposeInstance" fills two entries.
struct TableEntry
{
    const char* name;
    // Byte position of the entry's function pointer within FunctionTable.
    size_t offset;
};

}  // namespace

#define QOR_TABLE_ENTRY(name, member)                                                                                          \
    TableEntry                                                                                                                 \
    {                                                                                                                          \
        name, offsetof(FunctionTable, member)                                                                                  \
    }

CQorFunc::CQorFunc()
    : CQorFunc(defaultLibraryPath())
{
}

// Only stores the path; nothing is loaded until the first call that needs the SDK.
CQorFunc::CQorFunc(const QString& libraryPath)
    : mLibraryPath(libraryPath)
{
}

CQorFunc::~CQorFunc()
{
    DisposeQorSdkDll();
}

QString CQorFunc::defaultLibraryPath()
{
    return QStringLiteral(LUMICRAFT_QORCOMMON_LIBRARY);
}

bool CQorFunc::isTrustedLibraryPath(const QString& path)
{
    return KRIsTrustedLibraryPath(path);
}

bool CQorFunc::openLibrary(const QString& path)
{
    if (!isTrustedLibraryPath(path))
        return false;
    // The path is resolved through symbolic links before opening. RTLD_NOW makes unresolved
    // function references fail here as a null handle rather than in a later call, and RTLD_LOCAL
    // keeps the library's symbols from resolving references in libraries loaded afterwards.
    mLibrary = dlopen(QFileInfo(path).canonicalFilePath().toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    return mLibrary != nullptr;
}

int64_t CQorFunc::LoadQorSdkDll()
{
    if (mLibraryPath.isEmpty())
        return kNoNativePath;
    if (!openLibrary(mLibraryPath))
        return kNativeNotLoadable;
    const int64_t result = LoadSymbolQorSdkDll();
    // A library that lacks one name is closed again, so mLibrary returns to null and the next call
    // repeats the whole load instead of using a half-filled table.
    if (result != 0) {
        DisposeQorSdkDll();
        return result;
    }
    return 0;
}

void* CQorFunc::LoadSymbolFromDll(const char* name)
{
    return mLibrary ? dlsym(mLibrary, name) : nullptr;
}

int64_t CQorFunc::LoadSymbolQorSdkDll()
{
    if (!mLibrary)
        return kNativeNotLoadable;
    static const TableEntry entries[] = {
        QOR_TABLE_ENTRY("QOR_CreateInstance", createInstance),
        QOR_TABLE_ENTRY("QOR_DisposeInstance", disposeInstance),
        QOR_TABLE_ENTRY("QOR_PrinterSpecifies", printerSpecifies),
        QOR_TABLE_ENTRY("QOR_SetToDriver", setToDriver),
        QOR_TABLE_ENTRY("QOR_GetPrintSessionData", getPrintSessionData),
        QOR_TABLE_ENTRY("QOR_SetPrintSessionData", setPrintSessionData),
        QOR_TABLE_ENTRY("QOR_GetDisplayPrinterName", getDisplayPrinterName),
        QOR_TABLE_ENTRY("QOR_SetData", setData),
        QOR_TABLE_ENTRY("QOR_GetData", getData),
        QOR_TABLE_ENTRY("QOR_GetRange", getRange),
        QOR_TABLE_ENTRY("QOR_GetString", getString),
        QOR_TABLE_ENTRY("QOR_GetPrintingInfo", getPrintingInfo),
        QOR_TABLE_ENTRY("QOR_CreatePrinterList", createPrinterList),
        QOR_TABLE_ENTRY("QorPreset_CreateInstance", presetCreateInstance),
        QOR_TABLE_ENTRY("QOR_DisposeInstance", presetDisposeInstance),
        QOR_TABLE_ENTRY("QorPreset_PrinterSpecifies", presetPrinterSpecifies),
        QOR_TABLE_ENTRY("QorPreset_SelectPreset", selectPreset),
        QOR_TABLE_ENTRY("QorPreset_GetPresetOfIndex", getPresetOfIndex),
        QOR_TABLE_ENTRY("QorPreset_SetPresetOfIndex", setPresetOfIndex),
        QOR_TABLE_ENTRY("QorPreset_GetPresetOfPresetID", getPresetOfPresetID),
        QOR_TABLE_ENTRY("QorPreset_SetPresetOfPresetID", setPresetOfPresetID),
        QOR_TABLE_ENTRY("QOR_SetDataW", setDataW),
        QOR_TABLE_ENTRY("QOR_GetDataW", getDataW),
        QOR_TABLE_ENTRY("QOR_GetStringW", getStringW),
        QOR_TABLE_ENTRY("QorPreset_GetPresetOfIndexW", getPresetOfIndexW),
        QOR_TABLE_ENTRY("QorPreset_GetPresetOfPresetIDW", getPresetOfPresetIDW),
    };
    // Every table member is a function pointer, so the size ratio is the member count: 26 entries
    // against 26 members. Adding a member without its entry stops the build, but binding one
    // member twice and forgetting another does not.
    static_assert(sizeof(entries) / sizeof(entries[0]) == sizeof(FunctionTable) / sizeof(void*));
    for (const TableEntry& entry : entries) {
        // The first missing name ends the binding. Entries already copied stay in the table until
        // the caller disposes of it.
        void* symbol = LoadSymbolFromDll(entry.name);
        if (!symbol)
            return kNativeNotLoadable;
        // The copy by offset lets one loop fill members of different function types without a cast
        // for each. It relies on function pointers having the size of void*.
        std::memcpy(reinterpret_cast<char*>(&mTable) + entry.offset, &symbol, sizeof(symbol));
    }
    return 0;
}

void CQorFunc::DisposeQorSdkDll()
{
    // The order matters: the dispose function lives inside the library, so it must run before
    // dlclose(), and the table is cleared last because its pointers lead into unloaded code. With
    // no library open, only the table is cleared.
    if (mLibrary) {
        if (mTable.presetDisposeInstance)
            mTable.presetDisposeInstance(&mHandle);
        dlclose(mLibrary);
        mLibrary = nullptr;
        // The extended-function block belonged to the unloaded instance.
        mPrinterType.extendedFunctions = nullptr;
    }
    mTable = FunctionTable{};
}

// Library and instance are checked separately: mLibrary tells whether loading is needed,
// mHandle.system whether an instance exists. Once both are set, a call costs just these two tests.
int64_t CQorFunc::CreateQorSdk()
{
    if (!mLibrary) {
        const int64_t result = LoadQorSdkDll();
        if (result != 0) {
            // LoadQorSdkDll() is virtual, so this also cleans up after an override that fails with
            // the library still open; after the base version it merely clears the table again.
            DisposeQorSdkDll();
            return result;
        }
    }
    if (mHandle.system)
        return 0;
    const int64_t result = mTable.presetCreateInstance(&mHandle, 1000);
    // The handle, not the result code, decides whether the hook runs. That happens before
    // withSdk() passes on the wrapper's own call.
    if (mHandle.system)
        instanceCreated();
    return result;
}

// Callers cannot tell from the number alone whether the creation or the SDK function answered, as
// both codes come back the same way. The lambdas may capture by reference because they run before
// this returns.
template<typename Call>
int64_t CQorFunc::withSdk(Call call)
{
    const int64_t result = CreateQorSdk();
    return result != 0 ? result : call();
}

int64_t CQorFunc::PrinterSpecifies(QOR_PRINTERTYPE* printerType, const char queueName[QOR_QUEUE_NAME_SIZE])
{
    return withSdk([&] {
        // Clearing happens only once the SDK is ready, so a failed creation leaves both the
        // caller's record and the kept one untouched.
        std::memset(printerType, 0, sizeof(QOR_PRINTERTYPE));
        printerType->printerType = 99;
        const int64_t result = mTable.presetPrinterSpecifies(&mHandle, printerType, queueName);
        // This is a member-wise copy: the extended-function pointer is shared with the caller's
        // record, and GetSourceForCD() later calls through it.
        mPrinterType = *printerType;
        return result;
    });
}

int64_t CQorFunc::SetToDriver()
{
    return withSdk([&] { return mTable.setToDriver(&mHandle); });
}

int64_t CQorFunc::GetPrintSessionData(QorPrintSession** session, QorPageFormat* pageFormat, QorPrintSettings* settings)
{
    return withSdk([&] { return mTable.getPrintSessionData(&mHandle, session, pageFormat, settings); });
}

int64_t CQorFunc::SetPrintSessionData(const QorPageFormat* pageFormat, const QorPrintSettings* settings)
{
    return withSdk([&] { return mTable.setPrintSessionData(&mHandle, pageFormat, settings); });
}

int64_t CQorFunc::GetDisplayPrinterName(char names[][QOR_QUEUE_NAME_SIZE], const char queueIDs[][QOR_QUEUE_NAME_SIZE],
                                        long count)
{
    return withSdk([&] { return mTable.getDisplayPrinterName(&mHandle, names, queueIDs, count); });
}

int64_t CQorFunc::CreatePrinterList(plist_t* list, plist_t* currentPrinterID, long* index)
{
    return withSdk([&] { return mTable.createPrinterList(&mHandle, list, currentPrinterID, index); });
}

int64_t CQorFunc::GetPrintingInf(QOR_PRINTINGINF* info)
{
    return withSdk([&] { return mTable.getPrintingInfo(&mHandle, info); });
}

int64_t CQorFunc::SetData(unsigned char alert[QOR_ALERT_SIZE], QOR_DATAINF* data)
{
    return withSdk([&] { return mTable.setData(&mHandle, alert, data); });
}

int64_t CQorFunc::GetData(unsigned char alert[QOR_ALERT_SIZE], QOR_DATAINF* data)
{
    return withSdk([&] { return mTable.getData(&mHandle, alert, data); });
}

int64_t CQorFunc::SetDataW(unsigned short alert[QOR_ALERT_SIZE], QOR_DATAINF* data)
{
    return withSdk([&] { return mTable.setDataW(&mHandle, alert, data); });
}

int64_t CQorFunc::GetDataW(unsigned short alert[QOR_ALERT_SIZE], QOR_DATAINF* data)
{
    return withSdk([&] { return mTable.getDataW(&mHandle, alert, data); });
}

int64_t CQorFunc::GetRange(QOR_RANGEINF* range)
{
    return withSdk([&] { return mTable.getRange(&mHandle, range); });
}

int64_t CQorFunc::GetString(char text[256], long stringID, long value)
{
    return withSdk([&] { return mTable.getString(&mHandle, text, stringID, value); });
}

int64_t CQorFunc::GetStringW(unsigned short text[QOR_CAPTION_SIZE], long stringID, long value)
{
    return withSdk([&] { return mTable.getStringW(&mHandle, text, stringID, value); });
}

int64_t CQorFunc::SelectPreset(long* index, const KRUTIL_FILESPEC* file, const QOR_PRESETINF* info)
{
    return withSdk([&] { return mTable.selectPreset(&mHandle, index, file, info); });
}

int64_t CQorFunc::GetPresetOfIndex(QOR_PRESETDATA* preset, long index)
{
    return withSdk([&] { return mTable.getPresetOfIndex(&mHandle, preset, index); });
}

int64_t CQorFunc::GetPresetOfIndexW(QOR_PRESETDATAW* preset, long index)
{
    return withSdk([&] { return mTable.getPresetOfIndexW(&mHandle, preset, index); });
}

int64_t CQorFunc::GetPresetOfPresetID(QOR_PRESETDATA* preset, long presetID)
{
    return withSdk([&] { return mTable.getPresetOfPresetID(&mHandle, preset, presetID); });
}

int64_t CQorFunc::GetPresetOfPresetIDW(QOR_PRESETDATAW* preset, long presetID)
{
    return withSdk([&] { return mTable.getPresetOfPresetIDW(&mHandle, preset, presetID); });
}

int64_t CQorFunc::SetPresetOfIndex(long index, long direction)
{
    return withSdk([&] { return mTable.setPresetOfIndex(&mHandle, index, direction); });
}

int64_t CQorFunc::SetPresetOfPresetID(long presetID, long direction)
{
    return withSdk([&] { return mTable.setPresetOfPresetID(&mHandle, presetID, direction); });
}

// Both arguments are ignored. Success is the nonzero kPrintDialog, so a caller must not test this
// result against 0.
int64_t CQorFunc::PrintDialogOSX(QOR_PRINTERTYPE*, int*)
{
    return withSdk([] { return int64_t(kPrintDialog); });
}

// The name plays no part in the answer, and asking may load the library and create the instance.
bool CQorFunc::IsSupportedPrinter(const char*)
{
    return CreateQorSdk() == 0;
}

// Reads the first entry of the printer's list of disc sources. Failures and an absent list both
// give 0, so callers cannot tell them apart.
int64_t CQorFunc::GetSourceForCD()
{
    // The flag comes from the kept record, which is all zero until PrinterSpecifies() has run;
    // before that the answer is 0.
    if (CreateQorSdk() != 0 || (mPrinterType.extensionFunction & QOR_EXTENSION_DISC_INFORMATION) == 0)
        return 0;
    const QOR_EXTENDED_FUNCTIONS* block = extendedFunctions();
    // The release function is required before anything is fetched, since a dictionary obtained
    // without it could not be handed back.
    if (!block || !block->getDiscInfoDictionary || !block->releaseDiscInfoDictionary)
        return 0;
    plist_t dictionary = nullptr;
    if (block->getDiscInfoDictionary(&dictionary, block->context) != 0)
        return 0;
    int64_t source = 0;
    // Each step passes null on, so a missing dictionary, a missing key, a value that is not an
    // array or an empty array leaves the source at 0.
    plist_t sources = dictionary ? plist_dict_get_item(dictionary, "CDPrintableSources") : nullptr;
    plist_t first = (sources && plist_get_node_type(sources) == PLIST_ARRAY && plist_array_get_size(sources) > 0)
        ? plist_array_get_item(sources, 0)
        : nullptr;
    if (first && plist_get_node_type(first) == PLIST_UINT) {
        uint64_t number = 0;
        plist_get_uint_val(first, &number);
        // Keeps the low 32 bits and reads them as signed, so 4294967295 becomes -1.
        source = static_cast<int32_t>(number);
    }
    // The nodes above belong to the dictionary, so it is released only after the number has been
    // copied out.
    block->releaseDiscInfoDictionary(dictionary, block->context);
    return source;
}

// Only the chosen item is marked as set. The index is not checked and must lie within the items
// array; whatever the SDK writes to the alert buffer is dropped.
int64_t CQorFunc::setSingleItem(int item, int64_t value)
{
    QOR_DATAINF data{};
    unsigned char alert[QOR_ALERT_SIZE] = {};
    data.items[item].value = value;
    data.items[item].isSet = 1;
    return SetData(alert, &data);
}

// Sets up a disc print in the shared instance, then classifies the tray by the disc centre the SDK
// reports. The paper source, size and media type sent here are not put back afterwards.
int64_t CQorFunc::GetCDTrayNo()
{
    const int64_t source = GetSourceForCD();
    // A source of 0 skips this step and carries on; only a refused source ends the function.
    if (source != 0 && setSingleItem(QOR_ITEM_PAPER_SOURCE, source) != 0)
        return 0;
    // The second value is tried only when the first is refused, and the function gives up when
    // both are. The media type below follows the same pattern.
    if (setSingleItem(QOR_ITEM_PAPER_SIZE, 1) != 0 && setSingleItem(QOR_ITEM_PAPER_SIZE, 1000) != 0)
        return 0;
    if (setSingleItem(QOR_ITEM_MEDIA_TYPE, 26) != 0 && setSingleItem(QOR_ITEM_MEDIA_TYPE, 132) != 0)
        return 0;
    QOR_PRINTINGINF info{};
    // The settings go to the driver first, and the printing information is read only if that
    // succeeds.
    if (SetToDriver() != 0 || GetPrintingInf(&info) != 0)
        return 0;
    const int64_t resolution = info.printerResolutionVertical;
    const int64_t centreX = info.discCenterX;
    const int64_t centreY = info.discCenterY;
    if (resolution == 0 || centreX == 0 || centreY == 0)
        return 0;
    // The limit grows with the resolution: at 720 it is 2 × 1463 = 2926, so a centre of 2927 gives
    // 1 while 2926 goes on to the tests below. The 360.0 keeps the division fractional; at 600 the
    // limit is about 2438, where whole-number division would give 1463.
    if (centreX > resolution / 360.0 * 1463)
        return 1;
    // This compares exact values that do not scale with the resolution, and it comes second: at a
    // resolution of 200 the limit above is about 813, so a centre of 850 has already answered 1.
    if (centreX == 850 && centreY == 850)
        return 3;
    return 2;
}
