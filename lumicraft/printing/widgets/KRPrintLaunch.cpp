/*
 * Carries a print from the button to its report. doPrint asks the questions that fit the edit
 * mode, then printWithCopies reads what it needs from the host on the main thread, builds the job
 * queue and hands it to a pool thread. That thread works through the jobs and hops back through
 * onMainThread whenever it needs the launch or the host. The cancel flag and the failure text
 * travel in a shared RunState, which can outlive the launch. A run that did not fail ends by
 * sending analytics.
 */
#include "KRPrintLaunch.h"

#include "KREditMode.h"
#include "KRAlertController.h"
#include "KRIDCardPage.h"
#include "KRIDPhotoFrames.h"
#include "KRPrinterManagerServices.h"
#include "KRUnits.h"
#include "KRCardDuplexGuideViewController.h"
#include "KRLocalization.h"
#include "KRPrintAnalytics.h"
#include "KRPrintIndicatorWindow.h"
#include "KRPrintLaunchHost.h"
#include "KRPrintPageSource.h"
#include "KRPrinterInfoAnalytics.h"
#include "KRPrinterManager.h"
#include "KRTemplateInfo.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRTemplateProject.h"
#include "KRUtil.h"
#include "analytics/KREditTracker.h"
#include "sdk/QorSettingData.h"

#include <QLocale>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

namespace {

// The host's load type that createPrintAttribute reports as a re-edit.
constexpr quint64 kLoadTypeProject = 2;
// syncConf's answers, by the button's place in the list it is given. The confirmations here put
// going on first and cancelling second, so the order of those lists matters.
constexpr int kFirstButton = 1000;
constexpr int kSecondButton = 1001;

// The text goes into the print event as it stands, so a changed string changes what is reported.
// Types not listed count as a new edit.
QString openSaveFormatVersion(quint64 openFileType)
{
    switch (openFileType) {
    case KRTemplateProject::version3Project: return QStringLiteral("Mac_Current");
    case KRTemplateProject::version2Project: return QStringLiteral("Mac_TempV2");
    case KRTemplateProject::version3OlderProject: return QStringLiteral("Mac_AppBeforeV3");
    case KRTemplateProject::discLabelDocument: return QStringLiteral("Discora");
    default: return QStringLiteral("NewEdit");
    }
}

}  // namespace

// The host, page source and printer manager are kept by reference and must outlive the launch. The
// print run is shared because the worker keeps its own hold on it while jobs are printing.
KRPrintLaunch::KRPrintLaunch(KRPrintLaunchHost& host, KRPrintPageSource& pages, KRPrinterManager& printerManager,
                             QObject* parent)
    : QObject(parent)
    , mHost(host)
    , mPages(pages)
    , mPrinterManager(printerManager)
    , mPrintRun(std::make_shared<KRPrintRun>(pages, printerManager, this))
{
}

KRPrintLaunch::~KRPrintLaunch() = default;

// ---- Start and confirmations

void KRPrintLaunch::doPrint(uint32_t copies)
{
    // The cancel block captures the shared state and not the launch, so pressing the button stays
    // valid whatever happens to the launch.
    const std::shared_ptr<RunState> run = mRun;
    // The worker may drop the last reference: the sheet is deleted on the main thread.
    const std::shared_ptr<KRPrintIndicatorWindow> sheet(new KRPrintIndicatorWindow([run] { run->canceled.store(true); }),
                                                        [](KRPrintIndicatorWindow* window) { window->deleteLater(); });
    // Returning here drops the last references to the sheet, which is then deleted without having
    // been shown.
    if (!displayMessageBeforePrinting())
        return;
    // This returns once the worker is queued, so the sheet comes up while the jobs run.
    printWithCopies(
        copies, [sheet](int percent) { sheet->setIndicatorVaue(percent); },
        [sheet, run](bool succeeded) {
            if (succeeded) {
                sheet->indicatorFinish();
                return;
            }
            // The sheet is closed before the alert is raised. The failure text is read on the pool
            // thread, the same one that wrote it, and is empty when the printer gave no reason.
            sheet->closeWithoutCompletion();
            KRAlertController::alert(KRLocalizedString(QStringLiteral("alert_print_failure")), run->failure);
        });
    sheet->showModalWindow();
}

