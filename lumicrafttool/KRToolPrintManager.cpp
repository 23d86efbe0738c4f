#include "KRToolPrintManager.h"

#include "KRCupsPrintJob.h"
#include "KRCustom.h"
#include "KRImageEffectManager.h"
#include "KRNoPrinterCause.h"
#include "KRPrintAnalytics.h"
#include "KRPrintIndicatorWindowController.h"
#include "KRPrintRun.h"
#include "KRPrintServer.h"
#include "KRPrinterInfoAnalytics.h"
#include "KRToolImageFileCheck.h"
#include "KRToolImagePrintView.h"
#include "KRToolMemory.h"
#include "KRToolPhotoCorrection.h"
#include "KRToolPrinterManager.h"
#include "KRToolSettingManager.h"
#include "KRToolUtility.h"
#include "KRUnits.h"
#include "KRUtil.h"
#include "WNLog.h"
#include "WNOutsideFile.h"

#include <QFileInfo>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <future>

namespace {

constexpr int kCloseDelayMs = 1000;
// Photos read and corrected while the one before them is sent: with two, a photo is decoded while
// the one before it is corrected.
constexpr qsizetype kPhotosReadAhead = 2;
const QString kToolPrintTrigger = QStringLiteral("Tool Print");
const QString kToolClipTrigger = QStringLiteral("Tool Clip");
// The largest PDF document the tool sends.
constexpr qint64 kMaximumDocumentBytes = qint64(1) << 30;

}  // namespace

KRToolPrintManager& KRToolPrintManager::sharedManager()
{
    static KRToolPrintManager manager(KRToolPrinterManager::sharedManager(), KRToolSettingManager::sharedManager());
    return manager;
}

KRToolPrintManager::KRToolPrintManager(KRToolPrinterManager& printers, KRToolSettingManager& settings, QObject* parent)
    : QObject(parent)
    , mPrinters(printers)
    , mSettings(settings)
{
}

KRToolPrintManager::~KRToolPrintManager() = default;

// ---- Job sets

void KRToolPrintManager::printItemWithPaths(const QStringList& paths, const Completion& didFinish)
{
    const SortedItems items = validateItems(paths);
    showProgressWindow(progressMaximum(items));
    QThreadPool::globalInstance()->start([this, items, didFinish] {
        // Every file that can be printed is; those that cannot are told in one alert at the end.
        KRToolPrintReport report;
        for (const QString& path : items.unsupportedItems)
            report.addFile(path, KRToolPrintReport::typeRefusal(path).value_or(KRToolPrintReport::Reason::unsupported));
        const int photosPrinted = printPhotosWithPaths(items.imageItems, report);
        if (photosPrinted > 0)
            sendAnalyticsWithTrigger(kToolPrintTrigger, QStringLiteral("Photo"), photosPrinted);
        const int documentsPrinted = printPDFWithPaths(items.pdfItems, report);
        if (documentsPrinted > 0)
            sendAnalyticsWithTrigger(kToolPrintTrigger, QStringLiteral("Document"), documentsPrinted);
        endJobSet(report, didFinish);
    });
}

void KRToolPrintManager::printClipImageWithPath(const QString& path, KRClipType clipType, const Completion& didFinish)
{
    showProgressWindow(2);
    QThreadPool::globalInstance()->start([this, path, clipType, didFinish] {
        KRToolPrintReport report;
        const KRToolSettingInfo set = mSettings.clipSettingInfo();
        std::optional<KRToolPrinterManager::PaperInstead> paperInstead;
        if (!setPrinterSettingWithInfo(set, &paperInstead)) {
            reportSetWithoutPrinter(report, KRToolSettingInfo::Group::Clip, set, {path});
        } else if (!mIsCancelled) {
            advance(1);
            emit sendingFile(path);
            KRToolPrintReport::Reason reason{};
            WNError error;
            if (printImageWithPath(path, KRToolImageLayout::Fitting::Fit, true, false, &reason, &error)) {
                sendAnalyticsWithTrigger(kToolClipTrigger, KRToolUtility::clipLabelWithType(clipType), 1);
                reportPaperInstead(KRToolSettingInfo::Group::Clip, set, paperInstead, 1, report);
            } else {
                reportFailure(report, set, {path}, reason, error);
            }
        }
        endJobSet(report, didFinish);
    });
}

