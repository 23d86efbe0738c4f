#include "KRToolPrintManager.h"

#include "KRAlertController.h"
#include "KRCupsPrintJob.h"
#include "KRCustom.h"
#include "KRImageEffectManager.h"
#include "KRPrintAnalytics.h"
#include "KRPrintIndicatorWindowController.h"
#include "KRPrintRun.h"
#include "KRPrinterInfoAnalytics.h"
#include "KRToolImagePrintView.h"
#include "KRToolMemory.h"
#include "KRToolPhotoCorrection.h"
#include "KRToolPrinterManager.h"
#include "KRToolSettingManager.h"
#include "KRToolUtility.h"
#include "KRUnits.h"
#include "KRUtil.h"
#include "WNLog.h"

#include <QFile>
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
    if (items.includeUnsupportFile)
        KRAlertController::alertIncludeUnsupportFile();
    showProgressWindow(progressMaximum(items));
    QThreadPool::globalInstance()->start([this, items, didFinish] {
        if (!items.imageItems.isEmpty()) {
            const GroupResult photos = printPhotosWithPaths(items.imageItems);
            if (photos != GroupResult::Printed) {
                // The documents of the same set are not printed.
                KRAlertController::alertDropFileNotPrint();
                endProgressWindow(false, didFinish);
                return;
            }
            sendAnalyticsWithTrigger(kToolPrintTrigger, QStringLiteral("Photo"), int(items.imageItems.size()));
        }
        bool documentsPrinted = true;
        if (!items.pdfItems.isEmpty()) {
            const GroupResult documents = printPDFWithPaths(items.pdfItems);
            documentsPrinted = documents == GroupResult::Printed;
            if (documentsPrinted)
                sendAnalyticsWithTrigger(kToolPrintTrigger, QStringLiteral("Document"), int(items.pdfItems.size()));
        }
        endProgressWindow(documentsPrinted, didFinish);
    });
}

void KRToolPrintManager::printClipImageWithPath(const QString& path, int clipType, const Completion& didFinish)
{
    showProgressWindow(2);
    QThreadPool::globalInstance()->start([this, path, clipType, didFinish] {
        bool printed = false;
        if (setPrinterSettingWithInfo(mSettings.clipSettingInfo())) {
            advance(1);
            printed = printImageWithPath(path, KRToolImageLayout::Fitting::Fit, true, false);
            if (printed)
                sendAnalyticsWithTrigger(kToolClipTrigger, KRToolUtility::clipLabelWithType(clipType), 1);
            else
                KRAlertController::alertDropFileNotPrint();
        }
        endProgressWindow(printed, didFinish);
    });
}

KRToolPrintManager::GroupResult KRToolPrintManager::printPhotosWithPaths(const QStringList& paths)
{
    if (!setPrinterSettingWithInfo(mSettings.photoSettingInfo())) {
        advance(int(paths.size()) + 1);
        return GroupResult::SetNotApplied;
    }
    advance(1);
    const auto prepare = [this](const QString& path) {
        const bool correct = KRUtil::isVivoraSupportExtension(QFileInfo(path).suffix());
        return prepareImage(path, KRToolImageLayout::Fitting::Fill, true, correct);
    };
    // The photos after the one being sent are read and corrected ahead, each on a thread of its own
    // (their corrections take turns at the engine); the jobs still go out in order. A failed photo
    // or job ends the group: the photos read ahead are waited for and dropped.
    std::deque<std::future<std::optional<PreparedImage>>> ahead;
    qsizetype started = 0;
    const auto startNext = [&] {
        if (started < paths.size())
            ahead.push_back(std::async(std::launch::async, prepare, paths.at(started++)));
    };
    for (qsizetype photo = 0; photo < kPhotosReadAhead; ++photo)
        startNext();
    for (const QString& path : paths) {
        const std::optional<PreparedImage> current = ahead.front().get();
        ahead.pop_front();
        if (!current)
            return GroupResult::Failed;
        startNext();
        if (!sendImage(path, *current, KRToolImageLayout::Fitting::Fill, true))
            return GroupResult::Failed;
        advance(1);
    }
    return GroupResult::Printed;
}

KRToolPrintManager::GroupResult KRToolPrintManager::printPDFWithPaths(const QStringList& paths)
{
    if (!setPrinterSettingWithInfo(mSettings.documentSettingInfo())) {
        advance(int(paths.size()) + 1);
        KRAlertController::alertDropFileNotPrintWithEncryption();
        return GroupResult::SetNotApplied;
    }
    advance(1);
    for (const QString& path : paths) {
        if (!KRUtil::isSupportPDFFile(path)) {
            KRAlertController::alertDropFileNotPrintWithEncryption();
            return GroupResult::Failed;
        }
        if (!printPDFWithPath(path)) {
            KRAlertController::alertDropFileNotPrint();
            return GroupResult::Failed;
        }
        advance(1);
    }
    return GroupResult::Printed;
}

