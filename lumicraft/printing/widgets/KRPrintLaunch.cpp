#include "KRPrintLaunch.h"

#include "KREditMode.h"
#include "KRAlertController.h"
#include "KRCardDuplexGuideViewController.h"
#include "KRLocalization.h"
#include "KRPrintAnalytics.h"
#include "KRPrintIndicatorWindow.h"
#include "KRPrintLaunchHost.h"
#include "KRPrinterInfoAnalytics.h"
#include "KRPrinterManager.h"
#include "KRTemplateInfo.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRUtil.h"
#include "ViewNode.h"
#include "ViewRenderer.h"
#include "analytics/KREditTracker.h"
#include "sdk/QorSettingData.h"

#include <QBuffer>
#include <QThreadPool>

namespace {

constexpr quint64 kLoadTypeProject = 2;
constexpr int kFirstButton = 1000;
constexpr int kSecondButton = 1001;

// A landscape print view on an upright sheet, turned a quarter turn clockwise.
std::shared_ptr<ViewNode> uprightSheet(const std::shared_ptr<ViewNode>& view)
{
    const QSizeF size = view->bounds().size();
    auto sheet = std::make_shared<ViewNode>(QRectF(0, 0, size.height(), size.width()));
    auto turned = std::make_shared<ViewNode>(QRectF(QPointF(size.height(), 0), size));
    turned->setFrameRotation(90);
    view->setFrameOrigin(QPointF(0, 0));
    turned->addSubview(view);
    sheet->addSubview(turned);
    return sheet;
}

QString openSaveFormatVersion(quint64 openFileType)
{
    switch (openFileType) {
    case 1: return QStringLiteral("Mac_Current");
    case 2: return QStringLiteral("Mac_TempV2");
    case 3: return QStringLiteral("Mac_AppBeforeV3");
    case 4: return QStringLiteral("Discora");
    default: return QStringLiteral("NewEdit");
    }
}

}  // namespace

KRPrintLaunch::KRPrintLaunch(KRPrintLaunchHost& host, KRPrinterManager& printerManager, QObject* parent)
    : QObject(parent)
    , mHost(host)
    , mPrinterManager(printerManager)
{
}

KRPrintLaunch::~KRPrintLaunch() = default;

// ---- Start and confirmations

void KRPrintLaunch::doPrint(uint32_t copies)
{
    const std::shared_ptr<RunState> run = mRun;
    // The worker may drop the last reference: the sheet is deleted on the main thread.
    const std::shared_ptr<KRPrintIndicatorWindow> sheet(new KRPrintIndicatorWindow([run] { run->canceled.store(true); }),
                                                        [](KRPrintIndicatorWindow* window) { window->deleteLater(); });
    if (!displayMessageBeforePrinting())
        return;
    printWithCopies(
        copies, [sheet](int percent) { sheet->setIndicatorVaue(percent); },
        [sheet](bool succeeded) {
            if (succeeded) {
                sheet->indicatorFinish();
                return;
            }
            sheet->closeWithoutCompletion();
            KRAlertController::alert(KRLocalizedString(QStringLiteral("alert_print_failure")), QString());
        });
    sheet->showModalWindow();
}

bool KRPrintLaunch::displayMessageBeforePrinting()
{
    switch (mHost.editMode()) {
    case KREditMode::discLabel: return confDiscLabelPrint() == 0;
    case KREditMode::idCard: return confIDCardPrint() == 0;
    default: return true;
    }
}

namespace {
QString discModeMessage(const KRPrinterManager& manager)
{
    const auto& printer = manager.selectedPrinterInfo();
    if (!printer || !printer->driverMessage())
        return {};
    return printer->driverMessage()->discModeMessage().value_or(QString());
}
}  // namespace

int KRPrintLaunch::confDiscLabelPrint()
{
    const QString message = discModeMessage(mPrinterManager);
    if (message.isEmpty())
        return 0;
    const int answer = KRAlertController::syncConf(
        message, QString(), {KRLocalizedString(QStringLiteral("ok")), KRLocalizedString(QStringLiteral("cancel"))}, nullptr);
    return answer == kFirstButton ? 0 : 1;
}