// The confirmations return true to stop, while this returns true to go on, hence the negations.
// Other edit modes print without a question.
bool KRPrintLaunch::displayMessageBeforePrinting()
{
    switch (mHost.editMode()) {
    case KREditMode::discLabel: return !confDiscLabelPrint();
    case KREditMode::idCard: return !confIDCardPrint();
    case KREditMode::idPhoto: return !confIDPhotoPrint();
    default: return true;
    }
}

namespace {
// Empty when no printer is selected, it has no driver message, or that message has no disc text.
// Callers take empty as nothing to say.
QString discModeMessage(const KRPrinterManager& manager)
{
    const auto& printer = manager.selectedPrinterInfo();
    if (!printer || !printer->driverMessage())
        return {};
    return printer->driverMessage()->discModeMessage().value_or(QString());
}
}  // namespace

// Whether the tray fits is judged by the whole paper, but the factor comes from the printable
// page. If the tray side were 400 units, a 300 by 500 paper with a 280 by 480 printable page would
// give 280 / 400 = 0.7. An unknown, empty paper size counts as fitting and gives 1.
double KRPrintLaunch::trayScale() const
{
    const KRPrinterPaperGeometry geometry = KRPrinterManagerServices::paperGeometryOfSelectedPrinter(mPrinterManager);
    const QSizeF paper = geometry.applicationPaperRect.size();
    const QSizeF page = geometry.applicationPageRect.size();
    if (paper.isEmpty() || (paper.width() >= KRIDCardPage::kTraySide && paper.height() >= KRIDCardPage::kTraySide))
        return 1.0;
    // As the tray page fits the whole tray into the printable page.
    return std::min(page.width(), page.height()) / KRIDCardPage::kTraySide;
}

bool KRPrintLaunch::printsOnCardPaper() const
{
    return mHost.editMode() == KREditMode::idCard && trayScale() < 1.0 && mPrinterManager.cardPaperSizeID().has_value();
}

// Without a disc message there is nothing to ask and the print goes ahead.
bool KRPrintLaunch::confDiscLabelPrint()
{
    const QString message = discModeMessage(mPrinterManager);
    if (message.isEmpty())
        return false;
    const int answer = KRAlertController::syncConf(
        message, QString(), {KRLocalizedString(QStringLiteral("ok")), KRLocalizedString(QStringLiteral("cancel"))}, nullptr);
    return answer != kFirstButton;
}

// Gathers the notes that apply into one question, then may ask a second one about print quality.
// Returns true when the user stops at either.
bool KRPrintLaunch::confIDCardPrint()
{
    QStringList messages;
    const auto add = [&messages](const QString& message) {
        if (!message.isEmpty())
            messages << message;
    };
    add(KRLocalizedString(QStringLiteral("conf_idcard_print_message_stain")));
    // A card printed on both sides goes without the disc-mode note.
    if (!mHost.isCardDuplexMode())
        add(discModeMessage(mPrinterManager));
    if (!mPrinterManager.drawCardOutline())
        add(KRLocalizedString(QStringLiteral("conf_idcard_print_message_borderless")));
    const double scale = trayScale();
    // The shrinking note is left out when the cards go on card paper, since they then keep their
    // own size.
    if (scale < 1.0 && !printsOnCardPaper()) {
        const QLocale locale;
        const auto millimetres = [&](double printUnits) {
            return locale.toString(KRUnits::millimetresFromPrintUnits(printUnits * scale), 'f', 1);
        };
        // The percentage is rounded down, so a scale of 0.876 reads as 87. The two lengths are the
        // card's sides after shrinking, to a tenth of a millimetre in the user's locale.
        add(KRStringWithFormat(KRLocalizedString(QStringLiteral("conf_idcard_print_message_scaled")),
                               {locale.toString(int(std::floor(scale * 100))), millimetres(KRIDCardPage::kCardShortSide),
                                millimetres(KRIDCardPage::kCardLongSide)}));
    }
    const int answer = KRAlertController::syncConf(
        QString(), messages.join(QStringLiteral("\n\n")),
        {KRLocalizedString(QStringLiteral("ok")), KRLocalizedString(QStringLiteral("cancel"))}, nullptr);
    if (answer == kSecondButton)
        return true;
    const auto& printer = mPrinterManager.selectedPrinterInfo();
    // No printer, or one that lists no qualities, gives an empty list and so ends at the size
    // check below.
    const QList<QorSettingData> qualities
        = printer ? printer->printQualities().value_or(QList<QorSettingData>()) : QList<QorSettingData>();
    if (qualities.size() < 2)
        return false;
    const auto& selected = printer->selectedPrintQuality();
    // The second question comes only when the last quality in the list is selected; its answer
    // becomes the result.
    if (selected && selected->value() == qualities.last().value())
        return KRAlertController::confIDCardPrintDensity(selected->displayName());
    return false;
}

