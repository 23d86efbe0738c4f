#include "KRCupsAbandonedJob.h"

#include <cups/cups.h>

#include <functional>
#include <thread>

namespace {

// How long a new connection to cancel a job waits to be made; once made, its waits have no limit.
constexpr int kConnectTimeoutMs = 30000;

// Runs work on a thread of its own that uses the server, port and user of the calling thread.
void inBackground(std::function<void()> work)
{
    const QByteArray server(cupsServer());
    const int port = ippPort();
    const QByteArray user(cupsUser());
    std::thread([server, port, user, work = std::move(work)] {
        cupsSetServer(server.constData());
        ippSetPort(port);
        cupsSetUser(user.constData());
        work();
    }).detach();
}

}  // namespace

namespace KRCupsAbandonedJob {

namespace {

// Cancels the job over a new connection that waits for as long as the server keeps it.
void cancelOver(KRCupsConnection&& connection, const QByteArray& queue, int jobId)
{
    connection.waitWithoutLimit();
    cancelJob(connection, queue, jobId);
}

}  // namespace

QByteArray printerUri(const QByteArray& queue)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.constData());
    return QByteArray(uri);
}

bool cancelJob(KRCupsConnection& connection, const QByteArray& queue, int jobId)
{
    if (!connection.isOpen())
        return false;
    KRCupsConnection::Message request(ippNewRequest(IPP_OP_CANCEL_JOB), &ippDelete);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(queue).constData());
    ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    QString ignored;
    return connection.request(std::move(request), "/jobs/", &ignored) != nullptr;
}

void cancelWhenMade(std::unique_ptr<KRCupsConnection> connection, const QByteArray& queue)
{
    std::shared_ptr<KRCupsConnection> shared(std::move(connection));
    inBackground([shared, queue] {
        shared->waitWithoutLimit();
        QString ignored;
        const KRCupsConnection::Message made = shared->answer("/printers/" + queue, &ignored);
        const int jobId = made ? ippGetInteger(ippFindAttribute(made.get(), "job-id", IPP_TAG_INTEGER), 0) : 0;
        // The connection may keep the error of the wait that ran out: a new one cancels then.
        if (jobId > 0 && !cancelJob(*shared, queue, jobId))
            cancelOver(KRCupsConnection(kConnectTimeoutMs), queue, jobId);
    });
}

void cancel(const QByteArray& queue, int jobId)
{
    inBackground([queue, jobId] { cancelOver(KRCupsConnection(kConnectTimeoutMs), queue, jobId); });
}

}  // namespace KRCupsAbandonedJob
