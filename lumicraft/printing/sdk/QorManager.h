#pragma once

#include "sdk/CQorFuncAirPrint.h"
#include "sdk/PaperSizeInf.h"
#include "sdk/PrinterInfo.h"
#include "sdk/QorPaperSizeInfo.h"
#include "sdk/QorSettingData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

// The one object through which the application talks to the printer-information SDK. It owns the
// native and the driverless binding and routes every call to the current one, lists the
// selectable printers of both, keeps the current printer's type, range and data records, turns
// allowed values into choice lists with the SDK's captions, writes choices back to the driver,
// decides the disc-label mode and hands out the print session and the paper geometry.
//
// Used from one thread at a time; it holds no locks.
class QorManager
{
public:
    // Disc-label mode status.
    enum DiscModeStatus : int { kDiscUnsupported = 0, kDiscModeOn = 1, kDiscModeOff = 2 };

    // The single instance, over the installed SDK libraries.
    static QorManager& sharedManager();
    // A facade over the given bindings (tests give bindings of the libraries they built).
    QorManager(std::unique_ptr<CQorPresetFunc> native, std::unique_ptr<CQorFuncAirPrint> driverless);
    QorManager(const QorManager&) = delete;
    QorManager& operator=(const QorManager&) = delete;

    // ---- Properties
    QList<int64_t> paperSourceRollList() const;
    QList<int64_t> paperSourceExclusionList() const;
    bool isIncludeRollPaperInPaperSource() const { return mIncludeRollPaper; }
    void setIsIncludeRollPaperInPaperSource(bool include) { mIncludeRollPaper = include; }
    bool isAirPrint() const { return mIsAirPrint; }

    // ---- SDK choice and printer list
    void selectQORSDK(bool airPrint);
    // Native printers first, then the maker's driverless ones; leaves the driverless SDK current.
    QList<PrinterInfo> qorSupportPrinterList();
    // The current SDK's printer list (dictionaries); none when the call fails.
    std::optional<QVariantList> qorCreatePrinterList(QString* printerID, long* index);
    // The display names of the given printer IDs; an ID stands for its name where the text cannot
    // be read; an empty list when the SDK call fails.
    QStringList qorGetDisplayPrinterNamesWithPrinterIDs(const QStringList& printerIDs);
    // The queue of the local print server whose display name equals name; name itself when none.
    QString printerNameToPrinterID(const QString& name) const;
    // Why the driverless SDK last could not fetch a printer's PPD for want of its file (such a
    // printer is left out of its list); none when it could.
    std::optional<QorPPDFetchFailure> driverlessPPDFetchFailure() { return mDriverless->ppdFetchFailure(); }

    // ---- Pass-throughs to the current binding
    void qorPrinterSpecifiesWithQueueName(const QString& queueName);
    void qorSetToDriver();
    // Calls block with the SDK's session (owned by the SDK) and a new page format and print
    // settings filled by the SDK (released after the block).
    void qorGetPrintSessionData(const std::function<void(QorPrintSession*, QorPageFormat*, QorPrintSettings*)>& block);
    void qorSetPrintSessionData(const QorPageFormat* pageFormat, const QorPrintSettings* settings);
    // A zero record when the call fails.
    QOR_PRINTINGINF qorGetPrintingInfo();
    void qorSetDataWForCurrentPrinter();
    void qorGetDataWForCurrentPrinter();
    void qorGetRangeForCurrentPrinter();
    // The caption of a value; empty when the call fails.
    QString qorGetStringWWithID(long stringID, long valueID);
    PAPER_SIZE_INF qorGetPaperSizeInfo();
    int64_t qorGetSouceForCD();

    // ---- Choice lists and current positions
    QList<QorSettingData> PaperSourceInfoList();
    QList<QorSettingData> paperSizeInfoList();
    QList<QorSettingData> feedSourceInfoList();
    QList<QorSettingData> mediaInfoList();
    QList<QorSettingData> allMediaInfoList();
    QList<QorSettingData> printQualityInfoList();
    QList<QorSettingData> autoDuplexInfoList();
    int currentPaperSourceIndex();
    int currentPaperSizeIndex();
    QString currentFeedSourceName();
    int currentMediaIndex();
    int currentPrintQualityIndex();
    int currentAutoDuplexIndex();
    int64_t currentMarginIndex() const;
    // Every list and current choice of the current printer from the records read last, for one
    // refresh of a printer record: each list is built once (one caption call per entry), each
    // current choice is taken from its own list and the disc-label mode is read once.
    struct CurrentSettings
    {
        int discModeStatus = kDiscUnsupported;
        QList<QorSettingData> paperSources;
        QList<QorSettingData> paperSizes;
        QList<QorSettingData> mediaTypes;
        QList<QorSettingData> feedSources;
        QList<QorSettingData> printQualities;
        QList<QorSettingData> autoDuplexes;
        int paperSourceIndex = 0;
        int paperSizeIndex = 0;
        int mediaIndex = 0;
        int printQualityIndex = 0;
        int autoDuplexIndex = 0;
        // The feed source whose value is the current one; none when the list lacks it.
        std::optional<QorSettingData> feedSource;
    };
    CurrentSettings currentSettings();
    bool isMarginSelectable() const;
    int currentOrientaionIndex() const;

