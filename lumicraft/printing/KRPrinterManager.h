#pragma once

#include "KRPrinterCacheData.h"
#include "KRPrinterInfo.h"
#include "KRPrintPage.h"
#include "KRPrinterPaperQuery.h"
#include "KROrientation.h"
#include "KRTemplateFunction.h"
#include "sdk/QorPPDFetchFailure.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class KRCupsPrintJob;
class KRTemplateInfo;
class QorManager;
struct QorPageFormat;
struct QorPrintSession;
struct WNError;
struct QorPrintSettings;

// The single object through which the application knows its printers: the selectable printers
// (native ones first, then driverless ones), the selected printer with its settings kept in step
// with the driver, what the printer cache learnt of it, the paper and media tables with the
// template-driven settings, and the print-page choice.
//
// Every setting change goes to the SDK facade at once and is read back into the selected record.
// Used from one thread at a time; it takes no lock.
class KRPrinterManager : public KRPrinterPaperQuery
{
public:
    // The manager of the process, made on the first call by the installed KRPrinterManagerFactory
    // (a plain manager over the installed SDK libraries when none is installed).
    static KRPrinterManager& sharedManager();

    // Builds the paper and media tables and the printer list, prunes the printer cache and selects
    // the default printer.
    explicit KRPrinterManager(QorManager& qorManager);
    ~KRPrinterManager() override;
    KRPrinterManager(const KRPrinterManager&) = delete;
    KRPrinterManager& operator=(const KRPrinterManager&) = delete;

    // ---- Printers and selection
    const QList<std::shared_ptr<KRPrinterInfo>>& selectablePrinterList() const { return mSelectablePrinterList; }
    const std::shared_ptr<KRPrinterInfo>& selectedPrinterInfo() const { return mSelectedPrinterInfo; }
    // Rebuilds the list from the SDK facade; the selection is left as it is.
    void updateSelectablePrinterList();
    // Why printers may be missing from the list: the driverless SDK could not fetch a printer's PPD,
    // for want of a file in the folder named (one that could not be made or written whole); none
    // when it could.
    std::optional<QorPPDFetchFailure> printerPPDFetchFailure() const;
    // The remembered queue, then the system's default printer, then the first native printer, then
    // the first printer; NO only when no printer is selectable.
    bool selectDefaultPrinter();
    // Selects the first printer whose queue name or display name is the name; the selection is
    // cleared when none is.
    bool selectPrinterWithName(const std::optional<QString>& name, bool useLatestPrinterList);
    // Binds the SDK to the selected printer, fills its record and the cached lists and starts it at
    // the quality the driver gives it (the printer's default, else the first offered).
    void initSelectedPrinter();
    // Reads every setting list and current value of the selected printer back from the SDK.
    void updatePrinterSettings();

    // ---- Settings of the selected printer (SDK value IDs)
    void selectPaperSize(int64_t paperSizeID);
    void selectMediaType(int64_t mediaID);
    void selectFeedSource(int64_t feedSourceID);
    void selectPrintQuality(int64_t qualityID);
    void selectAutoDuplex(int64_t value);
    // YES with margins, NO borderless.
    void selectMargin(bool withMargins);
    // 0 portrait, any other value landscape.
    void selectOrientation(KROrientation orientation);
    void selectPaperSourceWithValue(int64_t paperSourceID);
    // Changes the paper size and stays borderless where the new size allows it.
    void appropriateChangesPaperSize(int64_t paperSizeID);
    // Enters or leaves disc mode and keeps the driver's disc-mode message.
    void selectDiscLabelMode(bool enter);
    void enableColorManagement(bool enable);
    bool canMarginSelectable() const;
    bool canPaperSizeSelectable(int64_t paperSizeID) const;
    bool canMediaTypeSelectable(int64_t mediaID) const;

    // ---- What the printer cache supplies for the selected printer
    const KRPrinterInfo::Choices& allPaperSizeList() const { return mAllPaperSizeList; }
    const KRPrinterInfo::Choices& allMediaList() const { return mAllMediaList; }
    const KRPrinterInfo::Choices& marginSources() const { return mMarginSources; }
    const KRPrinterInfo::Choices& noMarginSources() const { return mNoMarginSources; }
    const KRPrinterInfo::Choices& idCardMedias() const { return mIdCardMedias; }
    const std::shared_ptr<KRPrinterCacheData>& casheData() const { return mCasheData; }

    KRPrintPage printPage() const { return mPrintPage; }
    void setPrintPage(KRPrintPage printPage) { mPrintPage = printPage; }

