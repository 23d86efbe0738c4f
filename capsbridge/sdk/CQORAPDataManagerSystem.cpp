/*
 * Holds the PPD and the data manager of one printer and answers the data calls against them. Each
 * data call builds a request object on the stack around this object, runs it once and drops it, so
 * settings that last between calls live in the data manager. The print-session calls skip the
 * requests and work on the data manager's own objects. A setup method comes first, then
 * updateDataManagerSystem, which builds the new data manager from the PPD.
 */
#include "CQORAPDataManagerSystem.h"

#include "CMorvanePPDFileType.h"
#include "CMorvaneResult.h"
#include "CQORAPDataManager.h"
#include "CQORAPGetData.h"
#include "CQORAPGetDataEx.h"
#include "CQORAPGetMachineAttribute.h"
#include "CQORAPGetPaperSize.h"
#include "CQORAPGetRange.h"
#include "CQORAPGetString.h"
#include "CQORAPSetData.h"
#include "CQORAPSystem.h"

CQORAPDataManagerSystem::CQORAPDataManagerSystem(CQORAPSystem& system)
    : mQORAPSystemP(system)
{
}

// Defaulted here because the header only forward-declares CQORAPDataManager, and unique_ptr needs
// the complete type to delete it.
CQORAPDataManagerSystem::~CQORAPDataManagerSystem() = default;

int CQORAPDataManagerSystem::setupDataManagerSystem()
{
    // Replacing the data manager destroys the former one while the PPD its objects point into is
    // still held, so this must stay ahead of the PPD change.
    mDataManagerP = std::make_unique<CQORAPDataManager>(*this);
    ppdFileTypeFromPMPrinter();
    return CMorvaneResult::kSuccess;
}

int CQORAPDataManagerSystem::setupDataManagerSystemWithPPDFile(std::shared_ptr<CMorvanePPDFileType> file)
{
    mDataManagerP = std::make_unique<CQORAPDataManager>(*this);
    mPPDFileTypeP = std::move(file);
    return CMorvaneResult::kSuccess;
}

int CQORAPDataManagerSystem::updateDataManagerSystem()
{
    CQORAPDataManager* manager = getDataManager();
    return manager ? manager->updateDataManager() : CMorvaneResult::kCannotCreate;
}

CQORAPDataManager* CQORAPDataManagerSystem::getDataManager()
{
    if (!mDataManagerP) {
        mDataManagerP = std::make_unique<CQORAPDataManager>(*this);
        // The status is dropped, so a caller gets the manager even when a build step failed;
        // updateDataManagerSystem is the call that reports it.
        mDataManagerP->updateDataManager();
    }
    return mDataManagerP.get();
}

std::shared_ptr<CMorvanePPDFileType> CQORAPDataManagerSystem::ppdFileTypeFromPMPrinter()
{
    // The data manager's objects point into the PPD held now: they go first.
    mPPDFileTypeP.reset();
    // Without a printer ID the file stays null, so the PPD of a former printer does not linger.
    const auto printerID = mQORAPSystemP.getPrinterID();
    if (printerID)
        mPPDFileTypeP = mQORAPSystemP.ppdFileCache().fileForQueue(*printerID);
    return mPPDFileTypeP;
}

int CQORAPDataManagerSystem::onSetData(QOR_DATAINF* data)
{
    return CQORAPSetData(*this).onOperation(data);
}

int CQORAPDataManagerSystem::onSetDataEx(long item, QOR_DATA* data)
{
    return CQORAPSetData(*this).onOperation(item, data);
}

int CQORAPDataManagerSystem::onGetData(QOR_DATAINF* data)
{
    return CQORAPGetData(*this).onOperation(data);
}

int CQORAPDataManagerSystem::onGetDataEx(long item, QOR_DATA* data)
{
    // The gamma is answered by its own request; the two-sided setting by the get-data request.
    if (item == QOR_EXITEM_PRINT_GAMMA)
        return CQORAPGetDataEx(*this).onOperation(item, data);
    if (item == QOR_EXITEM_AUTO_DUPLEX)
        return CQORAPGetData(*this).onOperation(item, data);
    // Any other item returns 0 with the record untouched, so the status alone does not tell
    // whether a value was written.
    return CMorvaneResult::kSuccess;
}

int CQORAPDataManagerSystem::onGetRange(QOR_RANGEINF* range)
{
    return CQORAPGetRange(*this).onOperation(range);
}

int CQORAPDataManagerSystem::onGetRangeEx(long item, QOR_RANGE* range, QOR_RANGEDATA** entries)
{
    return CQORAPGetRange(*this).onOperation(item, range, entries);
}

int CQORAPDataManagerSystem::onGetString(long stringID, long value, std::string& caption)
{
    return CQORAPGetString(*this).onOperation(stringID, value, caption);
}

int CQORAPDataManagerSystem::onGetPaperSizeInfo(QOR_PRINTINGINF* info)
{
    return CQORAPGetPaperSize(*this).onOperation(info);
}

int CQORAPDataManagerSystem::onGetMachineAttribute(const std::string& key, std::string& value)
{
    return CQORAPGetMachineAttribute(*this).onOperation(key, value);
}

int CQORAPDataManagerSystem::onGetPrintSessionData(QorPrintSession** session, QorPageFormat* pageFormat,
                                                   QorPrintSettings* printSettings)
{
    CQORAPDataManager* manager = getDataManager();
    if (!manager)
        return CMorvaneResult::kCannotCreate;
    // The copies below are taken from the print-session objects, so these must first receive the
    // values changed through setData.
    manager->syncDataToPMObjects();
    *session = manager->getPrintSession();
    // The first failing copy ends the work and its status is returned; a null argument just skips
    // its copy.
    int status = QOR_PS_OK;
    if (pageFormat)
        status = QorPageFormatCopy(manager->getPageFormat(), pageFormat);
    if (status == QOR_PS_OK && printSettings)
        status = QorPrintSettingsCopy(manager->getPrintSetting(), printSettings);
    return status;
}

int CQORAPDataManagerSystem::onSetPrintSessionData(const QorPageFormat* pageFormat, const QorPrintSettings* printSettings)
{
    CQORAPDataManager* manager = getDataManager();
    if (!manager)
        return CMorvaneResult::kCannotCreate;
    int status = QOR_PS_OK;
    if (pageFormat)
        status = QorPageFormatCopy(pageFormat, manager->getPageFormat());
    if (status == QOR_PS_OK && printSettings)
        status = QorPrintSettingsCopy(printSettings, manager->getPrintSetting());
    // After a failed copy the objects are not read back, so the stored setting values stay as they
    // were.
    if (status != QOR_PS_OK)
        return status;
    return manager->syncPMObjectsToData();
}