// Looks for the first page whose frames would be cut and stops there, since one is enough to ask.
// A page without a design counts as whole.
bool KRPrintLaunch::confIDPhotoPrint()
{
    const KRPrinterPaperGeometry geometry = KRPrinterManagerServices::paperGeometryOfSelectedPrinter(mPrinterManager);
    bool whole = true;
    for (int index = 0; whole && index < mPages.pageCount(); ++index) {
        const std::shared_ptr<KRTemplateInfo> design = mHost.pageTemplate(index);
        whole = !design || KRIDPhotoFrames::printWhole(*design, geometry);
    }
    if (whole)
        return false;
    // The borderless setting's own localized name is put into the sentence, so both texts stay in
    // step.
    const QString message = KRStringWithFormat(KRLocalizedString(QStringLiteral("conf_idphoto_print_message_cut")),
                                               {KRLocalizedString(QStringLiteral("borderless"))});
    const int answer = KRAlertController::syncConf(
        QString(), message, {KRLocalizedString(QStringLiteral("ok")), KRLocalizedString(QStringLiteral("cancel"))}, nullptr);
    return answer != kFirstButton;
}

// Called on the main thread from printCardDuplexData, while the pool thread waits for the answer.
// The guide lives on the stack, which is enough because syncConf returns only with an answer.
bool KRPrintLaunch::confIDCardDuplex(bool portrait)
{
    KRCardDuplexGuideViewController guide(portrait ? KROrientation::portrait : KROrientation::landscape);
    const QString message = KRStringWithFormat(QStringLiteral("%@\n%@"),
                                               {KRLocalizedString(QStringLiteral("conf_idcard_duplex_guide_1")),
                                                KRLocalizedString(QStringLiteral("conf_idcard_guide"))});
    const int answer = KRAlertController::syncConf(
        message, QString(),
        {KRLocalizedString(QStringLiteral("continue_printing")), KRLocalizedString(QStringLiteral("cancel_print"))}, &guide);
    return answer != kFirstButton;
}

// ---- The run

void KRPrintLaunch::printWithCopies(uint32_t copies, Progress progressed, Finish didFinish)
{
    // The state is shared by successive runs, so a cancel or failure left by the last one is
    // cleared before the worker starts.
    setIsPrintCanceled(false);
    mRun->failure.clear();
    // Remembered now because building the pages may set the flag; it is put back when the run
    // ends.
    const bool wasEdited = mHost.isEdited();
    const bool cardDuplex = mHost.isCardDuplexMode();
    mPrinterManager.enableColorManagement(mHost.hasCorrectedImages());
    mPrintRun->setCardPaper(printsOnCardPaper());
    const QList<Job> queue = createPrintQueue();
    // The worker copies these instead of using the launch itself: the weak pointer tells whether
    // the launch still exists, and the shared ones keep the state and print run alive until it is
    // done.
    const QPointer<KRPrintLaunch> launch(this);
    const std::shared_ptr<RunState> run = mRun;
    const std::shared_ptr<KRPrintRun> printRun = mPrintRun;

    QThreadPool::globalInstance()->start([=] {
        bool failed = false;
        if (!queue.isEmpty()) {
            // Each job adds an equal share and the sum is cut to a whole number: four jobs report
            // 25, 50, 75 and 100, three report 33, 66 and 99. Completion is therefore told by
            // didFinish and not by reaching 100.
            const float step = 100.0f / float(queue.size());
            double progress = 0;
            const auto advance = [&] {
                progress += step;
                if (progressed)
                    progressed(int(progress));
            };
            if (cardDuplex) {
                // The requested copies are not passed on here, as each side of a card prints once.
                failed = !printCardDuplexData(launch, printRun, run, queue, advance);
            } else {
                for (const Job& job : queue) {
                    // Cancelling is looked at between jobs; this loop does not interrupt one
                    // already under way.
                    if (run->canceled.load() || failed)
                        break;
                    failed = !printJob(launch, printRun, run, job, copies);
                    advance();
                }
            }
        }
        // Called even when the launch is gone, because the worker holds its own copy of the
        // callback.
        if (didFinish)
            didFinish(!failed);
        // The host may be used on the main thread only, so the closing steps hop there and first
        // check that the launch still exists.
        KRUtil::executeMainThread([launch, failed, wasEdited, copies] {
            if (!launch)
                return;
            if (!failed) {
                launch->mHost.printDidSucceed();
                launch->sendAnalyticsDataWithCopies(copies);
            }
            // Building print pages does not count as editing.
            launch->mHost.setIsEdited(wasEdited);
        });
    });
}