int KRToolPrintManager::printPhotosWithPaths(const QStringList& paths, KRToolPrintReport& report)
{
    if (paths.isEmpty() || mIsCancelled)
        return 0;
    const KRToolSettingInfo set = mSettings.photoSettingInfo();
    std::optional<KRToolPrinterManager::PaperInstead> paperInstead;
    if (!setPrinterSettingWithInfo(set, &paperInstead)) {
        advance(int(paths.size()) + 1);
        reportSetWithoutPrinter(report, KRToolSettingInfo::Group::Photo, set, paths);
        return 0;
    }
    advance(1);
    const auto prepare = [this](const QString& path) {
        const bool correct = KRUtil::isVivoraSupportExtension(QFileInfo(path).suffix());
        return prepareImage(path, KRToolImageLayout::Fitting::Fill, true, correct);
    };
    // The photos after the one being sent are read and corrected ahead, each on a thread of its own
    // (their corrections take turns at the engine); the jobs still go out in order. A photo that
    // cannot be read or sent is told at the end, and the others print.
    std::deque<std::future<PreparedImage>> ahead;
    qsizetype started = 0;
    const auto startNext = [&] {
        if (started < paths.size())
            ahead.push_back(std::async(std::launch::async, prepare, paths.at(started++)));
    };
    for (qsizetype photo = 0; photo < kPhotosReadAhead; ++photo)
        startNext();
    int printed = 0;
    for (qsizetype index = 0; index < paths.size(); ++index) {
        // Those read ahead are dropped once their reading ends.
        if (mIsCancelled)
            break;
        const QString& path = paths.at(index);
        emit sendingFile(path);
        const PreparedImage current = ahead.front().get();
        ahead.pop_front();
        startNext();
        WNError error;
        if (current.failure) {
            report.addFile(path, *current.failure);
        } else if (!sendImage(path, current, KRToolImageLayout::Fitting::Fill, true, &error)) {
            // A printer removed meanwhile takes no more: the photos after it are not tried, and no more
            // are read.
            if (reportFailure(report, set, paths.mid(index), KRToolPrintReport::Reason::notSent, error)) {
                advance(int(paths.size() - index));
                break;
            }
        } else {
            ++printed;
        }
        advance(1);
    }
    reportPaperInstead(KRToolSettingInfo::Group::Photo, set, paperInstead, printed, report);
    return printed;
}

int KRToolPrintManager::printPDFWithPaths(const QStringList& paths, KRToolPrintReport& report)
{
    if (paths.isEmpty() || mIsCancelled)
        return 0;
    // A server that stopped answering the photos is not waited for again.
    if (report.isServerSilent()) {
        advance(int(paths.size()) + 1);
        report.addFilesForSilentServer(paths);
        return 0;
    }
    const KRToolSettingInfo set = mSettings.documentSettingInfo();
    std::optional<KRToolPrinterManager::PaperInstead> paperInstead;
    if (!setPrinterSettingWithInfo(set, &paperInstead)) {
        advance(int(paths.size()) + 1);
        reportSetWithoutPrinter(report, KRToolSettingInfo::Group::Document, set, paths);
        return 0;
    }
    advance(1);
    int printed = 0;
    for (qsizetype index = 0; index < paths.size(); ++index) {
        if (mIsCancelled)
            break;
        const QString& path = paths.at(index);
        emit sendingFile(path);
        KRToolPrintReport::Reason reason{};
        WNError error;
        if (printPDFWithPath(path, &reason, &error)) {
            ++printed;
        } else if (reportFailure(report, set, paths.mid(index), reason, error)) {
            advance(int(paths.size() - index));
            break;
        }
        advance(1);
    }
    reportPaperInstead(KRToolSettingInfo::Group::Document, set, paperInstead, printed, report);
    return printed;
}

void KRToolPrintManager::reportSetWithoutPrinter(KRToolPrintReport& report, KRToolSettingInfo::Group group,
                                                 const KRToolSettingInfo& set, const QStringList& paths)
{
    // The list as the failed selection left it, refreshed for it.
    onMainThread([&] {
        if (mPrinters.selectablePrinterList().isEmpty())
            report.setNoPrinterCause(KRNoPrinterCause::text(mPrinters));
    });
    report.addSetWithoutPrinter(group, set, paths);
}

