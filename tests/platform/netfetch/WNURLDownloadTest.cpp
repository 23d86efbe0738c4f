/*
 * Runs downloads against a local HTTP server and checks how they end and what they leave in a
 * fresh temporary folder. The completion blocks count their reports and release a semaphore; the
 * test thread waits on it before it reads counts, paths or the folder. A delegate, where used, is
 * set before the start so that it sees the response and the first data. Server, folder and
 * recorders live on the test's stack, so a test has to wait for the report before it returns.
 */
#include "WNURLDownload.h"
#include "WNURLDownloadDelegate.h"

#include "TestHttpServer.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

using Reply = TestHttpServer::Reply;

namespace {

// Small limits, so that the reply that stalls after 10 bytes can fail well within the 15 seconds
// awaitSingleReport() waits.
NetfetchTimeouts shortLimits()
{
    NetfetchTimeouts limits;
    limits.connect = std::chrono::milliseconds(2000);
    limits.lowSpeedBytesPerSecond = 100;
    limits.lowSpeedTime = std::chrono::seconds(1);
    return limits;
}

// Records the reports of one download made with the three-block form.
struct Outcome
{
    // Atomic, so that the blocks may count on another thread than the one that waits.
    std::atomic_int completed{0};
    std::atomic_int cancelled{0};
    std::atomic_int failed{0};
    QSemaphore reported;

    // The blocks keep a plain pointer to this Outcome, so it has to outlive the report. Each
    // raises its count before the release, so whoever acquires the semaphore sees the new count.
    void start(WNURLDownload& download)
    {
        download.downloadWithCompletionHandler(
            [this] {
                ++completed;
                reported.release();
            },
            [this] {
                ++cancelled;
                reported.release();
            },
            [this] {
                ++failed;
                reported.release();
            });
    }

    // Waits for the report and checks that no second one follows.
    bool awaitSingleReport()
    {
        // The second tryAcquire has to time out, so a successful call takes at least 200 ms. The
        // sum is read last, after that time has passed.
        return reported.tryAcquire(1, 15000) && !reported.tryAcquire(1, 200) && completed + cancelled + failed == 1;
    }
};

struct ProgressLog : WNURLDownloadDelegate
{
    std::atomic_int responses{0};
    // Starts at -2 because -1 is a real answer, the one for an unknown length; a response that
    // never came stays distinguishable.
    std::atomic<qint64> expectedLength{-2};
    std::atomic<qint64> received{0};
    // Optional; runs after the length has been added, inside the delegate call, and may act on the
    // download.
    std::function<void(WNURLDownload&)> onData;

    void didReceiveResponse(WNURLDownload&, const NetfetchResponse& response) override
    {
        ++responses;
        expectedLength = response.expectedContentLength;
    }

    void didReceiveDataOfLength(WNURLDownload& download, qint64 length) override
    {
        received += length;
        if (onData)
            onData(download);
    }
};

// Hidden entries count too, so a leftover partial file whose name starts with a dot would show up.
// Without the dot entries an empty folder gives an empty list.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

}  // namespace

TEST(WNURLDownload, storesTheFileUnderItsOwnNameAndReportsProgress)
{
    TestHttpServer server;
    QByteArray content;
    // The numbers 0 to 4999 with their newlines make 23890 bytes, nearly six times the 4096 passed
    // to slow().
    for (int i = 0; i < 5000; ++i)
        content += QByteArray::number(i) + '\n';
    server.setReply("/contents/Data%20File.zip", Reply::ok(content).slow(4096, std::chrono::milliseconds(1)));
    server.setReply("/start", Reply::redirect("/contents/Data%20File.zip"));
    QTemporaryDir folder;

    auto download = WNURLDownload::initWithURL(server.url("/contents/Data%20File.zip"), folder.path());
    ProgressLog progress;
    download->setDelegate(&progress);
    QSemaphore reported;
    QString storedPath;
    std::atomic_int reports{0};
    download->downloadWithCompletionHandler(
        [&](const QString& path) {
            // The path is stored before the release; the test reads it after acquiring.
            storedPath = path;
            ++reports;
            reported.release();
        },
        [&](const NetfetchError&) {
            ++reports;
            reported.release();
        });

    ASSERT_TRUE(reported.tryAcquire(1, 15000));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(storedPath, folder.filePath("Data File.zip"));
    QFile stored(storedPath);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), content);
    // The stored file is the sole entry, so no temporary file stays beside it.
    EXPECT_EQ(entries(folder.path()), QStringList{"Data File.zip"});
    EXPECT_EQ(progress.responses, 1);
    EXPECT_EQ(progress.expectedLength, content.size());
    EXPECT_EQ(progress.received, content.size());
}