QList<KRPrintLaunch::Job> KRPrintLaunch::createPrintQueue()
{
    return mPrintRun->createPrintQueue(mHost.currentPageIndex(), mHost.isCardDuplexMode(),
                                       mHost.editMode() == KREditMode::idCard);
}

// The pointer is tested inside the hop, because a test on the pool thread could be out of date by
// the time the work runs. Capturing locals by reference is fine as the caller waits.
bool KRPrintLaunch::onMainThread(const QPointer<KRPrintLaunch>& launch, const std::function<void(KRPrintLaunch&)>& work)
{
    bool ran = false;
    KRUtil::executeMainThreadSync([&] {
        if (!launch)
            return;
        work(*launch);
        ran = true;
    });
    return ran;
}

// Returns false for a failure only. Stopping at the guide returns true, so it raises no failure
// alert.
bool KRPrintLaunch::printCardDuplexData(const QPointer<KRPrintLaunch>& launch, const std::shared_ptr<KRPrintRun>& printRun,
                                        const std::shared_ptr<RunState>& run, const QList<Job>& queue,
                                        const std::function<void()>& advanceProgress)
{
    if (queue.size() < 2)
        return false;
    // If the launch is gone this default stays, but the printJob that follows then returns false
    // before the guide is needed.
    bool portrait = true;
    onMainThread(launch, [&](KRPrintLaunch& self) {
        portrait = self.mPages.pageOrientation(queue[0].value(0)) == KROrientation::portrait;
    });
    if (!printJob(launch, printRun, run, queue[0], 1))
        return false;
    advanceProgress();
    // Set by the hop; when the hop could not run, the function leaves before reading it.
    bool stop = true;
    if (!onMainThread(launch, [&](KRPrintLaunch& self) { stop = self.confIDCardDuplex(portrait); }))
        return false;
    if (stop)
        return true;
    if (!printJob(launch, printRun, run, queue[1], 1))
        return false;
    advanceProgress();
    return true;
}

// Takes the name and card flag from the host in one hop, prints on the calling thread, then hops
// again to mark addresses. A launch that is gone at the first hop counts as a failure, which ends
// the run.
bool KRPrintLaunch::printJob(const QPointer<KRPrintLaunch>& launch, const std::shared_ptr<KRPrintRun>& printRun,
                             const std::shared_ptr<RunState>& run, const Job& job, uint32_t copies)
{
    QString jobName;
    bool idCard = false;
    if (!onMainThread(launch, [&](KRPrintLaunch& self) {
            jobName = self.mHost.printJobName();
            // The first page alone decides whether the job is an ID card; an empty job is not one.
            const std::shared_ptr<KRTemplateInfo> first = job.isEmpty() ? nullptr : self.mHost.pageTemplate(job.first());
            idCard = first && first->isIDCard();
        }))
        return false;
    WNError error;
    if (!printRun->printJob(job, copies, jobName, idCard, &error)) {
        run->failure = error.message;
        return false;
    }
    // The result is ignored on purpose: the job has already printed, so a launch that has gone by
    // now does not turn it into a failure.
    onMainThread(launch, [&](KRPrintLaunch& self) { self.successedWithQueueData(job); });
    return true;
}

// Runs after each printed job, so addresses of a job that failed or never started stay unmarked.
void KRPrintLaunch::successedWithQueueData(const Job& job)
{
    for (int index : job) {
        const std::shared_ptr<KRTemplateInfo> page = mHost.pageTemplate(index);
        if (page && page->isPostcardAddress())
            mHost.markAddressPrinted(index);
    }
}

// ---- Analytics

