/*
 * Holds the list of printers and the selected one, and keeps the selected record in step with the
 * driver behind QorManager. Choosing a printer binds the driver to its queue, reads its settings
 * and works through the printer's cache data. Each setting goes to the driver first, after which
 * updatePrinterSettings reads the whole state back, so the record shows what the driver took and
 * not what was asked for. The selected record is shared with the list, not a copy of its entry.
 */
#include "KRPrinterManager.h"

#include "KRConfig.h"
#include "KRPrinterManagerFactory.h"
#include "KRPrintServer.h"
#include "KRSettings.h"
#include "KRUserDefaults.h"
#include "sdk/QorManager.h"

#include <algorithm>

namespace {
// A list as the facade gave it, and the entry at the facade's position when the list is not empty.
void takeChoices(const QList<QorSettingData>& list, int index, KRPrinterInfo::Choices& choices,
                 KRPrinterInfo::Choice& selection)
{
    // The offered list is replaced even by an empty one, but then the selection keeps its former
    // value. An index outside the list falls back to the first entry: with three entries, both 5
    // and -1 give entry 0.
    choices = list;
    if (!list.isEmpty())
        selection = list.value(index, list.first());
}
}  // namespace

KRPrinterManager& KRPrinterManager::sharedManager()
{
    // Made once, on the first call; an installed factory decides which manager is made, so it has
    // to be installed before that. The static owner destroys the manager at program exit, which is
    // when the destructor waits for the writes.
    static const std::unique_ptr<KRPrinterManager> manager = [] {
        const auto factory = KRPrinterManagerFactory::installed();
        return factory ? factory->makeManager() : std::make_unique<KRPrinterManager>(QorManager::sharedManager());
    }();
    return *manager;
}

KRPrinterManager::KRPrinterManager(QorManager& qorManager)
    : mQor(qorManager)
{
    mPrintPage = KRPrintPage::allPages;
    initPaperTables();
    // The list has to be filled before selectDefaultPrinter, which selects nothing from an empty
    // one.
    updateSelectablePrinterList();
    removeNotExistPrinterCache();
    selectDefaultPrinter();
}

KRPrinterManager::~KRPrinterManager()
{
    // The printer cache this manager stored is in the file when it ends.
    KRUserDefaults::waitForAllPendingWrites();
}

// Builds new records each time. A selected printer keeps its earlier record, which is then no
// longer in the list, until a printer is selected again.
void KRPrinterManager::updateSelectablePrinterList()
{
    QList<std::shared_ptr<KRPrinterInfo>> printers;
    for (const PrinterInfo& entry : mQor.qorSupportPrinterList())
        printers << KRPrinterInfo::initWithQorPrinterInfo(entry);
    mSelectablePrinterList = printers;
}

std::optional<QorPPDFetchFailure> KRPrinterManager::printerPPDFetchFailure() const
{
    return mQor.driverlessPPDFetchFailure();
}

