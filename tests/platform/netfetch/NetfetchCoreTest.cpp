/*
 * Runs NetfetchCore against a loopback TestHttpServer and checks what a caller gets back, from the
 * blocking calls and from the one that reports through callbacks. A test registers replies by
 * path, makes its requests, then reads the NetfetchResult and in two tests the server's own log.
 * An HTTP error status and a failed transfer are kept apart: the blocking calls give the first as
 * a response and the second as an error, while the callback call sends both to its failure
 * handler. Transfers that cannot complete run under short limits.
 */
#include "NetfetchCore.h"

#include "TestHttpServer.h"

#include <QElapsedTimer>
#include <QSemaphore>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using Reply = TestHttpServer::Reply;

namespace {

NetfetchTimeouts shortCoreLimits()
{
    NetfetchTimeouts limits;
    limits.connect = std::chrono::milliseconds(2000);
    limits.transfer = std::chrono::milliseconds(20000);
    // This pair is what ends a stalled answer early: under 100 bytes a second for one second, well
    // before the 20 second transfer limit.
    limits.lowSpeedBytesPerSecond = 100;
    limits.lowSpeedTime = std::chrono::seconds(1);
    return limits;
}

// A port on which nothing listens: a server's port after it has stopped.
quint16 closedPort()
{
    TestHttpServer server;
    // The port number is read before the local server is destroyed, so the caller gets a number
    // whose listener is already gone.
    return server.port();
}

}  // namespace

TEST(NetfetchCore, followsRedirectChainAndReportsFinalAddressStatusAndBody)
{
    TestHttpServer server;
    server.setReply("/first", Reply::redirect("/second", 302));
    // The first hop gives a bare path and this one a full address with a query, so both forms of
    // redirect target are resolved.
    server.setReply("/second", Reply::redirect(server.url("/final?x=1").toEncoded(), 301));
    server.setReply("/final", Reply::ok("the body", "text/plain"));

    const NetfetchResult result = NetfetchCore().synchronousConnectionWithGet(server.url("/first"));

    ASSERT_FALSE(result.error) << result.error->message.toStdString();
    ASSERT_TRUE(result.response);
    EXPECT_EQ(result.response->url, server.url("/final?x=1"));
    EXPECT_EQ(result.response->statusCode, 200);
    EXPECT_EQ(result.response->header("content-type"), "text/plain");
    EXPECT_EQ(result.responseData, "the body");
    EXPECT_EQ(server.requests().size(), 3);
}

TEST(NetfetchCore, synchronousGetGivesHttpErrorsAsResponsesAndTransportFailuresWithoutResponse)
{
    TestHttpServer server;
    server.setReply("/missing", Reply::withStatus(404, "gone"));

    const NetfetchResult notFound = NetfetchCore().synchronousConnectionWithGet(server.url("/missing"));
    EXPECT_FALSE(notFound.error);
    ASSERT_TRUE(notFound.response);
    EXPECT_EQ(notFound.response->statusCode, 404);
    EXPECT_EQ(notFound.responseData, "gone");

    const QUrl unreachable(QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort()));
    const NetfetchResult failed = NetfetchCore(shortCoreLimits()).synchronousConnectionWithGet(unreachable);
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(failed.error->kind, NetfetchError::Kind::Transport);
    EXPECT_FALSE(failed.response);
}

TEST(NetfetchCore, refusesAddressesOtherThanHttpAndHttps)
{
    TestHttpServer server;
    server.setReply("/to-file", Reply::redirect("file:///etc/passwd"));
    server.setReply("/to-ftp", Reply::redirect("ftp://127.0.0.1/x"));

    struct Case
    {
        QUrl url;
        NetfetchError::Kind kind;
    };
    // The first three are refused for the address itself; the last two start at an allowed address
    // and are refused when the server's redirect names a file or ftp target.
    const Case cases[] = {
        {QUrl("file:///etc/passwd"), NetfetchError::Kind::BadAddress},
        {QUrl("ftp://127.0.0.1/x"), NetfetchError::Kind::BadAddress},
        {QUrl("relative/path"), NetfetchError::Kind::BadAddress},
        {server.url("/to-file"), NetfetchError::Kind::BadAddress},
        {server.url("/to-ftp"), NetfetchError::Kind::BadAddress},
    };
    for (const Case& c : cases) {
        const NetfetchResult result = NetfetchCore(shortCoreLimits()).synchronousConnectionWithGet(c.url);
        ASSERT_TRUE(result.error) << c.url.toString().toStdString();
        EXPECT_EQ(result.error->kind, c.kind) << c.url.toString().toStdString();
        EXPECT_TRUE(result.responseData.isEmpty());
    }
}