int KRPrintLaunch::confIDCardPrint()
{
    QStringList messages;
    const auto add = [&messages](const QString& message) {
        if (!message.isEmpty())
            messages << message;
    };
    add(KRLocalizedString(QStringLiteral("conf_idcard_print_message_stain")));
    if (!mHost.isCardDuplexMode())
        add(discModeMessage(mPrinterManager));
    if (!mPrinterManager.drawCardOutline())
        add(KRLocalizedString(QStringLiteral("conf_idcard_print_message_borderless")));
    const int answer = KRAlertController::syncConf(
        QString(), messages.join(QStringLiteral("\n\n")),
        {KRLocalizedString(QStringLiteral("ok")), KRLocalizedString(QStringLiteral("cancel"))}, nullptr);
    if (answer == kSecondButton)
        return 1;
    const auto& printer = mPrinterManager.selectedPrinterInfo();
    const QList<QorSettingData> qualities
        = printer ? printer->printQualities().value_or(QList<QorSettingData>()) : QList<QorSettingData>();
    if (qualities.size() < 2)
        return 0;
    const auto& selected = printer->selectedPrintQuality();
    if (selected && selected->value() == qualities.last().value())
        return KRAlertController::confIDCardPrintDensity() ? 1 : 0;
    return 0;
}

int KRPrintLaunch::confIDCardDuplex(bool portrait)
{
    KRCardDuplexGuideViewController guide(portrait ? 0 : 1);
    const QString message = KRStringWithFormat(QStringLiteral("%@\n%@"),
                                               {KRLocalizedString(QStringLiteral("conf_idcard_duplex_guide_1")),
                                                KRLocalizedString(QStringLiteral("conf_idcard_guide"))});
    const int answer = KRAlertController::syncConf(
        message, QString(),
        {KRLocalizedString(QStringLiteral("continue_printing")), KRLocalizedString(QStringLiteral("cancel_print"))}, &guide);
    return answer == kFirstButton ? 0 : 1;
}

// ---- The run

