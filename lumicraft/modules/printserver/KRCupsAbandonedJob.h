#pragma once

#include "KRCupsConnection.h"

#include <QByteArray>

#include <memory>

// A job a print gave up on while the server was not answering (a stopped server), cancelled in the
// background once the server answers again, so that no job without its document is left in the
// queue. A thread of its own waits for as long as the server keeps the connection, and talks to the
// server and as the user of the thread that hands the job over. Nothing is reported: a server that
// went away has no job to cancel.
namespace KRCupsAbandonedJob {

// The job's Create-Job request went out on connection and its answer did not come in time: the
// answer is awaited there, and the job it names is cancelled.
void cancelWhenMade(std::unique_ptr<KRCupsConnection> connection, const QByteArray& queue);
// The job was made but its document never finished: it is cancelled over a new connection.
void cancel(const QByteArray& queue, int jobId);

// Cancels the job over connection; false when the connection is not open, the cancel got no
// answer or the server refused it.
bool cancelJob(KRCupsConnection& connection, const QByteArray& queue, int jobId);
// The queue's address on the server, as a job request names it.
QByteArray printerUri(const QByteArray& queue);

}  // namespace KRCupsAbandonedJob