bool KRToolPrintManager::reportFailure(KRToolPrintReport& report, const KRToolSettingInfo& set, const QStringList& paths,
                                       KRToolPrintReport::Reason reason, const WNError& error)
{
    // The user cancelled while the job was under way (a server that stopped answering holds it
    // for as long as the job's wait): nothing more is sent, and its failure is no news to him.
    if (mIsCancelled)
        return true;
    if (reason == KRToolPrintReport::Reason::notSent) {
        switch (queueState(set, error)) {
        case QueueState::removed: report.addFilesForRemovedPrinter(set, paths); return true;
        case QueueState::serverSilent: report.addFilesForSilentServer(paths); return true;
        case QueueState::serverUnreachable:
            report.addFile(paths.first(), KRToolPrintReport::Reason::serverUnreachable, error.message);
            return false;
        case QueueState::listed: break;
        }
    }
    report.addFile(paths.first(), reason, error.message);
    return false;
}

KRToolPrintManager::QueueState KRToolPrintManager::queueState(const KRToolSettingInfo& set, const WNError& error)
{
    if (error.code == KRCupsPrintJob::noConnection)
        return QueueState::serverUnreachable;
    // Only a server that took the connection for the job can have said that the queue is gone, or
    // have stopped answering.
    const bool connected = error.code == KRCupsPrintJob::jobNotMade || error.code == KRCupsPrintJob::documentRefused;
    const KRPrintServer* server = KRPrintServer::shared();
    if (!connected || !server || !set.printerInfo() || !set.printerInfo()->queueName())
        return QueueState::listed;
    // A server that does not answer the list either has not said that the queue is gone.
    const std::optional<QList<KRPrintServer::Queue>> queues = server->queues();
    if (!queues)
        return QueueState::serverSilent;
    const QString queue = *set.printerInfo()->queueName();
    const bool listed = std::any_of(queues->cbegin(), queues->cend(),
                                    [&queue](const KRPrintServer::Queue& listed) { return listed.name == queue; });
    return listed ? QueueState::listed : QueueState::removed;
}

bool KRToolPrintManager::printPDFWithPath(const QString& path, KRToolPrintReport::Reason* reason, WNError* error)
{
    // Told by its type and access first: the document reader would block on a pipe, and take a
    // file it may not read for a damaged one.
    if (const std::optional<KRToolPrintReport::Reason> refusal = KRToolPrintReport::readRefusal(path)) {
        *reason = *refusal;
        return false;
    }
    if (!KRUtil::isSupportPDFFile(path)) {
        *reason = KRToolPrintReport::Reason::documentNotPrintable;
        return false;
    }
    const WNOutsideFile::Content document = WNOutsideFile::read(path, kMaximumDocumentBytes);
    if (!document.bytes) {
        *reason = KRToolPrintReport::Reason::unreadable;
        return false;
    }
    std::unique_ptr<KRCupsPrintJob> job;
    onMainThread([&] { job = mPrinters.preparePDFPrintJob(1, QFileInfo(path).fileName()); });
    // A document's pages are not the paper: larger ones are scaled down to fit and turned to it.
    job->setScaling(KRCupsPrintJob::Scaling::ShrinkToFit);
    if (job->print(*document.bytes))
        return true;
    *reason = KRToolPrintReport::Reason::notSent;
    *error = job->error();
    return false;
}

// ---- Steps

KRToolPrintManager::SortedItems KRToolPrintManager::validateItems(const QStringList& paths)
{
    SortedItems items;
    for (const QString& path : paths) {
        const QString extension = QFileInfo(path).suffix();
        if (extension.compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0)
            items.pdfItems << path;
        else if (!extension.isEmpty() && KRUtil::isSupportExtension(extension))
            items.imageItems << path;
        else
            items.unsupportedItems << path;
    }
    items.includeUnsupportFile = !items.unsupportedItems.isEmpty();
    return items;
}

int KRToolPrintManager::progressMaximum(const SortedItems& items)
{
    const auto group = [](const QStringList& paths) { return paths.isEmpty() ? 0 : int(paths.size()) + 1; };
    return group(items.imageItems) + group(items.pdfItems);
}

