#pragma once

#include <QorInterface.h>

#include <memory>
#include <string>

class CMorvanePPDFileType;
class CQORAPDataManager;
class CQORAPSystem;

// The settings of the printer an instance is specified to: its opened PPD and its data manager.
// It is also the factory of the short-lived requests that answer the data calls.
class CQORAPDataManagerSystem
{
public:
    explicit CQORAPDataManagerSystem(CQORAPSystem& system);
    ~CQORAPDataManagerSystem();
    CQORAPDataManagerSystem(const CQORAPDataManagerSystem&) = delete;
    CQORAPDataManagerSystem& operator=(const CQORAPDataManagerSystem&) = delete;

    // Makes the data manager and opens the PPD of the system's printer ID (a PPD that cannot be
    // opened leaves the file empty). 0, or -50 when an object cannot be made.
    int setupDataManagerSystem();
    // The same with a PPD opened elsewhere (which may be null).
    int setupDataManagerSystemWithPPDFile(std::shared_ptr<CMorvanePPDFileType> file);
    // Builds the data manager from the PPD.
    int updateDataManagerSystem();

    CQORAPSystem& getSystem() const { return mQORAPSystemP; }
    std::shared_ptr<CMorvanePPDFileType> ppdFileType() const { return mPPDFileTypeP; }
    CQORAPDataManager* getDataManager();
    // Opens the PPD of the system's printer ID (the one opened before while CUPS reports it
    // unchanged); null (and no file kept) when that fails.
    std::shared_ptr<CMorvanePPDFileType> ppdFileTypeFromPMPrinter();

    // ------------------------------------------------------------------ requests
    int onSetData(QOR_DATAINF* data);
    int onSetDataEx(long item, QOR_DATA* data);
    int onGetData(QOR_DATAINF* data);
    int onGetDataEx(long item, QOR_DATA* data);
    int onGetRange(QOR_RANGEINF* range);
    int onGetRangeEx(long item, QOR_RANGE* range, QOR_RANGEDATA** entries);
    int onGetString(long stringID, long value, std::string& caption);
    int onGetPaperSizeInfo(QOR_PRINTINGINF* info);
    int onGetMachineAttribute(const std::string& key, std::string& value);

    // ------------------------------------------------------------------ print session
    // Writes the settings into the print-session objects, lends the session and copies the page
    // format and settings into the caller's objects (either may be null).
    int onGetPrintSessionData(QorPrintSession** session, QorPageFormat* pageFormat, QorPrintSettings* printSettings);
    // Copies the caller's objects into the library's (either may be null), then reads them back.
    int onSetPrintSessionData(const QorPageFormat* pageFormat, const QorPrintSettings* printSettings);

private:
    CQORAPSystem& mQORAPSystemP;
    // Declared before the data manager, whose objects point into the PPD: destroyed after it.
    std::shared_ptr<CMorvanePPDFileType> mPPDFileTypeP;
    std::unique_ptr<CQORAPDataManager> mDataManagerP;
};