TEST(WNURLDownload, failedTransfersReportFailureAndLeaveNoFile)
{
    TestHttpServer server;
    server.setReply("/missing.zip", Reply::withStatus(404, "error page"));
    server.setReply("/broken.zip", Reply::ok(QByteArray(50000, 'b')).breakAfter(1000));
    server.setReply("/stalled.zip", Reply::ok(QByteArray(50000, 's')).stallAfter(10));

    // Three ways to fail: an error status that still carries a body, a connection cut after 1000
    // of 50000 bytes, and one that goes silent after 10. The error page must not end up as a file
    // either.
    for (const char* path : {"/missing.zip", "/broken.zip", "/stalled.zip"}) {
        QTemporaryDir folder;
        auto download = WNURLDownload::initWithURL(server.url(path), folder.path());
        download->setTimeouts(shortLimits());
        Outcome outcome;
        outcome.start(*download);
        ASSERT_TRUE(outcome.awaitSingleReport()) << path;
        EXPECT_EQ(outcome.failed, 1) << path;
        EXPECT_TRUE(entries(folder.path()).isEmpty()) << path;
    }
}

TEST(WNURLDownload, cancelReportsCancelAndLeavesNoFile)
{
    TestHttpServer server;
    server.setReply("/big.zip", Reply::ok(QByteArray(200000, 'z')).slow(1000, std::chrono::milliseconds(20)));
    QTemporaryDir folder;

    auto download = WNURLDownload::initWithURL(server.url("/big.zip"), folder.path());
    ProgressLog progress;
    // Cancels from within the data callback, while the transfer is under way. Should more data
    // arrive it cancels again, and still a single report is expected.
    progress.onData = [](WNURLDownload& d) { d.cancel(); };
    download->setDelegate(&progress);
    Outcome outcome;
    outcome.start(*download);

    ASSERT_TRUE(outcome.awaitSingleReport());
    EXPECT_EQ(outcome.cancelled, 1);
    EXPECT_LT(progress.received, 200000);
    EXPECT_TRUE(entries(folder.path()).isEmpty());
}

TEST(WNURLDownload, namesThatAreNotOnePathComponentAreRefused)
{
    // An empty name means refused. The last component is judged after decoding: %2E%2E becomes two
    // dots, %2F a slash and %00 a null character, while %20 is just a space and the query is
    // dropped.
    struct Case
    {
        const char* url;
        const char* name;
    };
    const Case cases[] = {
        {"http://h/a/file.zip", "file.zip"},
        {"http://h/a/b%20c.json?x=1", "b c.json"},
        {"http://h/a/", ""},
        {"http://h/a/..", ""},
        {"http://h/a/%2E%2E", ""},
        {"http://h/a/x%2Fy.zip", ""},
        {"http://h/a/x%00.zip", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WNURLDownload::fileNameForUrl(QUrl(QString::fromLatin1(c.url))), QString::fromLatin1(c.name)) << c.url;

    TestHttpServer server;
    QTemporaryDir folder;
    auto download = WNURLDownload::initWithURL(server.url("/a/%2E%2E"), folder.path());
    Outcome outcome;
    outcome.start(*download);
    ASSERT_TRUE(outcome.awaitSingleReport());
    EXPECT_EQ(outcome.failed, 1);
    // The bad name is refused before any request goes out.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(WNURLDownload, unknownLengthIsReportedAsMissing)
{
    TestHttpServer server;
    server.setReply("/plain.txt", Reply::ok("no length given").withoutLength());
    QTemporaryDir folder;

    auto download = WNURLDownload::initWithURL(server.url("/plain.txt"), folder.path());
    ProgressLog progress;
    download->setDelegate(&progress);
    Outcome outcome;
    outcome.start(*download);

    ASSERT_TRUE(outcome.awaitSingleReport());
    EXPECT_EQ(outcome.completed, 1);
    EXPECT_EQ(progress.expectedLength, -1);
    // The text has 15 characters; the received count works without a declared length.
    EXPECT_EQ(progress.received, 15);
}