    // ---- Other queries
    int diskLebelModeStatus();
    QorPaperSizeInfo getPaperSizeInfo();
    // Refreshes the current values and answers the driver's alert text (which may be empty); none
    // when the driver gave none.
    std::optional<QString> getErrorString();
    bool hasPaperSouceId(int64_t value) const;
    bool hasPaperId(int64_t value) const;
    bool hasFeedSourceId(int64_t value) const;
    bool hasMediaId(int64_t value) const;
    bool hasPrintQualityId(int64_t value) const;
    bool hasColorManagementId(int64_t value) const;
    bool hasColorManagementExId(int64_t value) const;
    int64_t defaultPaperSourceID() const;
    int64_t defaultPaperSizeID() const;
    int64_t defaultFeedSourceID() const;
    int64_t defaultMediaID() const;
    bool isSupportedDiskMode();
    static bool isDiscMedia(int64_t value);
    static bool isIDCardMedia(int64_t value);
    int64_t defaultDiscMediaID() const;
    bool isPaperSourceAddItem(int64_t value);
    bool isFeedSourceAddItem(int64_t value);
    bool isMediaAddItem(int64_t value);

    // ---- Setters: each writes its item (when allowed) and then the data record to the SDK.
    void setPaperSource(int64_t value);
    void setPaperSize(int64_t value);
    void setFeedSource(int64_t value);
    void setMedia(int64_t value);
    void setPrintQuality(int64_t value);
    void setCopies(int64_t count);
    void setMargin(bool borderless);
    void setOrientation(int64_t orientation);
    bool setColorManagement(int64_t value);
    bool setColorManagementEx(int64_t value);
    void setAutoDuplex(int64_t value);
    // Enters or leaves disc-label mode; answers the new status.
    int setDiskLebelMode(bool enter);
    void enableColorManagement(bool enable);
    bool setPrinterLUT(int64_t value);

    // ---- Text conversions
    // UTF-8, else Shift-JIS; none when neither reads.
    static std::optional<QString> cStringToNSString(const char* text);
    // Units up to the first 0 among the first 255 (1,023); empty when there is none.
    static QString comvertWithSTR255W(const unsigned short* units);
    static QString comvertWithSTR1023W(const unsigned short* units);
    static QString autoDuplexStringWithValue(int64_t value);

    // ---- Records of the current printer (read-only views for callers and tests)
    const QOR_PRINTERTYPE& printerType() const { return mPrinterType; }
    const QOR_RANGEINF& currentPrinterRange() const { return *mRange; }
    const QOR_DATAINF& currentPrinterData() const { return mData; }

private:
    QorManager();
    QorSettingData printerInfoWithID(long stringID, int64_t value);
    // The lists and checks for a disc-label mode status read beforehand.
    QList<QorSettingData> paperSourceInfoList(int discStatus);
    QList<QorSettingData> feedSourceInfoList(int discStatus);
    QList<QorSettingData> mediaInfoList(int discStatus);
    int mediaIndexIn(const QList<QorSettingData>& mediaList) const;
    bool isPaperSourceAddItem(int64_t value, int discStatus) const;
    static bool isFeedSourceAddItem(int64_t value, int discStatus);
    bool isMediaAddItem(int64_t value, int discStatus) const;
    static int positionOf(const QList<QorSettingData>& list, int64_t value);
    void writeItem(int item, int64_t value);
    int64_t itemValue(int item) const { return mData.items[item].value; }

    std::unique_ptr<CQorPresetFunc> mNative;
    std::unique_ptr<CQorFuncAirPrint> mDriverless;
    CQorPresetFunc* mQorFunc = nullptr;
    QOR_PRINTERTYPE mPrinterType{};
    std::unique_ptr<QOR_RANGEINF> mRange = std::make_unique<QOR_RANGEINF>();
    QOR_DATAINF mData{};
    bool mIncludeRollPaper = false;
    bool mIsAirPrint = false;
};
