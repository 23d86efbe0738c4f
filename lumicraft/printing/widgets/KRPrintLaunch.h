#pragma once

#include "analytics/KRAnalyticsEditInfo.h"
#include "analytics/KRAnalyticsPrintAttribute.h"
#include "KRPrintRun.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class KRPrintLaunchHost;
class KRPrintPageSource;
class KRPrinterManager;

// Printing the pages of the edit screen: the disc-label and ID-card confirmations, the progress
// sheet and the alert, and the run of print jobs (KRPrintRun: the queue, each job's PDF and its
// sending) on a pool thread, one job after the other; ID cards printed on both sides go front,
// turn-over guide, back. Printed postcard addresses are then marked and the print is reported to
// analytics.
//
// The pool thread draws the pages and talks to CUPS; the main thread only builds each page's print
// view, prepares each job, shows the turn-over guide and marks the printed addresses, each in a
// short hop, and hears progress and the outcome. The worker holds the launch weakly: a launch
// destroyed meanwhile prints no further job.
class KRPrintLaunch : public QObject
{
    Q_OBJECT
public:
    using Job = KRPrintRun::Job;
    using Progress = std::function<void(int percent)>;
    // Runs once at the end of a run, on the pool thread; succeeded is NO when a job failed.
    using Finish = std::function<void(bool succeeded)>;

    KRPrintLaunch(KRPrintLaunchHost& host, KRPrintPageSource& pages, KRPrinterManager& printerManager,
                  QObject* parent = nullptr);
    ~KRPrintLaunch() override;

    // The print button: confirmations, then the run under the application-modal progress sheet;
    // a failed run closes the sheet and shows one alert that names why, where the printer said.
    // copies: 1 to 99.
    void doPrint(uint32_t copies);
    // The confirmations of the edit mode; NO stops the print.
    bool displayMessageBeforePrinting();
    // True when the user cancelled.
    bool confDiscLabelPrint();
    bool confIDCardPrint();
    // Printed with margins, an ID photo design whose frames reach past the printable area would
    // print its photos cut: the user is told so and shown the way out, borderless printing.
    bool confIDPhotoPrint();
    // 1 when the ID-card tray fits the selected paper, else the factor by which the tray printed
    // whole on it is shrunk.
    double trayScale() const;
    // Whether ID cards print on the printer's card paper, one to a page at their own size: in
    // ID-card mode when the tray does not fit the selected paper and the printer offers card paper.
    bool printsOnCardPaper() const;
    // The turn-over guide between the card's sides; true when the user stopped.
    bool confIDCardDuplex(bool portrait);

    // Starts the run on a pool thread and returns.
    void printWithCopies(uint32_t copies, Progress progressed, Finish didFinish);
    QList<Job> createPrintQueue();
    void successedWithQueueData(const Job& job);
    // The "print" and "edit_info" events, the tracker restarted, today's sheets counted.
    void sendAnalyticsDataWithCopies(uint32_t copies);
    KRAnalyticsPrintAttribute createPrintAttribute(uint32_t copies);
    KRAnalyticsEditInfo createAnalyticsEditInfo();

    // Where the job documents go in place of the printer manager's print (for tests that look at
    // the documents without a printer); empty restores the printer manager. Runs on the pool thread.
    void setDocumentPrinter(KRPrintRun::DocumentPrinter printer) { mPrintRun->setDocumentPrinter(std::move(printer)); }

    bool isPrintCanceled() const { return mRun->canceled.load(); }
    void setIsPrintCanceled(bool canceled) { mRun->canceled.store(canceled); }

private:
    struct RunState
    {
        std::atomic_bool canceled{false};
        // Why the print job of the run failed, as the printer said; written and read on the pool
        // thread; empty when it did not say.
        QString failure;
    };
    // On the pool thread: the front, the turn-over guide, the back, each side one copy. NO for
    // fewer than two jobs or a side that failed.
    static bool printCardDuplexData(const QPointer<KRPrintLaunch>& launch, const std::shared_ptr<KRPrintRun>& printRun,
                                    const std::shared_ptr<RunState>& run, const QList<Job>& queue,
                                    const std::function<void()>& advanceProgress);
    // On the pool thread: one job, then, when it printed, its addresses marked on the main thread.
    static bool printJob(const QPointer<KRPrintLaunch>& launch, const std::shared_ptr<KRPrintRun>& printRun,
                         const std::shared_ptr<RunState>& run, const Job& job, uint32_t copies);
    // Runs work on the main thread and waits; NO when the launch is gone by then.
    static bool onMainThread(const QPointer<KRPrintLaunch>& launch, const std::function<void(KRPrintLaunch&)>& work);

    KRPrintLaunchHost& mHost;
    KRPrintPageSource& mPages;
    KRPrinterManager& mPrinterManager;
    std::shared_ptr<RunState> mRun = std::make_shared<RunState>();
    std::shared_ptr<KRPrintRun> mPrintRun;
};