KRAnalyticsPrintAttribute KRPrintLaunch::createPrintAttribute(uint32_t copies)
{
    KRAnalyticsPrintAttribute attribute;
    const std::shared_ptr<KRTemplateInfo> current = mHost.pageTemplate(mHost.currentPageIndex());
    attribute.templateID = current ? current->templateId() : std::nullopt;
    const QString trigger = mHost.analyticsEventTrigger();
    // The first match wins: quick edit comes before the trigger, and the load type is looked at
    // only when neither applies.
    if (mHost.editMode() == KREditMode::quickEdit)
        attribute.printType = KRPrintType::toolClipEdit;
    else if (trigger == QLatin1String("Gallery"))
        attribute.printType = KRPrintType::galleryPrint;
    else if (trigger == QLatin1String("Artwell"))
        attribute.printType = KRPrintType::artwell;
    else
        attribute.printType = mHost.loadType() == kLoadTypeProject ? KRPrintType::reEdit : KRPrintType::newEdit;
    // A negative count is raised to 0 first, as it would become a huge number when made unsigned.
    attribute.printPageCount = quint64(std::max(0, mPages.pageCount()));
    // Sheets times copies, so 3 sheets in 2 copies count as 6.
    attribute.printCount = mHost.numberOfPrintPages() * copies;
    if (current && current->editedPaperSize())
        attribute.paperSizeSN = current->editedPaperSize()->paperSizeId();
    attribute.printPage = mPrinterManager.printPage();
    attribute.printSettingChenged = KREditTracker::tracker().printSettingOption();
    attribute.openSaveFormatVersion = openSaveFormatVersion(mHost.openFileType());
    return attribute;
}

// Counts the items on every page of the source, whether or not it was printed, and adds the
// tracker's figures for the session.
KRAnalyticsEditInfo KRPrintLaunch::createAnalyticsEditInfo()
{
    KRAnalyticsEditInfo info;
    for (int index = 0; index < mPages.pageCount(); ++index) {
        const std::shared_ptr<KRTemplateInfo> page = mHost.pageTemplate(index);
        const auto layout = page ? page->editedPaperSize() : nullptr;
        if (!layout)
            continue;
        for (const auto& photo : layout->photos().value_or(KRRecordList<KRTemplatePhoto>())) {
            // Photos with frame index -1 are counted as stamps; the others are not counted here.
            if (photo && photo->frameIndex() == -1)
                ++info.photoStampCount;
        }
        info.stampCount += layout->cliparts().value_or(KRRecordList<KRTemplateClipArt>()).size();
        info.textCount += layout->messages().value_or(KRRecordList<KRTemplateMessage>()).size();
        info.shapeCount += layout->shapes().value_or(KRRecordList<KRTemplateShape>()).size();
    }
    const KREditTracker& tracker = KREditTracker::tracker();
    info.photoFrameSwap = tracker.photoFrameSwap();
    info.photoFrameReplace = tracker.photoFrameReplace();
    info.qrSampCount = tracker.qrStampCount();
    info.photoEditOption = tracker.photoEditOption();
    info.textEditOption = tracker.textEditOption();
    info.backgroundEditOption = tracker.backgroundEditOption();
    info.standardEditOption = tracker.standardEditOption();
    info.editTime = quint64(std::max<qint64>(0, tracker.elapsedTime()));
    return info;
}

void KRPrintLaunch::sendAnalyticsDataWithCopies(uint32_t copies)
{
    const auto& selected = mPrinterManager.selectedPrinterInfo();
    if (!selected)
        return;
    // The duplex setting is overwritten for the report below, so this works on a copy and leaves
    // the user's selected printer as it is.
    const std::shared_ptr<KRPrinterInfo> printer = selected->clone();
    if (mHost.editMode() == KREditMode::idCard)
        printer->setSelectedAutoDuplex(QorSettingData(QString(), mHost.isCardDuplexMode() ? 1 : 0));
    const KRAnalyticsPrintAttribute attribute = createPrintAttribute(copies);
    std::optional<QStringList> customParams;
    const KRPrintType type = attribute.printType;
    // Only these three print types carry the event type; for the rest the parameter stays unset.
    if (type == KRPrintType::toolClipEdit || type == KRPrintType::galleryPrint || type == KRPrintType::artwell)
        customParams = QStringList{mHost.analyticsEventType()};
    KRPrintAnalytics& analytics = KRPrintAnalytics::shared();
    analytics.sendPrint(KRPrinterInfoAnalytics::analyticsRecord(*printer), attribute, customParams);
    analytics.sendEditInfo(createAnalyticsEditInfo());
    // Must follow both events: the print attribute and the edit info are read from the tracker,
    // and a restart before them would lose the session's figures.
    KREditTracker::tracker().resetAndStartTracking();
    analytics.incrementTodayUsagePV(attribute.printCount);
}
