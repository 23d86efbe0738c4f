#pragma once

#include "CMorvanePPDFileCache.h"
#include "CQORAPConvertManager.h"
#include "CQORAPLocalizeManager.h"

#include <QorInterface.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CQORAPDataManagerSystem;

// The object behind one instance handle: its managers, the print queue it is specified to, and
// one handler per call of the interface. Handlers absorb the failures of their inner steps (they
// stop there and answer 0); only bad arguments and what driverless printers do not offer give a
// code. Settings calls before a printer was specified answer -50.
class CQORAPSystem
{
public:
    // A new system with its managers; null when one cannot be made.
    static std::unique_ptr<CQORAPSystem> create();
    ~CQORAPSystem();
    CQORAPSystem(const CQORAPSystem&) = delete;
    CQORAPSystem& operator=(const CQORAPSystem&) = delete;

    // ------------------------------------------------------------------ managers and state
    const CQORAPConvertManager& getConvertManager() const { return mConvertManagerP; }
    CQORAPConvertManager& getConvertManager() { return mConvertManagerP; }
    const CQORAPLocalizeManager& getLocalizeManager() const { return mLocalizeManagerP; }
    // The opened PPDs of the queues this instance was specified to.
    CMorvanePPDFileCache& ppdFileCache() { return mPPDFileCacheP; }
    // The data-manager system of the specified printer; null when there is none.
    CQORAPDataManagerSystem* currentDataManagerSystem() const { return mDataManagerSystemP.get(); }
    // A fresh data-manager system for the current printer ID, opening its PPD.
    int setupDataManagerSystem();
    int updateDataManagerSystem();
    const std::optional<std::string>& getPrinterID() const { return mPrinterIDP; }
    // A different ID drops the data-manager system.
    int setPrinterID(const std::string& printerID);
    // The queue's PPD says it is a driverless printer.
    bool isAirPrintPrinter() const;
    bool isFax() const;

    // ------------------------------------------------------------------ handlers
    int onQorCreateInstance();
    int onQorPrinterSpecifies(QOR_PRINTERTYPE* type, const char* queueName);
    int onQorSetToDriver();
    int onQorGetPrintSessionData(QorPrintSession** session, QorPageFormat* pageFormat, QorPrintSettings* printSettings);
    int onQorSetPrintSessionData(const QorPageFormat* pageFormat, const QorPrintSettings* printSettings);
    int onQorGetDisplayPrinterName(char (*out)[QOR_QUEUE_NAME_SIZE], const char (*queueNames)[QOR_QUEUE_NAME_SIZE], long count);
    int onQorGetModelName(char (*out)[QOR_QUEUE_NAME_SIZE], const char (*queueNames)[QOR_QUEUE_NAME_SIZE], long count);
    int onQorCreatePrinterList(plist_t* list, plist_t* currentPrinterID, long* index);
    int onQorDisposePrinterList(plist_t* list);
    int onQorGetCurrentPrinter(plist_t list, plist_t* queueName, unsigned long* index);
    int onQorGetPrintingInfo(QOR_PRINTINGINF* info);
    int onQorPrintDialogOSX(QOR_PRINTERTYPE* type, int* result);
    // alert may be null; alertBytes of it are zero-filled.
    int onQorSetData(QOR_DATAINF* data, void* alert, size_t alertBytes);
    int onQorGetData(QOR_DATAINF* data, void* alert, size_t alertBytes);
    int onQorGetRange(QOR_RANGEINF* range);
    int onQorGetStringW(unsigned short* out, long stringID, long value);
    int onQorExSetDataOfExtendedItem(long item, QOR_DATA* data);
    int onQorExGetDataOfExtendedItem(long item, QOR_DATA* data);
    int onQorExGetRangeOfExtendedItem(long item, QOR_RANGE* range, QOR_RANGEDATA** entries);
    int onQorExCreateSpecifiedFunction(long type, long subID, const void* input, plist_t* output);

    // -108 becomes 4, -50 becomes 5, everything else passes.
    static QOR_RESULT onQorConvertErrCode(int code);

private:
    CQORAPSystem() = default;
    int getPrinterType(QOR_PRINTERTYPE* type);
    void setDefaultSetting();
    // The data-manager system of the specified printer, or -50 through status.
    CQORAPDataManagerSystem* specifiedSystem() const;
    plist_t printerListEntry(const std::string& printerID, bool isRemote);

    // Declared before the data-manager system, whose data manager points into a cached PPD.
    CMorvanePPDFileCache mPPDFileCacheP;
    std::unique_ptr<CQORAPDataManagerSystem> mDataManagerSystemP;
    CQORAPLocalizeManager mLocalizeManagerP;
    CQORAPConvertManager mConvertManagerP;
    std::optional<std::string> mPrinterIDP;
    // Blocks handed out through QOR_PRINTERTYPE; they live as long as the instance.
    std::vector<std::unique_ptr<QOR_EXTENDED_FUNCTIONS>> mExtendedFunctionBlocks;
};