    // ---- Paper short names, media kinds and template-driven settings
    // The SDK paper-size ID of a short name; -1 when none.
    int64_t paperSizeIDWithSN(const QString& shortName) const;
    // The short name of an SDK paper-size ID; "" when none.
    QString paperSizeSNWithPaperSizeID(int64_t paperSizeID) const;
    bool isSupportPaperSizeSelectedPrinter(const QString& shortName) const;
    QStringList selectedPrinterSupportedSNList(const QStringList& shortNames) const;
    bool selectedPrinterIsA5Size10mmMargin() const override;
    // 1 bordered card, 2 borderless card, 0 other media.
    uint64_t cardMediaTypeWithMediaID(int64_t mediaID) const;
    QList<QorSettingData> cardMediaListIsBorder(bool bordered) const;
    bool drawCardOutline() const;
    // The paper ID of the card size ("CA") when the selected printer offers it; none otherwise.
    std::optional<int64_t> cardPaperSizeID() const;
    bool isPrinterSupportFunction(KRTemplateFunction function) const;
    bool isPhotoBookPrintSupport() const;
    // Applies the template's paper, margins, media, orientation and disc mode; NO when the
    // selected printer cannot print it.
    bool setPrinterSettingWithTemplate(const KRTemplateInfo& templateInfo);
    void setDefaultMediaTypeWithTemplate(const KRTemplateInfo& templateInfo);
    // The quality a design starts at: the last offered for an ID card (of two or more), the
    // printer's own default for every other design.
    void setDefaultPrintQualityWithTemplate(const KRTemplateInfo& templateInfo);

    // ---- Printing (no dialog; the job goes to the queue the SDK's print session names)
    // Prints a PDF document (its bytes) of pages the size of the selected paper with the selected
    // printer's settings, each page at its own size (never scaled). YES when the job reached the queue; otherwise *error, when given,
    // is the print job's error.
    bool printWithPDFDocument(const QByteArray& pdfDocument, uint32_t copies, const QString& jobName, WNError* error = nullptr);
    // The print job of such a document, made from the selected printer's settings as a print does
    // (main thread); its print() may then run on any thread.
    std::unique_ptr<KRCupsPrintJob> preparePDFPrintJob(uint32_t copies, const QString& jobName);
    // The print job of a document of ID cards one to a page (KRIDCardPage's card sheets): on the
    // printer's card paper (cardPaperSizeID()) from the tray with the selected card media, with
    // margins for the bordered card media and borderless otherwise; the selection itself stays
    // the tray's. Main thread, as preparePDFPrintJob().
    std::unique_ptr<KRCupsPrintJob> prepareCardPrintJob(uint32_t copies, const QString& jobName);
    // The geometry of that card paper as the bordered card media (with margins) or the borderless
    // one prints on it; none without card paper. The selection stays the tray's. Main thread.
    std::optional<QorPaperSizeInfo> cardPaperSizeInfo(bool bordered);
    // Writes the selected paper size into the SDK and lets the SDK pass every setting to the driver.
    void preparePrinthing();
    // The print job of the SDK's session, page format and print settings (lent, read at once),
    // with the copies.
    static std::unique_ptr<KRCupsPrintJob> printInfoWithSettion(const QorPrintSession* session, const QorPageFormat* pageFormat,
                                                                const QorPrintSettings* printSettings, uint32_t copies);
    // YES from the start of a print until it answers, then its result.
    bool jobStatus() const { return mJobStatus; }

private:
    // Start
    void initPaperTables();
    // The system's default print queue, none when there is none.
    static std::optional<QString> systemDefaultPrinterName();
    void selectAndInitialise(const std::shared_ptr<KRPrinterInfo>& printer);
    void updateMarginState(KRPrinterInfo& record);
    // Runs work with the card paper and the margins of the bordered card media (bordered) or of
    // the borderless one written into the SDK (and passed to the driver), then writes the
    // selection back; work alone without card paper.
    void onCardPaper(bool bordered, const std::function<void()>& work);

    // Printer cache steps
    void removeNotExistPrinterCache();
    void loadSelectedPrinterCacheData();
    void initPaperSourceCash();
    void initPaperSizeCash();
    void initIDCardTraySupport();
    void saveSelectedPrinterCasheData();

    QorManager& mQor;
    bool mJobStatus = false;
    std::shared_ptr<KRPrinterCacheData> mCasheData;
    QMap<QString, QList<int64_t>> mDictSNtoQORID;
    QMap<QString, QList<int64_t>> mMediaTypeID;
    QList<int64_t> mCardBorderMediaID;
    QList<int64_t> mCardBorderlessMediaID;
    QList<std::shared_ptr<KRPrinterInfo>> mSelectablePrinterList;
    std::shared_ptr<KRPrinterInfo> mSelectedPrinterInfo;
    KRPrinterInfo::Choices mAllPaperSizeList;
    KRPrinterInfo::Choices mAllMediaList;
    KRPrinterInfo::Choices mMarginSources;
    KRPrinterInfo::Choices mNoMarginSources;
    KRPrinterInfo::Choices mIdCardMedias;
    KRPrintPage mPrintPage = KRPrintPage::allPages;
    // The quality the driver stood at when the selected printer was bound; none when it offers none.
    std::optional<int64_t> mDefaultPrintQuality;
};
