#pragma once

#include "KRPrintServer.h"
#include "WNError.h"

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <utility>

struct QorPrintSession;
struct QorPageFormat;
struct QorPrintSettings;

// One print job for CUPS, made from the print session, page format and print settings that the
// printer SDK prepared. The job goes to the CUPS queue the session names (never to a printer looked
// up by its display name), with the settings' option choices, the page size of the page format, the
// copies and the job name, each added as one option; the document is a PDF given as bytes. Every
// print uses a connection of its own to the CUPS server, so prints from several threads never share
// one. No dialog is shown.
//
// Usage:
//   KRCupsPrintJob job(session, pageFormat, printSettings);   // lent, read at once
//   job.setCopies(copies);
//   job.setJobName(name);
//   if (!job.print(pdf)) show(job.error().message);
class KRCupsPrintJob
{
public:
    // How CUPS fits the document's pages to the paper.
    enum class Scaling {
        ShrinkToFit,  // pages larger than the paper are scaled down, never up ("print-scaling=auto-fit")
        None          // pages print at their own size ("print-scaling=none")
    };

    // Why a print failed (WNError::code). The server's failures keep KRPrintServer's values.
    enum ErrorCode : int {
        noQueue = 1,     // the print session names no CUPS queue
        noDocument = 2,  // the PDF is empty
        // The CUPS server could not be reached (or the print server module did not load).
        noConnection = int(KRPrintServer::Failure::noConnection),
        jobNotMade = int(KRPrintServer::Failure::jobNotMade),            // CUPS made no job
        documentRefused = int(KRPrintServer::Failure::documentRefused),  // CUPS did not take the document; the job was cancelled
    };

    // Reads the queue name, page size and option choices at once; any of the three may be null
    // (no queue: print() fails; no page format or settings: nothing is taken from it).
    KRCupsPrintJob(const QorPrintSession* session, const QorPageFormat* pageFormat, const QorPrintSettings* printSettings);

    // ---- Properties
    // The CUPS queue named by the session; empty when the session names none.
    QString queueName() const { return mQueueName; }
    // The upright paper of the page format, points; empty without one.
    QSizeF paperSize() const { return mPaperSize; }
    // Copies, 1 or more (0 counts as 1). Default: the copies of the print settings, else 1.
    uint32_t copies() const { return mCopies; }
    void setCopies(uint32_t copies);
    QString jobName() const { return mJobName; }
    void setJobName(const QString& jobName) { mJobName = jobName; }
    Scaling scaling() const { return mScaling; }
    void setScaling(Scaling scaling) { mScaling = scaling; }
    // How long the print waits for the server at any one time (to connect, to answer, to take more
    // of the document) before it fails; default 30 s.
    int timeoutMs() const { return mTimeoutMs; }
    void setTimeoutMs(int timeoutMs) { mTimeoutMs = timeoutMs; }

    // The options the job is created with, in the order they are added: the settings' choices,
    // "sides" from the settings' two-sided mode when no choice names it, "PageSize" of the page
    // format, "print-scaling" and "copies". A later option of the same name replaces an earlier one.
    QList<std::pair<QByteArray, QByteArray>> options() const;

    // ---- Operations
    // Creates the job, sends pdf as its one document and finishes it. True when CUPS gave a job
    // id and the document was accepted; otherwise false, the job (if made) cancelled, and error()
    // tells why (a server that went away or stopped answering, else the status CUPS answered the
    // failing request with, in CUPS's own words where it gave some), also written to the log.
    bool print(const QByteArray& pdf);
    // The id of the job of the last print(); 0 when none was made.
    int jobId() const { return mJobId; }
    // Why the last print() failed; no error after a success.
    const WNError& error() const { return mError; }

private:
    bool fail(int code, const QString& message);

    QString mQueueName;
    QByteArray mPageName;
    QSizeF mPaperSize;
    QList<std::pair<QByteArray, QByteArray>> mChoices;
    uint32_t mDuplex = 0;
    uint32_t mCopies = 1;
    QString mJobName;
    Scaling mScaling = Scaling::ShrinkToFit;
    int mTimeoutMs = 30000;
    int mJobId = 0;
    WNError mError;
};
