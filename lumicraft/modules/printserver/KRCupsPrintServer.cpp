// The print server module: KRPrintServer over libcups.
#include "KRCupsAbandonedJob.h"
#include "KRCupsConnection.h"
#include "KRPrintServer.h"
#include "WNModuleLoader.h"

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace {

constexpr qsizetype kWriteChunk = 64 * 1024;
// How long each step of a question about the queues (connecting, sending, the answer) may wait.
constexpr int kQuestionTimeoutMs = 5000;

KRCupsConnection::Message createJobRequest(const QByteArray& queue, const QByteArray& jobName,
                                           const QList<std::pair<QByteArray, QByteArray>>& options)
{
    KRCupsConnection::Message request(ippNewRequest(IPP_OP_CREATE_JOB), &ippDelete);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, KRCupsAbandonedJob::printerUri(queue).constData());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, jobName.constData());
    int optionCount = 0;
    cups_option_t* cupsOptions = nullptr;
    for (const auto& [name, value] : options)
        optionCount = cupsAddOption(name.constData(), value.constData(), optionCount, &cupsOptions);
    cupsEncodeOptions2(request.get(), optionCount, cupsOptions, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request.get(), optionCount, cupsOptions, IPP_TAG_JOB);
    cupsFreeOptions(optionCount, cupsOptions);
    return request;
}

class CupsPrintServer : public KRPrintServer
{
public:
    QString defaultQueueName() const override
    {
        KRCupsConnection server(kQuestionTimeoutMs);
        if (server.isOpen())
            return QString::fromUtf8(cupsGetDefault2(server.http()));
        // Without a server the user's own choice still stands, as the library reads it first.
        for (const char* variable : {"LPDEST", "PRINTER"}) {
            const QByteArray chosen = qgetenv(variable);
            if (!chosen.isEmpty() && chosen != "lp")
                return QString::fromUtf8(chosen);
        }
        return {};
    }

    std::optional<QList<Queue>> queues() const override
    {
        KRCupsConnection server(kQuestionTimeoutMs);
        if (!server.isOpen())
            return std::nullopt;
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(server.http(), &dests);
        // No list came: the connection broke or a wait ran out, or the library failed the request
        // (a server without queues answers "not found").
        const ipp_status_t status = cupsLastError();
        if (server.brokenReason()
            || (count == 0 && status > IPP_STATUS_OK_CONFLICTING && status != IPP_STATUS_ERROR_NOT_FOUND)) {
            cupsFreeDests(count, dests);
            return std::nullopt;
        }
        QList<Queue> found;
        for (int i = 0; i < count; ++i) {
            if (dests[i].instance)
                continue;
            const char* info = cupsGetOption("printer-info", dests[i].num_options, dests[i].options);
            found.append({QString::fromUtf8(dests[i].name), QString::fromUtf8(info)});
        }
        cupsFreeDests(count, dests);
        return found;
    }

    Availability availability(int timeoutMs, const int* cancel) const override
    {
        KRCupsConnection server(KRCupsConnection::Clock::now() + std::chrono::milliseconds(timeoutMs), cancel);
        if (server.isOpen()) {
            QString refusal;
            const bool answered
                = server.request(KRCupsConnection::Message(ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), &ippDelete), "/", &refusal)
                || !server.brokenReason();
            if (server.wasCancelled())
                return Availability::cancelled;
            return answered ? Availability::answers : Availability::silent;
        }
        if (server.wasCancelled())
            return Availability::cancelled;
        return server.isServerStopped() ? Availability::notRunning : Availability::silent;
    }

    JobOutcome printDocument(const QByteArray& queue, const QByteArray& jobName,
                             const QList<std::pair<QByteArray, QByteArray>>& options, const QByteArray& pdf,
                             int timeoutMs) const override
    {
        JobOutcome outcome;
        auto server = std::make_unique<KRCupsConnection>(timeoutMs);
        if (!server->isOpen())
            return {0, Failure::noConnection, server->openFailure()};

        const QByteArray resource = "/printers/" + queue;
        if (const KRCupsConnection::Message made
            = server->request(createJobRequest(queue, jobName, options), resource, &outcome.why)) {
            outcome.jobId = ippGetInteger(ippFindAttribute(made.get(), "job-id", IPP_TAG_INTEGER), 0);
        } else {
            // A stopped server makes the job when it runs again: it is cancelled then.
            if (server->hasTimedOut())
                KRCupsAbandonedJob::cancelWhenMade(std::move(server), queue);
            return {0, Failure::jobNotMade, outcome.why};
        }
        if (outcome.jobId <= 0)
            return {0, Failure::jobNotMade, QStringLiteral("The print server made no job.")};

        http_status_t status
            = cupsStartDocument(server->http(), queue.constData(), outcome.jobId, jobName.constData(), CUPS_FORMAT_PDF, 1);
        for (qsizetype offset = 0; status == HTTP_STATUS_CONTINUE && offset < pdf.size(); offset += kWriteChunk)
            status = cupsWriteRequestData(server->http(), pdf.constData() + offset,
                                          size_t(std::min(kWriteChunk, pdf.size() - offset)));
        // The answer is read here rather than by the library's finishing call, which reports the last
        // status of this thread (an earlier request's success) when no answer comes.
        if (status != HTTP_STATUS_CONTINUE)
            outcome.why = server->sendFailure(status);
        else if (server->answer(resource, &outcome.why))
            return outcome;
        // The job without its document is cancelled: at once while the connection works, else once
        // a stopped server runs again (a server that went away dropped the unfinished document).
        if (!server->brokenReason())
            KRCupsAbandonedJob::cancelJob(*server, queue, outcome.jobId);
        else if (server->hasTimedOut())
            KRCupsAbandonedJob::cancel(queue, outcome.jobId);
        outcome.failure = Failure::documentRefused;
        return outcome;
    }
};

CupsPrintServer server;

}  // namespace

WN_MODULE_INTERFACE(server)
