/*
 * Checks which addresses may be fetched and that a faulty answer ends a transfer at a known limit,
 * with an error naming the cause. One table of faults, served by a loopback server with a path for
 * each, is run twice: through blocking requests and through downloads into a folder. The limits
 * are spaced far apart, which lets the error kind, the message and the elapsed time tell which one
 * ended a case. Both runs also bound the peak memory of the process, so an answer of 2 GiB may not
 * be held whole.
 */
#include "NetfetchAddressPolicy.h"
#include "NetfetchCore.h"
#include "WNURLDownload.h"

#include "TestHttpServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

using Reply = TestHttpServer::Reply;
using namespace std::chrono_literals;

namespace {

// The cast comes before the shift because 2 << 30 is 2147483648, one more than a 32-bit int can
// hold.
constexpr qint64 twoGiB = qint64(2) << 30;
// A whole-transfer limit short enough for a test, long enough for a loopback answer.
constexpr std::chrono::milliseconds transferLimit = 1500ms;
constexpr std::chrono::seconds lowSpeedTime = 60s;

// Limits under which only the whole-transfer limit can end a trickling answer.
NetfetchTimeouts deadlineOnly(std::chrono::milliseconds transfer = transferLimit)
{
    NetfetchTimeouts limits;
    limits.connect = 2s;
    limits.transfer = transfer;
    limits.lowSpeedBytesPerSecond = 1;
    limits.lowSpeedTime = lowSpeedTime;
    return limits;
}

qint64 peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is the highest value the process has reached and
    // never falls, so it also covers tests run earlier in the same process.
    return qint64(usage.ru_maxrss) * 1024;
}

// The loopback server with one path per fault.
struct FaultServer
{
    TestHttpServer server;

    FaultServer()
    {
        server.setReply("/plain-redirect", Reply::redirect("http://192.0.2.1/elsewhere.json"));
        server.setReply("/huge", Reply::generated(twoGiB));
        // With no length announced, the cap can only work by counting bytes as they arrive.
        server.setReply("/huge-unannounced", Reply::generated(twoGiB).withoutLength());
        // One byte every 200 ms is five a second, above the low-speed limit of 1, and 10000 bytes
        // would need 2000 seconds, so the whole-transfer limit has to end it.
        server.setReply("/trickle", Reply::ok(QByteArray(10000, 't')).slow(1, 200ms));
        server.setReply("/stall", Reply::ok(QByteArray(10000, 's')).stallAfter(10));
    }
};

struct FaultCase
{
    const char* path;
    NetfetchError::Kind kind;
    const char* messagePart;  // what the message must name

    // An answer too large is ended by the byte cap alone, however slowly a busy machine reads it.
    NetfetchTimeouts limits() const { return kind == NetfetchError::Kind::TooLarge ? deadlineOnly(10min) : deadlineOnly(); }
};

const FaultCase faultCases[] = {
    {"/plain-redirect", NetfetchError::Kind::BadAddress, "192.0.2.1"},
    {"/huge", NetfetchError::Kind::TooLarge, "larger than"},
    {"/huge-unannounced", NetfetchError::Kind::TooLarge, "larger than"},
    {"/trickle", NetfetchError::Kind::Transport, "timed out"},
    {"/stall", NetfetchError::Kind::Transport, "timed out"},
};

}  // namespace