std::optional<QString> KRPrinterManager::systemDefaultPrinterName()
{
    // The user's or the print server's default queue (LPDEST, PRINTER, lpoptions, then the server).
    const KRPrintServer* server = KRPrintServer::shared();
    // No print server and no default queue both end as an empty name and so as none.
    const QString name = server ? server->defaultQueueName() : QString();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

// Tries the remembered queue, then the system's default, then the first printer that is not
// driverless, then the first of all. The result is false only when the list is empty.
bool KRPrinterManager::selectDefaultPrinter()
{
    if (mSelectablePrinterList.isEmpty()) {
        mSelectedPrinterInfo.reset();
        return false;
    }
    const std::shared_ptr<KRSettings> settings = KRConfig::settings();
    const std::optional<QString> rememberedQueue = settings ? settings->queueName() : std::nullopt;
    // A failed attempt clears the selection, so the next candidate starts from none. The list is
    // not refreshed between attempts, which keeps the emptiness test above valid.
    if (rememberedQueue && !rememberedQueue->isEmpty() && selectPrinterWithName(rememberedQueue, false))
        return true;
    const std::optional<QString> systemDefault = systemDefaultPrinterName();
    if (systemDefault && selectPrinterWithName(systemDefault, false))
        return true;
    // With a driverless printer first and a native one second, the second is taken; with
    // driverless ones only, the first.
    const auto native = std::find_if(mSelectablePrinterList.begin(), mSelectablePrinterList.end(),
                                     [](const std::shared_ptr<KRPrinterInfo>& printer) { return !printer->isAirPrint(); });
    selectAndInitialise(native != mSelectablePrinterList.end() ? *native : mSelectablePrinterList.first());
    return true;
}

bool KRPrinterManager::selectPrinterWithName(const std::optional<QString>& name, bool useLatestPrinterList)
{
    // Refreshed before the search, so that the match is one of the new records.
    if (useLatestPrinterList)
        updateSelectablePrinterList();
    if (name) {
        for (const std::shared_ptr<KRPrinterInfo>& printer : mSelectablePrinterList) {
            // Either name will do, and the first match in list order wins. An absent name equals
            // no text.
            if (printer->queueName() == *name || printer->displayName() == *name) {
                selectAndInitialise(printer);
                return true;
            }
        }
    }
    // An unknown or absent name leaves no printer selected; the former selection is not kept.
    mSelectedPrinterInfo.reset();
    return false;
}

void KRPrinterManager::selectAndInitialise(const std::shared_ptr<KRPrinterInfo>& printer)
{
    // Must be set first, as initSelectedPrinter works on the selected record.
    mSelectedPrinterInfo = printer;
    initSelectedPrinter();
}

void KRPrinterManager::initSelectedPrinter()
{
    if (!mSelectedPrinterInfo)
        return;
    // The library is chosen by driver kind before the queue is named to it, and only then are
    // settings read; read earlier, they would belong to the printer bound before.
    mQor.selectQORSDK(mSelectedPrinterInfo->isAirPrint());
    mQor.qorPrinterSpecifiesWithQueueName(mSelectedPrinterInfo->queueName().value_or(QString()));
    updatePrinterSettings();
    loadSelectedPrinterCacheData();
    initPaperSourceCash();
    initPaperSizeCash();
    // Bound afresh, the driver stands at the printer's own default quality (a queue's PPD names
    // one); where it names none that is offered, the record shows the first offered.
    const KRPrinterInfo::Choices& qualities = mSelectedPrinterInfo->printQualities();
    // Cleared first, so a printer offering no qualities does not inherit the previous printer's
    // default.
    mDefaultPrintQuality.reset();
    if (qualities && !qualities->isEmpty()) {
        mDefaultPrintQuality = mSelectedPrinterInfo->selectedPrintQuality().value_or(qualities->first()).value();
        selectPrintQuality(*mDefaultPrintQuality);
    }
    initIDCardTraySupport();
    saveSelectedPrinterCasheData();
}

void KRPrinterManager::updatePrinterSettings()
{
    // Without a selected printer the SDK is still read, into a record nobody keeps.
    KRPrinterInfo unselected;
    KRPrinterInfo& record = mSelectedPrinterInfo ? *mSelectedPrinterInfo : unselected;

    mQor.qorGetRangeForCurrentPrinter();
    mQor.qorGetDataWForCurrentPrinter();
    // A snapshot taken once: the lists and positions below all come from it, while paper geometry,
    // margins and orientation are asked of the SDK directly.
    const QorManager::CurrentSettings current = mQor.currentSettings();

    KRPrinterInfo::Choices choices;
    // Starts from the record's present choice, since takeChoices leaves it untouched when the
    // driver offers nothing.
    KRPrinterInfo::Choice selection = record.selectedPaperSource();
    takeChoices(current.paperSources, current.paperSourceIndex, choices, selection);
    record.setPaperSources(choices);
    record.setSelectedPaperSource(selection);
    mQor.qorSetToDriver();

    selection = record.selectedPaperSize();
    takeChoices(current.paperSizes, current.paperSizeIndex, choices, selection);
    record.setPaperSizes(choices);
    record.setSelectedPaperSize(selection);
    record.setPaperSizeInfo(mQor.getPaperSizeInfo());

    selection = record.selectedMediaType();
    takeChoices(current.mediaTypes, current.mediaIndex, choices, selection);
    record.setMediaTypes(choices);
    record.setSelectedMediaType(selection);

    record.setPaperFeeders(current.feedSources);
    // The feed source comes as a value, not a position; when there is none, the former choice
    // stays.
    if (current.feedSource)
        record.setSelectedFeedSource(*current.feedSource);

    selection = record.selectedPrintQuality();
    takeChoices(current.printQualities, current.printQualityIndex, choices, selection);
    record.setPrintQualities(choices);
    record.setSelectedPrintQuality(selection);

    selection = record.selectedAutoDuplex();
    takeChoices(current.autoDuplexes, current.autoDuplexIndex, choices, selection);
    record.setAutoDuplexes(choices);
    record.setSelectedAutoDuplex(selection);

    // Has to follow setSelectedPaperSize, because whether margins can be chosen depends on the
    // paper size now in the record.
    updateMarginState(record);
    // The driver's orientation index: 0 portrait, anything else landscape.
    record.setSelectedOrientaion(mQor.currentOrientaionIndex() != 0 ? KROrientation::landscape : KROrientation::portrait);
    record.setDiskModeStatus(current.discModeStatus);
}

// Index 2 means borderless and any other index means margins. The choice is open only if the
// driver allows it and the selected paper size is in the borderless list.
void KRPrinterManager::updateMarginState(KRPrinterInfo& record)
{
    const int64_t borderless = 2;
    record.setIsMarginExists(mQor.currentMarginIndex() != borderless);
    record.setIsMarginSelectable(mQor.isMarginSelectable() && canMarginSelectable());
}

// Reads everything back, not just the size, so that other settings the driver changed along with
// it reach the record too. The other select methods work the same way.
void KRPrinterManager::selectPaperSize(int64_t paperSizeID)
{
    mQor.setPaperSize(paperSizeID);
    updatePrinterSettings();
}

void KRPrinterManager::selectMediaType(int64_t mediaID)
{
    mQor.setMedia(mediaID);
    updatePrinterSettings();
}

void KRPrinterManager::selectFeedSource(int64_t feedSourceID)
{
    mQor.setFeedSource(feedSourceID);
    updatePrinterSettings();
}

void KRPrinterManager::selectPrintQuality(int64_t qualityID)
{
    mQor.setPrintQuality(qualityID);
    updatePrinterSettings();
}

void KRPrinterManager::selectAutoDuplex(int64_t value)
{
    mQor.setAutoDuplex(value);
    updatePrinterSettings();
}

void KRPrinterManager::selectMargin(bool withMargins)
{
    // The SDK's flag has the opposite sense: true asks for borderless, so selectMargin(true) sends
    // false.
    mQor.setMargin(!withMargins);
    updatePrinterSettings();
}

void KRPrinterManager::selectOrientation(KROrientation orientation)
{
    // The printer takes the orientation's number; anything but portrait prints as landscape.
    const bool portrait = orientation == KROrientation::portrait;
    mQor.setOrientation(qint64(portrait ? KROrientation::portrait : KROrientation::landscape));
    updatePrinterSettings();
}

void KRPrinterManager::selectPaperSourceWithValue(int64_t paperSourceID)
{
    mQor.setPaperSource(paperSourceID);
    updatePrinterSettings();
}

void KRPrinterManager::appropriateChangesPaperSize(int64_t paperSizeID)
{
    // Noted before selectMargin(true) overwrites it in the record.
    const bool wasBorderless = mSelectedPrinterInfo && !mSelectedPrinterInfo->isMarginExists();
    selectMargin(true);
    selectPaperSize(paperSizeID);
    // selectPaperSize has just worked out isMarginSelectable for the new size. Going from one
    // borderless size to another ends borderless again; going to a size outside the borderless
    // list ends with margins.
    if (wasBorderless && mSelectedPrinterInfo && mSelectedPrinterInfo->isMarginSelectable())
        selectMargin(false);
}

void KRPrinterManager::selectDiscLabelMode(bool enter)
{
    const int status = mQor.setDiskLebelMode(enter);
    if (mSelectedPrinterInfo) {
        // A record made by clone or from a dictionary has no message object yet.
        if (!mSelectedPrinterInfo->driverMessage())
            mSelectedPrinterInfo->setDriverMessage(std::make_shared<KRDriverMessage>());
        // Replaced on each call, so a text from an earlier switch does not linger.
        mSelectedPrinterInfo->driverMessage()->setDiscModeMessage(status == QorManager::kDiscModeOn ? mQor.getErrorString()
                                                                                                    : std::nullopt);
    }
    updatePrinterSettings();
}

// Passed straight on without reading the settings back, as the record holds nothing about colour
// management.
void KRPrinterManager::enableColorManagement(bool enable)
{
    mQor.enableColorManagement(enable);
}

// False without a printer, a paper size or a borderless list. With sizes 5 and 9 in that list, a
// selected 9 gives true and a selected 7 false.
bool KRPrinterManager::canMarginSelectable() const
{
    if (!mSelectedPrinterInfo || !mSelectedPrinterInfo->selectedPaperSize())
        return false;
    return KRPrinterInfo::hasChoiceWithValue(mSelectedPrinterInfo->borderlessSupportMediaList(),
                                             mSelectedPrinterInfo->selectedPaperSize()->value());
}

bool KRPrinterManager::canPaperSizeSelectable(int64_t paperSizeID) const
{
    return mSelectedPrinterInfo && mSelectedPrinterInfo->isCanSelectPaperSize(paperSizeID);
}

// Looks in the media types last read from the driver, so the answer can change after any select
// call.
bool KRPrinterManager::canMediaTypeSelectable(int64_t mediaID) const
{
    return mSelectedPrinterInfo && KRPrinterInfo::hasChoiceWithValue(mSelectedPrinterInfo->mediaTypes(), mediaID);
}
