// A deadline over a group of transfers: requests and downloads to a server that accepts the
// connection and never answers end by the group's deadline, whatever their own limits, and stop
// when the group is cancelled.

#include "NetfetchCore.h"
#include "NetfetchDeadline.h"
#include "WNURLDownload.h"

#include "TestHttpServer.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Long enough for a loopback connection, short for a test.
constexpr auto groupTime = 1500ms;
// What a transfer may take beyond the deadline: thread start and the last progress check.
constexpr qint64 deadlineSlackMs = 1500;

// Accepts every connection, reads the request and says nothing until the test ends.
struct SilentGroupServer
{
    TestHttpServer server;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();

    SilentGroupServer()
    {
        server.setHandler("/silent", [released = released](const TestHttpServer::Request&) {
            released.wait();
            return TestHttpServer::Reply::withStatus(503);
        });
    }
    ~SilentGroupServer() { release.set_value(); }
};

// The process-wide limits of a silent server: a minute of silence before any of them ends a transfer.
NetfetchTimeouts minuteLongLimits()
{
    NetfetchTimeouts limits;
    limits.connect = 60s;
    limits.transfer = 120s;
    limits.lowSpeedTime = 60s;
    return limits;
}

struct GroupOutcome
{
    std::optional<NetfetchError> error;
    qint64 elapsedMs = 0;
};

// A blocking request, an asynchronous one and a download, each started under the deadline.
using GroupTransfer = GroupOutcome (*)(const QUrl& url, const QString& folder);

GroupOutcome groupBlockingRequest(const QUrl& url, const QString&)
{
    QElapsedTimer clock;
    clock.start();
    NetfetchRequest request;
    request.url = url;
    const NetfetchResult result = NetfetchCore(minuteLongLimits()).synchronousRequest(request);
    return {result.error, clock.elapsed()};
}

GroupOutcome groupAsynchronousRequest(const QUrl& url, const QString&)
{
    QElapsedTimer clock;
    clock.start();
    GroupOutcome outcome;
    QSemaphore reported;
    const auto report = [&](const NetfetchResult& result) {
        outcome.error = result.error;
        reported.release();
    };
    NetfetchCore(minuteLongLimits()).connectionWithGet(url, {}, 1, report, report);
    reported.acquire();
    outcome.elapsedMs = clock.elapsed();
    return outcome;
}

GroupOutcome groupDownload(const QUrl& url, const QString& folder)
{
    QElapsedTimer clock;
    clock.start();
    GroupOutcome outcome;
    QSemaphore reported;
    const auto transfer = WNURLDownload::initWithURL(url, folder);
    transfer->setTimeouts(minuteLongLimits());
    transfer->downloadWithCompletionHandler([&](const QString&) { reported.release(); },
                                            [&](const NetfetchError& error) {
                                                outcome.error = error;
                                                reported.release();
                                            });
    reported.acquire();
    outcome.elapsedMs = clock.elapsed();
    return outcome;
}

struct GroupTransferCase
{
    const char* name;
    GroupTransfer run;
};

const GroupTransferCase groupTransferCases[] = {
    {"blocking request", &groupBlockingRequest},
    {"asynchronous request", &groupAsynchronousRequest},
    {"download", &groupDownload},
};

}  // namespace

TEST(NetfetchDeadline, transfersToASilentServerEndByTheGroupsDeadlineWhateverTheirOwnLimits)
{
    SilentGroupServer silent;
    QTemporaryDir folder;
    ASSERT_TRUE(silent.server.isListening() && folder.isValid());
    for (const GroupTransferCase& c : groupTransferCases) {
        const NetfetchDeadline::Scope scope(NetfetchDeadline::after(groupTime));
        const GroupOutcome outcome = c.run(silent.server.url("/silent"), folder.path());
        ASSERT_TRUE(outcome.error) << c.name;
        EXPECT_EQ(outcome.error->kind, NetfetchError::Kind::Transport) << c.name;
        EXPECT_LE(outcome.elapsedMs, std::chrono::milliseconds(groupTime).count() + deadlineSlackMs) << c.name;
        EXPECT_TRUE(QDir(folder.path()).isEmpty()) << c.name;
    }
}

TEST(NetfetchDeadline, aTransferStartedAfterTheDeadlineFailsWithoutAsking)
{
    TestHttpServer server;
    server.setReply("/answer", TestHttpServer::Reply::ok("hello"));
    const auto deadline = NetfetchDeadline::after(0ms);
    const NetfetchDeadline::Scope scope(deadline);
    NetfetchRequest request;
    request.url = server.url("/answer");
    const NetfetchResult result = NetfetchCore().synchronousRequest(request);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->kind, NetfetchError::Kind::Transport);
    EXPECT_TRUE(result.error->message.contains("127.0.0.1")) << result.error->message.toStdString();
    EXPECT_EQ(server.requestCount("/answer"), 0);
}

TEST(NetfetchDeadline, cancellingTheGroupStopsItsRunningTransfersAndOnlyThose)
{
    SilentGroupServer silent;
    silent.server.setReply("/answer", TestHttpServer::Reply::ok("hello"));
    QTemporaryDir folder;
    const auto group = NetfetchDeadline::after(600s);
    std::vector<std::future<GroupOutcome>> running;
    for (const GroupTransferCase& c : groupTransferCases)
        running.push_back(std::async(std::launch::async, [&, run = c.run] {
            const NetfetchDeadline::Scope scope(group);
            return run(silent.server.url("/silent"), folder.path());
        }));
    // Every transfer of the group waits on the server before the cancel.
    while (silent.server.requestCount("/silent") < int(running.size()))
        std::this_thread::yield();
    group->cancel();
    for (std::size_t i = 0; i < running.size(); ++i) {
        const GroupOutcome outcome = running[i].get();
        ASSERT_TRUE(outcome.error) << groupTransferCases[i].name;
        EXPECT_EQ(outcome.error->kind, NetfetchError::Kind::Cancelled) << groupTransferCases[i].name;
    }
    // Outside the group nothing is cancelled.
    NetfetchRequest request;
    request.url = silent.server.url("/answer");
    const NetfetchResult result = NetfetchCore().synchronousRequest(request);
    EXPECT_FALSE(result.error);
    EXPECT_EQ(result.responseData, "hello");
}