TEST(NetfetchAddressPolicy, httpsEverywherePlainHttpOnlyOnThisComputerAndRedirectsStayOnHttps)
{
    struct Case
    {
        const char* url;
        bool allowed;
    };
    const Case addresses[] = {
        {"https://contents.example.com/list.json", true},
        {"http://contents.example.com/list.json", false},
        {"HTTP://contents.example.com/list.json", false},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.200.3.4/x", true},
        {"http://localhost/x", true},
        {"http://[::1]:90/x", true},
        {"http://128.0.0.1/x", false},
        {"http://127.0.0.1.example.com/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
    };
    for (const Case& c : addresses)
        EXPECT_EQ(NetfetchAddressPolicy::refusalOf(QUrl(QString::fromLatin1(c.url))).isEmpty(), c.allowed) << c.url;

    struct Redirect
    {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Redirect redirects[] = {
        {"https://a.example.com/x", "https://b.example.com/y", true},
        {"https://a.example.com/x", "http://a.example.com/y", false},
        {"https://a.example.com/x", "http://127.0.0.1/y", false},
        {"http://127.0.0.1/x", "http://127.0.0.1:81/y", true},
        {"http://127.0.0.1/x", "https://b.example.com/y", true},
        {"http://127.0.0.1/x", "http://b.example.com/y", false},
    };
    for (const Redirect& r : redirects)
        EXPECT_EQ(NetfetchAddressPolicy::refusalOfRedirect(QUrl(QString::fromLatin1(r.from)), QUrl(QString::fromLatin1(r.to)))
                      .isEmpty(),
                  r.allowed)
            << r.from << " -> " << r.to;
}

TEST(NetfetchLimits, everyTransferHasAWholeTransferLimit)
{
    EXPECT_GT(NetfetchTimeouts::requestDefaults().transfer.count(), 0);
    EXPECT_GT(NetfetchTimeouts::downloadDefaults().transfer.count(), 0);
}

TEST(NetfetchLimits, requestsStopAtTheFaultWithinTheirLimitsNamingTheCause)
{
    FaultServer faults;
    const QUrl plainOutside(QStringLiteral("http://192.0.2.1/config.json"));
    const NetfetchResult refused = NetfetchCore(deadlineOnly()).synchronousConnectionWithGet(plainOutside);
    ASSERT_TRUE(refused.error);
    // BadAddress rather than Transport shows that the address rule refused this, not a failed
    // connection.
    EXPECT_EQ(refused.error->kind, NetfetchError::Kind::BadAddress);
    EXPECT_TRUE(refused.error->message.contains(QLatin1String("https")));

    for (const FaultCase& c : faultCases) {
        faults.server.clearRequests();
        QElapsedTimer clock;
        clock.start();
        const NetfetchResult result
            = NetfetchCore(c.limits()).synchronousConnectionWithGet(faults.server.url(QString::fromLatin1(c.path)));
        const qint64 elapsed = clock.elapsed();
        ASSERT_TRUE(result.error) << c.path;
        EXPECT_EQ(result.error->kind, c.kind) << c.path << ": " << result.error->message.toStdString();
        EXPECT_TRUE(result.error->message.contains(QLatin1String(c.messagePart))) << result.error->message.toStdString();
        EXPECT_LT(elapsed, std::chrono::milliseconds(lowSpeedTime).count()) << c.path << ": the low-speed limit ended it";
        EXPECT_LE(result.responseData.size(), NetfetchRequest::defaultMaximumBytes) << c.path;
        EXPECT_EQ(faults.server.requests().size(), 1) << c.path;  // a refused redirect is never followed
    }
    // Two of the cases offer 2 GiB each, so a peak under 1 GiB shows that neither was held whole.
    EXPECT_LT(peakResidentBytes(), qint64(1) << 30);
}

TEST(NetfetchLimits, aRequestsOwnCapAppliesToItsAnswer)
{
    TestHttpServer server;
    server.setReply("/list.json", Reply::ok(QByteArray(5000, 'j')));

    struct Case
    {
        qint64 cap;
        bool succeeds;
    };
    // The cap is inclusive: a 5000 byte answer passes at 5000 and fails at 4999.
    for (const Case c : {Case{5000, true}, Case{4999, false}}) {
        NetfetchRequest request;
        request.url = server.url("/list.json");
        request.maximumBytes = c.cap;
        const NetfetchResult result = NetfetchCore(deadlineOnly()).synchronousRequest(request);
        EXPECT_EQ(!result.error, c.succeeds) << c.cap;
        if (result.error) {
            EXPECT_EQ(result.error->kind, NetfetchError::Kind::TooLarge);
        }
    }
}

TEST(NetfetchLimits, downloadsStopAtTheFaultWithinTheirLimitsAndStoreNothing)
{
    FaultServer faults;
    for (const FaultCase& c : faultCases) {
        QTemporaryDir folder;
        auto download = WNURLDownload::initWithURL(faults.server.url(QString::fromLatin1(c.path)), folder.path());
        download->setTimeouts(c.limits());
        // 64 MiB is far below the 2 GiB answers and far above the 10000 byte ones, so the cap ends
        // just the two huge cases.
        download->setMaximumBytes(64 * 1024 * 1024);
        QSemaphore reported;
        std::optional<NetfetchError> error;
        download->downloadWithCompletionHandler([&](const QString&) { reported.release(); },
                                                [&](const NetfetchError& e) {
                                                    error = e;
                                                    reported.release();
                                                });
        // Blocks with no time limit of its own: the test goes on only because the transfer's
        // limits make one handler run. error is set before release(), so it can be read here.
        reported.acquire();
        ASSERT_TRUE(error) << c.path;
        EXPECT_EQ(error->kind, c.kind) << c.path << ": " << error->message.toStdString();
        EXPECT_TRUE(error->message.contains(QLatin1String(c.messagePart))) << error->message.toStdString();
        // Hidden entries count too, so a partial file under a dot name would fail the case.
        EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) << c.path;
    }
    EXPECT_LT(peakResidentBytes(), qint64(1) << 30);
}
