#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// A private CUPS server on 127.0.0.1 with two simulated driverless printers of the maker, started
// by tests/services/cups-fixture once per test program and stopped when the program exits (or,
// should it crash, by the script's watcher).
//
// Queues (made with "lpadmin -m everywhere"):
//   plainQueue()  "Varnel_KM30": A4/Letter/Legal and envelopes, no borderless sizes, one-sided.
//   photoQueue()  "Varnel_KM50": colour, two-sided, bordered and ".Borderless" photo sizes
//                 (A4, Letter, 4x6, 5x7, 3.5x5, Postcard, A5 bordered only), a "Disc" input slot
//                 with the disc size "120x120mm" and the card size "54x86mm", media types
//                 Stationery, PhotographicGlossy/Matte/HighGloss, the two-sided photo paper
//                 PhotographicTwoSided (so it prints photo books), Envelope, Cardstock, the plastic
//                 card media PlasticGlossy/Matte (so it prints ID cards in the card tray), Labels, Disc.
// Each printer keeps every document it receives in its spool folder. A job takes several seconds
// to pass through the printer, so use waitForCompletedJobs() before looking at what arrived.
class CupsFixture
{
public:
    // Starts the fixture on first use and sets CUPS_SERVER for this process; later calls answer
    // the same fixture. Call it before the first libcups call of the test program.
    static CupsFixture& shared();

    bool isRunning() const { return mRunning; }
    // Why the fixture is not running (the script's own output).
    QString errorString() const { return mError; }

    // "127.0.0.1:<port>", the value of CUPS_SERVER.
    QString serverAddress() const { return mServer; }
    QStringList queueNames() const { return mQueues; }
    QString plainQueue() const { return value(QStringLiteral("PLAIN_QUEUE")); }
    QString photoQueue() const { return value(QStringLiteral("PHOTO_QUEUE")); }
    // The printer behind a queue, for Get-Jobs checks ("ipp://localhost:<port>/ipp/print").
    QString printerUri(const QString& queue) const;
    // The PPD that CUPS generated for a queue.
    QString ppdPath(const QString& queue) const;
    // Where the printer behind a queue keeps the documents it received.
    QString spoolFolder(const QString& queue) const;
    // The documents received so far, oldest first (full paths).
    QStringList receivedFiles(const QString& queue) const;

    // The jobs the printer behind a queue has finished, oldest first: each job's attributes as
    // the printer reports them, in text form (e.g. "sides" -> "two-sided-long-edge",
    // "media-col" -> "{media-size={x-dimension=21000 ...} ...}").
    using JobAttributes = QMap<QString, QString>;
    QList<JobAttributes> completedJobs(const QString& queue) const;
    // Waits until at least `count` jobs are finished, however long the printer takes under load
    // (ctest's time limit ends a test that hangs), or until timeoutMs if given; answers them.
    QList<JobAttributes> waitForCompletedJobs(const QString& queue, int count, int timeoutMs = -1) const;
    // A document the printer received and its job, once the printer lists that job as completed.
    struct Print
    {
        QString document;
        JobAttributes job;
    };
    // The prints of the `count` documents the printer behind a queue receives after the first
    // `before`, once all have arrived and their jobs are completed, oldest first. The printer may
    // list completed jobs late, so a count of them says nothing of which jobs ended: each document
    // is matched to its job by the job id in its name.
    QList<Print> waitForPrints(const QString& queue, qsizetype before, int count) const;

    // The CUPS server's process id (0 when the fixture does not run), for a test that stops the
    // server (SIGSTOP) and lets it run on (SIGCONT).
    qint64 serverPid() const;

    // Stops what the fixture script started in folder and removes the folder, without waiting: the
    // server takes a second or more to end after its signal, so the script, in a session of its
    // own, finishes on its own.
    static void stopInBackground(const QString& folder);

private:
    CupsFixture();
    void start();
    bool startOnce();
    void stop();
    static void stopShared();
    QString value(const QString& key) const;

    QString mFolder;
    QString mServer;
    QStringList mQueues;
    QMap<QString, QString> mValues;
    QString mError;
    bool mRunning = false;
};