void KRToolPrintManager::reportPaperInstead(KRToolSettingInfo::Group group, const KRToolSettingInfo& set,
                                            const std::optional<KRToolPrinterManager::PaperInstead>& paperInstead,
                                            int printed, KRToolPrintReport& report)
{
    // A paper nothing was printed on is no news.
    if (!paperInstead || printed == 0)
        return;
    if (paperInstead->withMargins)
        report.addMarginsUsedInstead(group, set);
    else
        report.addPaperUsedInstead(group, set, paperInstead->paper);
}

bool KRToolPrintManager::setPrinterSettingWithInfo(const KRToolSettingInfo& set,
                                                   std::optional<KRToolPrinterManager::PaperInstead>* paperInstead)
{
    bool applied = false;
    onMainThread([&] {
        applied = set.printerInfo() && mPrinters.settingPrinterWithPrinterInfo(*set.printerInfo());
        // A paper the queue no longer offers (its description changed under the same name), or not
        // borderless, is not selected as the set has it: the printer takes another, or margins.
        if (paperInstead && applied)
            *paperInstead = mPrinters.paperInsteadOf(*set.printerInfo());
        mImageArea = applied ? KRToolImagePrintView::imageArea(mPrinters) : QRectF();
        mPageOrientation = set.printerInfo() ? set.printerInfo()->selectedOrientaion() : KROrientation::portrait;
    });
    return applied;
}

bool KRToolPrintManager::printImageWithPath(const QString& path, KRToolImageLayout::Fitting fitting, bool isAutoRotation,
                                            bool isColorAdjust, KRToolPrintReport::Reason* reason, WNError* error)
{
    const PreparedImage prepared = prepareImage(path, fitting, isAutoRotation, isColorAdjust);
    if (prepared.failure) {
        if (reason)
            *reason = *prepared.failure;
        return false;
    }
    if (sendImage(path, prepared, fitting, isAutoRotation, error))
        return true;
    if (reason)
        *reason = KRToolPrintReport::Reason::notSent;
    return false;
}

KRToolPrintManager::PreparedImage KRToolPrintManager::prepareImage(const QString& path, KRToolImageLayout::Fitting fitting,
                                                                   bool isAutoRotation, bool isColorAdjust)
{
    using Reason = KRToolPrintReport::Reason;
    // Told by its type and access first: the image readers would block on a pipe, and take a file
    // they may not read for a damaged one.
    if (const std::optional<Reason> refusal = KRToolPrintReport::readRefusal(path))
        return PreparedImage{{}, {}, refusal};
    const QSize fileSize = KRCustom::sizeOfFirstContentsOfFile(path);
    if (!fileSize.isValid() || mImageArea.isEmpty() || !KRToolImageFileCheck::isWhole(path))
        return PreparedImage{{}, {}, Reason::pictureUnreadable};
    // Decoded (and corrected) no larger than it prints: one pixel per print unit.
    const KRToolImageLayout::Placement placement
        = KRToolImageLayout::layout(mImageArea.size(), fileSize, fitting, isAutoRotation);
    const double factor = std::min(1.0, placement.frame.width() * KRUnits::printUnitsPerPoint / fileSize.width());
    QImage image;
    if (isColorAdjust) {
        const std::optional<QImage> corrected = imageColorAdjustment(path, factor);
        if (!corrected)
            return PreparedImage{{}, {}, Reason::correctionFailed};
        image = *corrected;
    }
    if (image.isNull())
        image = KRCustom::initWithFirstContentsOfFile(path, factor);
    if (image.isNull())
        return PreparedImage{{}, {}, Reason::pictureUnreadable};
    return PreparedImage{image, fileSize, std::nullopt};
}

bool KRToolPrintManager::sendImage(const QString& path, const PreparedImage& prepared, KRToolImageLayout::Fitting fitting,
                                   bool isAutoRotation, WNError* error)
{
    KRToolImagePrintView page(mPrinters, prepared.image, prepared.fileSize, mPageOrientation);
    page.setFitting(fitting);
    page.setIsAutoRotation(isAutoRotation);
    KRPrintRun run(page, mPrinters, this);
    WNError failure;
    if (run.printJob({0}, 1, QFileInfo(path).fileName(), false, &failure))
        return true;
    WNLog::sharedObject().writeLog(QStringLiteral("E:The photo %1 was not printed: %2").arg(path, failure.message));
    if (error)
        *error = failure;
    return false;
}