bool KRToolPrintManager::printPDFWithPath(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray document = file.readAll();
    std::unique_ptr<KRCupsPrintJob> job;
    onMainThread([&] { job = mPrinters.preparePDFPrintJob(1, QFileInfo(path).fileName()); });
    // A document's pages are not the paper: larger ones are scaled down to fit and turned to it.
    job->setScaling(KRCupsPrintJob::Scaling::ShrinkToFit);
    // The job logs why it failed.
    return job->print(document);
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
            items.includeUnsupportFile = true;
    }
    return items;
}

int KRToolPrintManager::progressMaximum(const SortedItems& items)
{
    const auto group = [](const QStringList& paths) { return paths.isEmpty() ? 0 : int(paths.size()) + 1; };
    return group(items.imageItems) + group(items.pdfItems);
}

bool KRToolPrintManager::setPrinterSettingWithInfo(const KRToolSettingInfo& set)
{
    bool applied = false;
    onMainThread([&] {
        applied = set.printerInfo() && mPrinters.settingPrinterWithPrinterInfo(*set.printerInfo());
        mPageFrame = applied ? KRToolImagePrintView::printFrame(mPrinters) : QRectF();
        mPageOrientation = set.printerInfo() ? set.printerInfo()->selectedOrientaion() : 0;
    });
    if (!applied)
        KRAlertController::alertNoSelectPrinter();
    return applied;
}

bool KRToolPrintManager::printImageWithPath(const QString& path, KRToolImageLayout::Fitting fitting, bool isAutoRotation,
                                            bool isColorAdjust)
{
    const std::optional<PreparedImage> prepared = prepareImage(path, fitting, isAutoRotation, isColorAdjust);
    return prepared && sendImage(path, *prepared, fitting, isAutoRotation);
}

std::optional<KRToolPrintManager::PreparedImage> KRToolPrintManager::prepareImage(const QString& path,
                                                                                  KRToolImageLayout::Fitting fitting,
                                                                                  bool isAutoRotation, bool isColorAdjust)
{
    const QSize fileSize = KRCustom::sizeOfFirstContentsOfFile(path);
    if (!fileSize.isValid() || mPageFrame.isEmpty())
        return std::nullopt;
    // Decoded (and corrected) no larger than it prints: one pixel per print unit.
    const KRToolImageLayout::Placement placement
        = KRToolImageLayout::layout(mPageFrame.size(), fileSize, fitting, isAutoRotation);
    const double factor = std::min(1.0, placement.frame.width() * KRUnits::printUnitsPerPoint / fileSize.width());
    QImage image;
    if (isColorAdjust) {
        const std::optional<QImage> corrected = imageColorAdjustment(path, factor);
        if (!corrected)
            return std::nullopt;
        image = *corrected;
    }
    if (image.isNull())
        image = KRCustom::initWithFirstContentsOfFile(path, factor);
    if (image.isNull())
        return std::nullopt;
    return PreparedImage{image, fileSize};
}

bool KRToolPrintManager::sendImage(const QString& path, const PreparedImage& prepared, KRToolImageLayout::Fitting fitting,
                                   bool isAutoRotation)
{
    KRToolImagePrintView page(mPrinters, prepared.image, prepared.fileSize, mPageOrientation);
    page.setFitting(fitting);
    page.setIsAutoRotation(isAutoRotation);
    KRPrintRun run(page, mPrinters, this);
    WNError error;
    if (run.printJob({0}, 1, QFileInfo(path).fileName(), false, &error))
        return true;
    WNLog::sharedObject().writeLog(QStringLiteral("E:The photo %1 was not printed: %2").arg(path, error.message));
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
        attribute.printType = trigger == kToolClipTrigger ? 5 : 4;
        attribute.printPageCount = quint64(pageCount);
        attribute.printCount = quint64(pageCount);
        if (printer->selectedPaperSize())
            attribute.paperSizeSN = mPrinters.paperSizeSNWithPaperSizeID(printer->selectedPaperSize()->value());
        attribute.printPage = 0;
        attribute.printSettingChenged = 0;
        attribute.openSaveFormatVersion = QStringLiteral("NewEdit");
        KRPrintAnalytics::shared().sendPrint(KRPrinterInfoAnalytics::analyticsRecord(*printer), attribute,
                                             eventType ? std::optional(QStringList{*eventType}) : std::nullopt);
    });
}

// ---- Progress

void KRToolPrintManager::showProgressWindow(int maximum)
{
    mIsPrinting = true;
    mProgressWindow = std::make_shared<KRPrintIndicatorWindowController>();
    mProgressWindow->showIndicatorWindow();
    mProgressWindow->startProgressWithMaxValue(maximum);
}

void KRToolPrintManager::endProgressWindow(bool showCompletion, const Completion& didFinish)
{
    // The set's pictures are gone: the memory kept for them goes back.
    KRToolMemory::releaseKeptMemory();
    KRUtil::executeMainThread([this, showCompletion, didFinish] {
        const std::shared_ptr<KRPrintIndicatorWindowController> window = mProgressWindow;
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