TEST(NetfetchCore, asynchronousGetReportsExactlyOnceOffTheCallersThread)
{
    TestHttpServer server;
    server.setReply("/ok", Reply::ok("fine"));
    server.setReply("/missing", Reply::withStatus(404));
    const QString unreachable = QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort());

    struct Case
    {
        QUrl url;
        bool succeeds;
    };
    // The 404 counts as a failure for the callback call, unlike the blocking call, which returns
    // it as a response without error.
    const Case cases[] = {{server.url("/ok"), true}, {server.url("/missing"), false}, {QUrl(unreachable), false}};
    for (const Case& c : cases) {
        // The handlers run on another thread and hold references to these locals. received is a
        // plain object: it is written before release() and read after tryAcquire() succeeds, which
        // keeps the two threads apart.
        std::atomic_int successes{0};
        std::atomic_int failures{0};
        std::atomic<std::thread::id> reportThread;
        QSemaphore reported;
        NetfetchResult received;
        // The core is a temporary that is destroyed at the end of this statement, so the transfer
        // must be able to finish without it.
        NetfetchCore(shortCoreLimits())
            .connectionWithGet(
                c.url, {}, 1,
                [&](const NetfetchResult& result) {
                    received = result;
                    reportThread = std::this_thread::get_id();
                    ++successes;
                    reported.release();
                },
                [&](const NetfetchResult& result) {
                    received = result;
                    reportThread = std::this_thread::get_id();
                    ++failures;
                    reported.release();
                });

        ASSERT_TRUE(reported.tryAcquire(1, 15000)) << c.url.toString().toStdString();
        // Waits a further 300 ms for a second report; without it a duplicate arriving just after
        // the first would go unnoticed.
        EXPECT_FALSE(reported.tryAcquire(1, 300));
        EXPECT_EQ(successes + failures, 1);
        EXPECT_EQ(successes == 1, c.succeeds) << c.url.toString().toStdString();
        EXPECT_NE(reportThread.load(), std::this_thread::get_id());
        if (c.succeeds) {
            EXPECT_EQ(received.responseData, "fine");
        } else {
            EXPECT_TRUE(received.error);
        }
    }
}

TEST(NetfetchCore, stalledTransferEndsInFailureWithinItsTimeLimit)
{
    TestHttpServer server;
    // The body has 1000 bytes but the server falls silent after 10, which leaves the answer
    // incomplete.
    server.setReply("/stall", Reply::ok(QByteArray(1000, 'x')).stallAfter(10));

    QElapsedTimer clock;
    clock.start();
    const NetfetchResult result = NetfetchCore(shortCoreLimits()).synchronousConnectionWithGet(server.url("/stall"));

    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->kind, NetfetchError::Kind::Transport);
    EXPECT_FALSE(result.response);
    // Five seconds lies between the one-second low-speed limit and the 20 second transfer limit,
    // so passing shows that the former ended it.
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST(NetfetchCore, postSendsHeadersAndBodyAndHeadAsksWithoutBody)
{
    TestHttpServer server;
    server.setReply("/collect", Reply::withStatus(204));
    server.setReply("/page", Reply::ok("page body"));

    NetfetchRequest post;
    post.url = server.url("/collect?api=1");
    post.method = "POST";
    post.headers = {{"Content-Type", "application/json"}, {"Host", "127.0.0.1"}};
    post.body = "{\"a\": 1}";
    const NetfetchResult posted = NetfetchCore().synchronousRequest(post);
    ASSERT_FALSE(posted.error);
    EXPECT_EQ(posted.response->statusCode, 204);

    NetfetchRequest head;
    head.url = server.url("/page");
    head.method = "HEAD";
    const NetfetchResult headed = NetfetchCore().synchronousRequest(head);
    ASSERT_FALSE(headed.error);
    EXPECT_EQ(headed.response->statusCode, 200);
    // "page body" has 9 bytes: HEAD still reports that length although no body arrives.
    EXPECT_EQ(headed.response->expectedContentLength, 9);
    EXPECT_TRUE(headed.responseData.isEmpty());

    const auto log = server.requests();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].query, "api=1");
    EXPECT_EQ(log[0].header("Content-Type"), "application/json");
    EXPECT_EQ(log[0].body, "{\"a\": 1}");
    EXPECT_EQ(log[1].method, "HEAD");
}
