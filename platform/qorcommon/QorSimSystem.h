#pragma once

#include "QorSimPrinter.h"

#include <QorInterface.h>
#include <QorPrintObjects.h>

#include <QList>
#include <QString>

// One instance of the simulated native SDK: the printers described in the data folder, the
// specified printer, its current settings, its extended-function block and its print objects.
class QorSimSystem
{
public:
    explicit QorSimSystem(const QString& dataFolder);
    ~QorSimSystem();
    QorSimSystem(const QorSimSystem&) = delete;
    QorSimSystem& operator=(const QorSimSystem&) = delete;

    // The folder read when no other is set: <library folder>/../../share/lumicraft/qorcommon.
    static QString installedDataFolder();

    const QList<QorSimPrinter>& printers() const { return mPrinters; }
    const QorSimPrinter* printer(const QString& queueId) const;

    QOR_RESULT specify(QOR_PRINTERTYPE* type, const QString& queueId);
    QOR_RESULT getData(unsigned short* alert, QOR_DATAINF* data) const;
    QOR_RESULT setData(QOR_DATAINF* data);
    QOR_RESULT getRange(QOR_RANGEINF* range) const;
    QOR_RESULT getString(unsigned short* out, long stringID, long value) const;
    QOR_RESULT getPrintingInfo(QOR_PRINTINGINF* info) const;
    QOR_RESULT setToDriver();
    QOR_RESULT getPrintSessionData(QorPrintSession** session, QorPageFormat* pageFormat, QorPrintSettings* settings) const;
    QOR_RESULT setPrintSessionData(const QorPageFormat* pageFormat, const QorPrintSettings* settings);

    // Members of the extended-function block.
    QOR_RESULT setExtendedItem(long item, const QOR_DATA* data);
    QOR_RESULT getExtendedItem(long item, QOR_DATA* data) const;
    QOR_RESULT getExtendedRange(long item, QOR_RANGE* range, QOR_RANGEDATA** entries) const;
    QOR_RESULT discDictionary(plist_t* out) const;
    QOR_RESULT paperSizeDictionary(plist_t* out) const;

private:
    // Applies one setting when allowed; later settings that are no longer allowed take their
    // first allowed value. False when the value is refused.
    bool apply(QorSimPrinter::Setting setting, int64_t value);

    QList<QorSimPrinter> mPrinters;
    const QorSimPrinter* mPrinter = nullptr;
    QorSimPrinter::Values mValues{};
    int64_t mCopies = 1;
    int64_t mOrientation = 1;
    int64_t mAutoDuplex = 1;
    int64_t mTwoSidedMode = 1;
    int64_t mTwoSidedSide = 1;
    QOR_EXTENDED_FUNCTIONS mBlock{};
    QorPrintSession* mSession = nullptr;
    QorPageFormat* mPageFormat = nullptr;
    QorPrintSettings* mSettings = nullptr;
};