std::optional<QImage> KRToolPrintManager::imageColorAdjustment(const QString& path, double factor)
{
    // The engine's first set-up empties the image cache, where the correction works.
    const auto engine = KRImageEffectManager::sharedManager();
    return engine ? KRToolPhotoCorrection::correctedImage(*engine, path, factor) : std::nullopt;
}

void KRToolPrintManager::sendAnalyticsWithTrigger(const QString& trigger, const std::optional<QString>& eventType, int pageCount)
{
    onMainThread([&] {
        const auto& printer = mPrinters.selectedPrinterInfo();
        if (!printer)
            return;
        KRAnalyticsPrintAttribute attribute;
        attribute.templateID = QStringLiteral("Print from tool");
        attribute.printType = trigger == kToolClipTrigger ? KRPrintType::toolPrintClip : KRPrintType::toolPrintDrop;
        attribute.printPageCount = quint64(pageCount);
        attribute.printCount = quint64(pageCount);
        if (printer->selectedPaperSize())
            attribute.paperSizeSN = mPrinters.paperSizeSNWithPaperSizeID(printer->selectedPaperSize()->value());
        attribute.printPage = KRPrintPage::allPages;
        attribute.printSettingChenged = 0;
        attribute.openSaveFormatVersion = QStringLiteral("NewEdit");
        KRPrintAnalytics::shared().sendPrint(KRPrinterInfoAnalytics::analyticsRecord(*printer), attribute,
                                             eventType ? std::optional(QStringList{*eventType}) : std::nullopt);
    });
}

// ---- Progress

void KRToolPrintManager::cancelPrinting(bool quietly)
{
    if (!mIsJobSetRunning)
        return;
    mIsCancelledQuietly = mIsCancelledQuietly || quietly;
    mIsCancelled = true;
    mProgressWindow->cancel();
}

void KRToolPrintManager::showProgressWindow(int maximum)
{
    mIsPrinting = true;
    mIsJobSetRunning = true;
    mIsCancelled = false;
    mIsCancelledQuietly = false;
    mProgressWindow = std::make_shared<KRPrintIndicatorWindowController>();
    connect(mProgressWindow.get(), &KRPrintIndicatorWindowController::cancelRequested, this, [this] { mIsCancelled = true; });
    mProgressWindow->showIndicatorWindow();
    mProgressWindow->startProgressWithMaxValue(maximum);
}

void KRToolPrintManager::endJobSet(const KRToolPrintReport& report, const Completion& didFinish)
{
    if (!mIsCancelledQuietly)
        report.alertIfNeeded();
    // The set's pictures are gone: the memory kept for them goes back.
    KRToolMemory::releaseKeptMemory();
    const bool showCompletion = report.isEmpty() && !mIsCancelled;
    KRUtil::executeMainThread([this, showCompletion, didFinish] {
        const std::shared_ptr<KRPrintIndicatorWindowController> window = mProgressWindow;
        mIsJobSetRunning = false;
        if (showCompletion)
            window->completeProgress();
        // The timer is the manager's child: a manager that goes first takes the window with it, while
        // the application still exists (a single-shot timer would keep it until the event loop's end).
        auto* closing = new QTimer(this);
        closing->setSingleShot(true);
        connect(closing, &QTimer::timeout, this, [this, window, closing] {
            closing->deleteLater();
            window->closeIndicatorWindow();
            // A caller may have started the next job set meanwhile.
            if (mProgressWindow != window)
                return;
            mProgressWindow.reset();
            mIsPrinting = false;
            emit printingEnded();
        });
        closing->start(kCloseDelayMs);
        if (didFinish)
            didFinish();
    });
}

void KRToolPrintManager::advance(int steps)
{
    mProgressWindow->incrementIndicatorWithValue(steps);
}

void KRToolPrintManager::onMainThread(const std::function<void()>& work)
{
    KRUtil::executeMainThreadSync(work);
}
