#pragma once

#include "analytics/KRAnalyticsEditInfo.h"
#include "analytics/KRAnalyticsPrintAttribute.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class KRPrintLaunchHost;
class KRPrinterManager;

// Printing the pages of the edit screen: the disc-label and ID-card confirmations, the progress
// sheet, the pages cut into print jobs, each job drawn into one PDF document of upright pages at
// print resolution and handed to the printer manager, one job after the other; ID cards printed on
// both sides go front, turn-over guide, back. Printed postcard addresses are then marked and the
// print is reported to analytics.
//
// The loop over the jobs runs on a pool thread; each job, and everything that touches pages, the
// address store or the session, runs in one blocking hop on the main thread. The worker holds
// the launch weakly: a launch destroyed meanwhile prints no further job.
class KRPrintLaunch : public QObject
{
    Q_OBJECT
public:
    // A job: the page indexes printed together, in order.
    using Job = QList<int>;
    using Progress = std::function<void(int percent)>;
    // Runs once at the end of a run, on the pool thread; succeeded is NO when a job failed.
    using Finish = std::function<void(bool succeeded)>;

    KRPrintLaunch(KRPrintLaunchHost& host, KRPrinterManager& printerManager, QObject* parent = nullptr);
    ~KRPrintLaunch() override;

    // The print button: confirmations, then the run under the application-modal progress sheet;
    // a failed run closes the sheet and shows one alert. copies: 1 to 99.
    void doPrint(uint32_t copies);
    // The confirmations of the edit mode; NO stops the print.
    bool displayMessageBeforePrinting();
    // Non-zero to cancel.
    int confDiscLabelPrint();
    int confIDCardPrint();
    // The turn-over guide between the card's sides; non-zero to stop.
    int confIDCardDuplex(bool portrait);

    // Starts the run on a pool thread and returns.
    void printWithCopies(uint32_t copies, Progress progressed, Finish didFinish);
    QList<Job> createPrintQueue();
    // On the pool thread: the front, the turn-over guide, the back, each side one copy and each
    // step in a blocking hop to the main thread. NO for fewer than two jobs or a side that failed.
    static bool printCardDuplexData(const QPointer<KRPrintLaunch>& launch, const QList<Job>& queue,
                                    const std::function<void()>& advanceProgress);
    // On the pool thread: one job in a blocking hop to the main thread, then, when it printed,
    // its addresses marked in the same hop.
    static bool printJobOnMainThread(const QPointer<KRPrintLaunch>& launch, const Job& job, uint32_t copies);
    // Main thread: the job's document to the printer manager under the session's job name.
    bool printWithQueueData(const Job& job, uint32_t copies);
    // The job's PDF: one upright page per entry, a landscape page turned a quarter turn clockwise;
    // none when the job is empty or a page cannot be drawn. *orientation is 0.
    std::optional<QByteArray> pdfDocumentWithQueueData(const Job& job, int64_t* orientation);
    static int64_t convertOrientation(int64_t layoutOrientation) { return layoutOrientation != 0 ? 1 : 0; }
    void successedWithQueueData(const Job& job);
    // The "print" and "edit_info" events, the tracker restarted, today's sheets counted.
    void sendAnalyticsDataWithCopies(uint32_t copies);
    KRAnalyticsPrintAttribute createPrintAttribute(uint32_t copies);
    KRAnalyticsEditInfo createAnalyticsEditInfo();

    // Where the job documents go in place of the printer manager's print (for tests that look at
    // the documents without a printer); empty restores the printer manager.
    using DocumentPrinter = std::function<bool(const QByteArray& pdfDocument, uint32_t copies, const QString& jobName)>;
    void setDocumentPrinter(DocumentPrinter printer) { mDocumentPrinter = std::move(printer); }

    bool isPrintCanceled() const { return mRun->canceled.load(); }
    void setIsPrintCanceled(bool canceled) { mRun->canceled.store(canceled); }

private:
    struct RunState
    {
        std::atomic_bool canceled{false};
    };
    // Runs work on the main thread and waits; NO when the launch is gone by then.
    static bool onMainThread(const QPointer<KRPrintLaunch>& launch, const std::function<void(KRPrintLaunch&)>& work);

    KRPrintLaunchHost& mHost;
    KRPrinterManager& mPrinterManager;
    std::shared_ptr<RunState> mRun = std::make_shared<RunState>();
    DocumentPrinter mDocumentPrinter;
};