void KRPrintLaunch::printWithCopies(uint32_t copies, Progress progressed, Finish didFinish)
{
    setIsPrintCanceled(false);
    const bool wasEdited = mHost.isEdited();
    const bool cardDuplex = mHost.isCardDuplexMode();
    mPrinterManager.enableColorManagement(mHost.hasCorrectedImages());
    const QList<Job> queue = createPrintQueue();
    const QPointer<KRPrintLaunch> launch(this);
    const std::shared_ptr<RunState> run = mRun;

    QThreadPool::globalInstance()->start([=] {
        bool failed = false;
        if (!queue.isEmpty()) {
            const float step = 100.0f / float(queue.size());
            double progress = 0;
            const auto advance = [&] {
                progress += step;
                if (progressed)
                    progressed(int(progress));
            };
            if (cardDuplex) {
                failed = !printCardDuplexData(launch, queue, advance);
            } else {
                for (const Job& job : queue) {
                    if (run->canceled.load() || failed)
                        break;
                    failed = !printJobOnMainThread(launch, job, copies);
                    advance();
                }
            }
        }
        if (didFinish)
            didFinish(!failed);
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
    const int pageCount = mHost.pageCount();
    const bool cardDuplex = mHost.isCardDuplexMode();
    if (mPrinterManager.printPage() == 1 && !cardDuplex) {
        const int current = mHost.currentPageIndex();
        return current >= 0 && current < pageCount ? QList<Job>{{current}} : QList<Job>{};
    }
    const auto& printer = mPrinterManager.selectedPrinterInfo();
    const bool autoDuplex = printer && printer->isAutoDuplexSelected();
    // A card-duplex run prints its sides one job each, whatever the duplex setting.
    const int jobSize = autoDuplex && !cardDuplex ? 2 : 1;
    QList<Job> queue;
    for (int start = 0; start < pageCount; start += jobSize) {
        Job job{start};
        if (jobSize == 2 && start + 1 < pageCount)
            job << start + 1;
        queue << job;
    }
    if (autoDuplex && mHost.editMode() != KREditMode::idCard)
        std::reverse(queue.begin(), queue.end());
    return queue;
}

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

bool KRPrintLaunch::printCardDuplexData(const QPointer<KRPrintLaunch>& launch, const QList<Job>& queue,
                                        const std::function<void()>& advanceProgress)
{
    if (queue.size() < 2)
        return false;
    bool portrait = true;
    onMainThread(launch, [&](KRPrintLaunch& self) { portrait = self.mHost.pageOrientation(queue[0].value(0)) == 0; });
    if (!printJobOnMainThread(launch, queue[0], 1))
        return false;
    advanceProgress();
    int stop = 1;
    if (!onMainThread(launch, [&](KRPrintLaunch& self) { stop = self.confIDCardDuplex(portrait); }))
        return false;
    if (stop != 0)
        return true;
    if (!printJobOnMainThread(launch, queue[1], 1))
        return false;
    advanceProgress();
    return true;
}

bool KRPrintLaunch::printJobOnMainThread(const QPointer<KRPrintLaunch>& launch, const Job& job, uint32_t copies)
{
    bool printed = false;
    onMainThread(launch, [&](KRPrintLaunch& self) {
        printed = self.printWithQueueData(job, copies);
        if (printed)
            self.successedWithQueueData(job);
    });
    return printed;
}

bool KRPrintLaunch::printWithQueueData(const Job& job, uint32_t copies)
{
    int64_t orientation = 0;
    const std::optional<QByteArray> document = pdfDocumentWithQueueData(job, &orientation);
    if (!document)
        return false;
    mPrinterManager.selectOrientation(orientation);
    if (mDocumentPrinter)
        return mDocumentPrinter(*document, copies, mHost.printJobName());
    return mPrinterManager.printWithPDFDocument(*document, copies, mHost.printJobName());
}

std::optional<QByteArray> KRPrintLaunch::pdfDocumentWithQueueData(const Job& job, int64_t* orientation)
{
    if (orientation)
        *orientation = 0;
    if (job.isEmpty())
        return std::nullopt;
    const std::shared_ptr<KRTemplateInfo> first = mHost.pageTemplate(job.first());
    const bool idCard = first && first->isIDCard();
    QList<std::shared_ptr<ViewNode>> sheets;
    for (int index : job) {
        const int64_t pageOrientation = idCard ? 0 : convertOrientation(mHost.pageOrientation(index));
        mPrinterManager.selectOrientation(pageOrientation);
        const std::shared_ptr<ViewNode> view = mHost.printView(index);
        // A page that cannot be drawn fails its job: it is never left out.
        if (!view || view->bounds().isEmpty())
            return std::nullopt;
        sheets << (pageOrientation == 0 ? view : uprightSheet(view));
    }
    QList<ViewNode*> pages;
    for (const auto& sheet : std::as_const(sheets))
        pages << sheet.get();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!ViewRenderer::writePdf(pages, buffer, PaintContext(PaintContext::Target::Print)))
        return std::nullopt;
    return bytes;
}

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
    if (mHost.editMode() == KREditMode::quickEdit)
        attribute.printType = 6;
    else if (trigger == QLatin1String("Gallery"))
        attribute.printType = 7;
    else if (trigger == QLatin1String("Artwell"))
        attribute.printType = 8;
    else
        attribute.printType = mHost.loadType() == kLoadTypeProject ? 1 : 0;
    attribute.printPageCount = quint64(std::max(0, mHost.pageCount()));
    attribute.printCount = mHost.numberOfPrintPages() * copies;
    if (current && current->editedPaperSize())
        attribute.paperSizeSN = current->editedPaperSize()->paperSizeId();
    attribute.printPage = mPrinterManager.printPage();
    attribute.printSettingChenged = KREditTracker::tracker().printSettingOption();
    attribute.openSaveFormatVersion = openSaveFormatVersion(mHost.openFileType());
    return attribute;
}

KRAnalyticsEditInfo KRPrintLaunch::createAnalyticsEditInfo()
{
    KRAnalyticsEditInfo info;
    for (int index = 0; index < mHost.pageCount(); ++index) {
        const std::shared_ptr<KRTemplateInfo> page = mHost.pageTemplate(index);
        const auto layout = page ? page->editedPaperSize() : nullptr;
        if (!layout)
            continue;
        for (const auto& photo : layout->photos().value_or(KRRecordList<KRTemplatePhoto>())) {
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
    const std::shared_ptr<KRPrinterInfo> printer = selected->clone();
    if (mHost.editMode() == KREditMode::idCard)
        printer->setSelectedAutoDuplex(QorSettingData(QString(), mHost.isCardDuplexMode() ? 1 : 0));
    const KRAnalyticsPrintAttribute attribute = createPrintAttribute(copies);
    std::optional<QStringList> customParams;
    if (attribute.printType == 6 || attribute.printType == 7 || attribute.printType == 8)
        customParams = QStringList{mHost.analyticsEventType()};
    KRPrintAnalytics& analytics = KRPrintAnalytics::shared();
    analytics.sendPrint(KRPrinterInfoAnalytics::analyticsRecord(*printer), attribute, customParams);
    analytics.sendEditInfo(createAnalyticsEditInfo());
    KREditTracker::tracker().resetAndStartTracking();
    analytics.incrementTodayUsagePV(attribute.printCount);
}
