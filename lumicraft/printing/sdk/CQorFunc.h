#pragma once

#include <QorInterface.h>

#include <QString>

#include <cstdint>

// Binding of the printer-information SDK: loads one SDK library at run time, binds its exported
// functions into a table, creates one SDK instance on the first call and offers one wrapper per
// SDK function. This class loads the maker's native SDK.
//
// A library is loaded only from an absolute path whose file and folder are owned by root and
// writable by nobody else; the installation gives the path, tests give the path of the library
// they built. Every wrapper answers the SDK's result code, or the binding's own code when the SDK
// cannot be loaded (then the next call tries again).
class CQorFunc
{
public:
    // Binding's own result codes.
    enum : int64_t {
        kNoNativePath = 9003,       // no path, or no extended-function block or member
        kNativeNotLoadable = 9100,  // the native library or one of its names is missing
        kPrintDialog = 100
    };

    // The native SDK at its installed path.
    CQorFunc();
    explicit CQorFunc(const QString& libraryPath);
    virtual ~CQorFunc();
    CQorFunc(const CQorFunc&) = delete;
    CQorFunc& operator=(const CQorFunc&) = delete;

    // The installed path of the native SDK.
    static QString defaultLibraryPath();
    // True when the file at path may be loaded: absolute, a regular file, and the file and its
    // folder owned by root and writable by no one else.
    static bool isTrustedLibraryPath(const QString& path);

    // Loads the SDK if needed, then creates the instance if there is none; 0 or the first failure.
    int64_t CreateQorSdk();
    // Clears the record, sets 99 at offset 8, asks the SDK, and keeps what the SDK wrote (also on failure).
    int64_t PrinterSpecifies(QOR_PRINTERTYPE* printerType, const char queueName[QOR_QUEUE_NAME_SIZE]);
    // The record kept from the last PrinterSpecifies.
    const QOR_PRINTERTYPE& GetPrinterType() const { return mPrinterType; }
    int64_t SetToDriver();
    int64_t GetPrintSessionData(QorPrintSession** session, QorPageFormat* pageFormat, QorPrintSettings* settings);
    int64_t SetPrintSessionData(const QorPageFormat* pageFormat, const QorPrintSettings* settings);
    int64_t GetDisplayPrinterName(char names[][QOR_QUEUE_NAME_SIZE], const char queueIDs[][QOR_QUEUE_NAME_SIZE], long count);
    // list and currentPrinterID receive new nodes the caller frees with plist_free().
    int64_t CreatePrinterList(plist_t* list, plist_t* currentPrinterID, long* index);
    int64_t GetPrintingInf(QOR_PRINTINGINF* info);
    int64_t SetData(unsigned char alert[QOR_ALERT_SIZE], QOR_DATAINF* data);
    int64_t GetData(unsigned char alert[QOR_ALERT_SIZE], QOR_DATAINF* data);
    int64_t SetDataW(unsigned short alert[QOR_ALERT_SIZE], QOR_DATAINF* data);
    int64_t GetDataW(unsigned short alert[QOR_ALERT_SIZE], QOR_DATAINF* data);
    int64_t GetRange(QOR_RANGEINF* range);
    int64_t GetString(char text[256], long stringID, long value);
    int64_t GetStringW(unsigned short text[QOR_CAPTION_SIZE], long stringID, long value);
    int64_t SelectPreset(long* index, const KRUTIL_FILESPEC* file, const QOR_PRESETINF* info);
    int64_t GetPresetOfIndex(QOR_PRESETDATA* preset, long index);
    int64_t GetPresetOfIndexW(QOR_PRESETDATAW* preset, long index);
    int64_t GetPresetOfPresetID(QOR_PRESETDATA* preset, long presetID);
    int64_t GetPresetOfPresetIDW(QOR_PRESETDATAW* preset, long presetID);
    int64_t SetPresetOfIndex(long index, long direction);
    int64_t SetPresetOfPresetID(long presetID, long direction);
    // No dialog here: the load failure code, else 100.
    int64_t PrintDialogOSX(QOR_PRINTERTYPE* printerType, int* result);
    // True exactly when the SDK can be created.
    bool IsSupportedPrinter(const char* name);
    // The disc tray's paper source, 0 when there is none.
    int64_t GetSourceForCD();
    // The disc-tray kind 1, 2 or 3; 0 on any failure.
    int64_t GetCDTrayNo();

    // Housekeeping.
    bool IsDllNullHandle() const { return mLibrary == nullptr; }
    // Disposes the instance, unloads the library and clears the function table.
    void DisposeQorSdkDll();

protected:
    virtual int64_t LoadQorSdkDll();
    virtual void* LoadSymbolFromDll(const char* name);
    // Opens the library at path (checked first); false when it cannot be loaded.
    bool openLibrary(const QString& path);
    int64_t LoadSymbolQorSdkDll();
    QString libraryPath() const { return mLibraryPath; }
    // Called once the SDK has made its instance, before any other call reaches it.
    virtual void instanceCreated() {}
    // The instance's handle, for the calls a library offers beyond the interface.
    QOR_HANDLE* handle() { return &mHandle; }
    // The extended-function block of the specified printer; null when there is none.
    const QOR_EXTENDED_FUNCTIONS* extendedFunctions() const { return mPrinterType.extendedFunctions; }

private:
    struct FunctionTable
    {
        QOR_CreateInstanceFunc createInstance;
        QOR_DisposeInstanceFunc disposeInstance;
        QOR_PrinterSpecifiesFunc printerSpecifies;
        QOR_SetToDriverFunc setToDriver;
        QOR_GetPrintSessionDataFunc getPrintSessionData;
        QOR_SetPrintSessionDataFunc setPrintSessionData;
        QOR_GetDisplayPrinterNameFunc getDisplayPrinterName;
        QOR_SetDataFunc setData;
        QOR_GetDataFunc getData;
        QOR_GetRangeFunc getRange;
        QOR_GetStringFunc getString;
        QOR_GetPrintingInfoFunc getPrintingInfo;
        QOR_CreatePrinterListFunc createPrinterList;
        QorPreset_CreateInstanceFunc presetCreateInstance;
        QOR_DisposeInstanceFunc presetDisposeInstance;
        QorPreset_PrinterSpecifiesFunc presetPrinterSpecifies;
        QorPreset_SelectPresetFunc selectPreset;
        QorPreset_GetPresetOfIndexFunc getPresetOfIndex;
        QorPreset_SetPresetOfIndexFunc setPresetOfIndex;
        QorPreset_GetPresetOfPresetIDFunc getPresetOfPresetID;
        QorPreset_SetPresetOfPresetIDFunc setPresetOfPresetID;
        QOR_SetDataWFunc setDataW;
        QOR_GetDataWFunc getDataW;
        QOR_GetStringWFunc getStringW;
        QorPreset_GetPresetOfIndexWFunc getPresetOfIndexW;
        QorPreset_GetPresetOfPresetIDWFunc getPresetOfPresetIDW;
    };

    // Runs call() after CreateQorSdk succeeded; otherwise answers the creation's code.
    template<typename Call>
    int64_t withSdk(Call call);
    // Sets one item of a cleared data record with the narrow SetData.
    int64_t setSingleItem(int item, int64_t value);

    QOR_HANDLE mHandle{};
    QOR_PRINTERTYPE mPrinterType{};
    void* mLibrary = nullptr;
    FunctionTable mTable{};
    QString mLibraryPath;
};
