#pragma once

#include "KROrientation.h"
#include "WNError.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class KRPrintPageSource;
class KRPrinterManager;
class ViewNode;

// The print run below the screens: the print queue cut from the pages, each job's pages drawn into
// one PDF document of upright pages at print resolution, and the document sent to the queue of the
// printer manager's selected printer.
//
// Threads: createPrintQueue() runs on the main thread, printJob() on a worker. For each page the
// worker asks the main thread for the page's print view (one short hop), then draws that tree of
// its own into the document off the main thread; the job is prepared on the main thread from the
// printer manager's settings (one short hop) and sent to CUPS from the worker. The main thread
// never waits for a drawing or for the print server.
class KRPrintRun
{
public:
    // A job: the page indexes printed together, in order.
    using Job = QList<int>;
    // Where the job documents go in place of the printer manager's queue (for tests that look at
    // the documents without a printer); runs on the worker.
    using DocumentPrinter = std::function<bool(const QByteArray& pdfDocument, uint32_t copies, const QString& jobName)>;

    // guard: the run's owner on the main thread; once it is gone, no further hop runs and the job
    // being printed fails.
    KRPrintRun(KRPrintPageSource& pages, KRPrinterManager& printerManager, QObject* guard);

    // Main thread. The current page alone when the printer manager prints the current page, except
    // in card-duplex mode; otherwise every page, two to a job when automatic two-sided printing is
    // selected (never in card-duplex mode), those jobs then in reverse order outside ID-card mode.
    QList<Job> createPrintQueue(int currentPage, bool cardDuplex, bool idCardMode) const;

    // Worker. The job's document to the selected printer with copies under jobName (uprightOnly:
    // every page upright, as ID cards print). NO when a page cannot be drawn, the owner is gone or
    // the printer did not take the job; *error then says why.
    bool printJob(const Job& job, uint32_t copies, const QString& jobName, bool uprightOnly, WNError* error);
    static KROrientation convertOrientation(KROrientation layoutOrientation)
    {
        return layoutOrientation != KROrientation::portrait ? KROrientation::landscape : KROrientation::portrait;
    }

    void setDocumentPrinter(DocumentPrinter printer) { mDocumentPrinter = std::move(printer); }
    // Whether ID cards print on the printer's card paper: each page's cards one to a sheet
    // (KRPrintPageSource::cardSheets), sent as a card-paper job (KRPrinterManager::prepareCardPrintJob).
    // Main thread, before a run.
    void setCardPaper(bool cardPaper) { mCardPaper = cardPaper; }
    bool isCardPaper() const { return mCardPaper; }

private:
    using Sheets = QList<std::shared_ptr<ViewNode>>;

    // Runs work on the main thread and waits; NO when the owner is gone by then.
    bool onMainThread(const std::function<void()>& work) const;
    // Worker. The job's sheets, one upright page per entry (a landscape page turned a quarter turn
    // clockwise), drawn on the main thread; none when the job is empty, a page cannot be drawn or
    // the owner is gone.
    std::optional<Sheets> drawnSheets(const Job& job, bool uprightOnly);
    // Worker. The sheets as a PDF, each on a page of the paper's exact size (points, upright) where
    // it is that paper in whole print units; empty paper: each page its sheet's size.
    static std::optional<QByteArray> documentOf(const Sheets& sheets, const QSizeF& paperPoints);

    KRPrintPageSource& mPages;
    KRPrinterManager& mPrinterManager;
    QPointer<QObject> mGuard;
    DocumentPrinter mDocumentPrinter;
    bool mCardPaper = false;
};
