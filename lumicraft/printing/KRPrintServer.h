#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The CUPS server: its queues, the default queue and the jobs sent to it. The print server module
// (libLumicraftPrintServer.so, over libcups) does the talking; shared() loads it the first time, so
// the programs start without the CUPS library and what it links. Any thread; the library's server
// and user are those of the calling thread.
class KRPrintServer
{
public:
    // A queue (not a saved instance of one) and its description ("printer-info", empty when none).
    struct Queue
    {
        QString name;
        QString info;
    };

    // Why a job failed; the values are KRCupsPrintJob's error codes.
    enum class Failure : int { none = 0, noConnection = 3, jobNotMade = 4, documentRefused = 5 };

    // What sending a job gave: its id when CUPS made it (0 otherwise), and on failure why.
    struct JobOutcome
    {
        int jobId = 0;
        Failure failure = Failure::none;
        QString why;
    };

    virtual ~KRPrintServer() = default;

    // The server; null when the print server module does not load.
    static const KRPrintServer* shared();

    // The user's or the server's default queue (LPDEST, PRINTER, lpoptions, then the server); empty
    // when there is none.
    virtual QString defaultQueueName() const = 0;
    // The server's queues; none when it did not answer the question (it cannot be reached, went
    // away or stopped answering), so that an empty list is a server that has no queues.
    virtual std::optional<QList<Queue>> queues() const = 0;

    // What asking the server found.
    enum class Availability : int { answers, notRunning, silent, cancelled };
    // Asks the server for its default queue on a connection of its own, once: answers when it
    // answered anything at all (a refusal too), notRunning when nothing takes connections at its
    // address, silent when it did not answer within timeoutMs in all (or cannot be reached), and
    // cancelled as soon as *cancel (read while waiting, set from another thread) is not 0.
    virtual Availability availability(int timeoutMs, const int* cancel) const = 0;

    // Creates a job on queue with the job name and options (each added as one option, a later one
    // replacing an earlier one of the same name), sends pdf as its one document and finishes it, on a
    // connection of its own whose every wait fails after timeoutMs. On failure the job, if made, is
    // cancelled: at once while the connection still works, or in the background once a server that
    // stopped answering answers again (also a job it makes only then); why says why: a server that
    // is not running, cannot be found, went away or stopped answering, else the status CUPS answered
    // the failing request with, in its own words where it gave some.
    virtual JobOutcome printDocument(const QByteArray& queue, const QByteArray& jobName,
                                     const QList<std::pair<QByteArray, QByteArray>>& options, const QByteArray& pdf,
                                     int timeoutMs) const = 0;
};
