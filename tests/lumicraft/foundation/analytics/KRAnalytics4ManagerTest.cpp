/*
 * Drives the process-wide analytics manager against the loopback server and checks three outcomes:
 * what was posted, what is left in the stored queue and what was logged. Records reach the queue
 * as JSON texts, through a send call or written directly with setQueue(), and a pass posts them
 * from the front. Some sends return before their post is done, so tests call drain() before they
 * look at the server or the queue. The manager outlives a test, so a pass, a reply handler or a
 * log setting left behind would reach into the next one.
 */
#include "AnalyticsEndpoint.h"
#include "TestDebugSettings.h"

#include "WNLog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

#include <sys/inotify.h>
#include <unistd.h>

using Reply = TestHttpServer::Reply;

namespace {

// The records differ only in their number, so one list comparison shows loss, duplication and
// wrong order at once. Position equals number: numberedRecords(50).mid(2) starts with the record
// whose n is 2.
QStringList numberedRecords(int count)
{
    QStringList records;
    for (int index = 0; index < count; ++index)
        records << QStringLiteral("{\"n\": %1}").arg(index);
    return records;
}

// Keeps the order of the server's request list, so the result can be compared directly with the
// queue that was set.
QStringList bodies(const QList<TestHttpServer::Request>& requests)
{
    QStringList texts;
    for (const auto& request : requests)
        texts << QString::fromUtf8(request.body);
    return texts;
}

// Logs every level into a file of the test's own for its length.
class LogCapture
{
public:
    // The old level and path are read in the initializer list, before the body changes them. The
    // directory is declared first among the members, so path() already works here.
    LogCapture()
        : mSavedLevel(WNLog::sharedObject().logLevel())
        , mSavedPath(WNLog::sharedObject().logPath())
    {
        QFile file(path());
        file.open(QIODevice::WriteOnly);
        WNLog::sharedObject().setLogLevel(1);
        WNLog::sharedObject().setLogPath(path());
    }
    // Runs before the members are destroyed, so the logger has left the file by the time the
    // temporary directory is removed.
    ~LogCapture()
    {
        WNLog::sharedObject().setLogLevel(mSavedLevel);
        WNLog::sharedObject().setLogPath(mSavedPath);
    }
    QString path() const { return mDir.filePath("log"); }
    // The logged texts without their time stamps.
    QStringList lines() const
    {
        QFile file(path());
        file.open(QIODevice::ReadOnly);
        QStringList texts;
        // Cuts at the first separator only, so a text that holds the separator itself stays whole:
        // "time : description : bad name" becomes "description : bad name".
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
            texts << line.section(QStringLiteral(" : "), 1);
        return texts;
    }

private:
    QTemporaryDir mDir;
    unsigned long long mSavedLevel;
    std::optional<QString> mSavedPath;
};

}  // namespace

TEST_F(AnalyticsEndpointTest, oneEventIsOnePostOfTheStoredRecord)
{
    // The call returns after its post is answered, which is why the requests can be read without
    // drain().
    KRAnalytics4Manager::sharedManager().sendAppEnd(KREngagement::printed, 61, 301);  // synchronous
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1);
    const auto& post = requests.first();
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.target, QByteArray("/mp/collect?api_secret=") + secret + "&measurement_id=G-" + streamId);
    EXPECT_EQ(post.header("Host"), "127.0.0.1");
    EXPECT_EQ(post.header("Content-Type"), "application/json");
    EXPECT_FALSE(post.body.contains("\\/"));

    const QJsonObject record = QJsonDocument::fromJson(post.body).object();
    const QString storedId = KRConfig::lumicraftGroupUserDefaults()->objectForKey("CliendId").toString();
    // 36 characters is the length of a UUID text with its four hyphens and no braces. The id in
    // the post must be the one that was stored.
    EXPECT_EQ(storedId.size(), 36);
    EXPECT_EQ(storedId, storedId.toUpper());
    EXPECT_EQ(record.value("client_id").toString(), storedId);
    EXPECT_TRUE(record.value("user_properties").toObject().value("language").toObject().contains("value"));
    const QJsonObject event = record.value("events").toArray().first().toObject();
    EXPECT_EQ(event.value("name"), "app_end");
    // Both numbers sit one past a limit: 61 seconds goes up to the 120 step, and 301 photos is
    // over the last step of 300.
    EXPECT_EQ(event.value("params").toObject(),
              (QJsonObject{{"engagement_level", "Printed"}, {"photoselect_count", "300_Over"}, {"staying_time", "120"}}));
    // The 204 answer counts as delivered, so the record has left the queue.
    EXPECT_TRUE(queue().isEmpty());
}

TEST_F(AnalyticsEndpointTest, eventTextsAndTransitionsWithoutCounts)
{
    KRAnalytics4Manager& manager = KRAnalytics4Manager::sharedManager();
    // A transition with count 0 makes no event. With both at 0 nothing is posted, and in the next
    // call only edit_top_cycle is.
    manager.sendScreenTransition({{"edit_top_cycle", 0}, {"design_edit_cycle", 0}});
    EXPECT_TRUE(server.requests().isEmpty());
    manager.sendScreenTransition({{"edit_top_cycle", 2}, {"design_edit_cycle", 0}});
    manager.sendExit(std::nullopt, QStringLiteral("C1"), 0.4);
    // This call comes last because it is synchronous and the queue goes out in order: once it
    // returns, the two events before it are posted too. Exactly 300 photos still has its own text,
    // unlike the 301 of the test above.
    manager.sendAppEnd(KREngagement(7), 0, 300);
    const auto events = postedEvents();
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events[0].value("params").toObject(),
              (QJsonObject{{"transition_id", "edit_top_cycle"}, {"transition_count", "2"}}));
    // A missing page is written as "None", and 0.4 seconds goes up to the first step of 10.
    EXPECT_EQ(events[1].value("params").toObject(),
              (QJsonObject{{"exit_page", "None"}, {"exit_category", "C1"}, {"exit_time", "10"}}));
    EXPECT_EQ(events[2].value("params").toObject(),
              (QJsonObject{{"engagement_level", "NotPrint"}, {"photoselect_count", "300"}, {"staying_time", "0"}}));

    const struct
    {
        unsigned type;
        const char* text;
    } launches[]
        = {{0, "Nomal"}, {1, "SaveFile"}, {2, "Gallery"}, {3, "Artwell"}, {4, "Tool"}, {5, "ExternalApp"}, {6, "Nomal"}};
    // Launch type 6 gets the same text as 0. sendAppStart() does not wait for its post, so each
    // round needs drain(), and clearing the requests first leaves just that round's event to
    // count.
    for (const auto& launch : launches) {
        server.clearRequests();
        manager.sendAppStart(KRLaunchType(launch.type));
        drain();
        ASSERT_EQ(postedEvents().size(), 1);
        EXPECT_EQ(postedEvents().first().value("params").toObject().value("launch_type"), launch.text) << launch.type;
    }
}

TEST_F(AnalyticsEndpointTest, withoutConsentNothingIsStoredOrSent)
{
    KRConfig::usageSituationSurveyEnabled(false);
    KRAnalytics4Manager& manager = KRAnalytics4Manager::sharedManager();
    manager.sendActivity(KRActivityType::showHelp, QStringLiteral("OnlineHelp"));
    manager.sendMonthlyUsage(QStringLiteral("2026-01"), 5, 2);
    EXPECT_TRUE(queue().isEmpty());
    // Has to come after consent is withdrawn, because withdrawing it removes the stored queue.
    // Writing the queue directly gives the manager a record that its own calls would have refused.
    setQueue({"{}"});
    bool called = false;
    manager.sendUnsentData([&called] { called = true; });
    // The callback runs even though nothing may be sent, and before the call returns. drain()
    // depends on it: it would wait forever on its semaphore if a refused pass skipped the
    // callback.
    EXPECT_TRUE(called);
    EXPECT_EQ(queue(), QStringList{"{}"});
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(AnalyticsEndpointTest, queueIsSentInOrderInPassesUntilEmpty)
{
    // 120 records take more than one pass (50, 50 and 20), yet a single sendUnsentData() inside
    // drain() has to carry them all and call back after the last.
    setQueue(numberedRecords(120));
    drain();
    EXPECT_EQ(bodies(server.requests()), numberedRecords(120));
    EXPECT_TRUE(queue().isEmpty());
}

TEST_F(AnalyticsEndpointTest, failedRecordAndThoseBehindStayAtTheFront)
{
    // The count lives as long as the handler: the fixture's end sends what is left to it.
    const auto count = std::make_shared<std::atomic_int>(0);
    // Records 0 and 1 are answered with 204. The third post gets an answer that breaks off after 2
    // bytes, which counts as not delivered although its status was OK.
    server.setHandler("/mp/collect", [count](const TestHttpServer::Request&) {
        return ++*count == 3 ? Reply::ok("partial answer").breakAfter(2) : Reply::withStatus(204);
    });
    setQueue(numberedRecords(50));
    drain();
    // The pass stops at the failure instead of trying the 47 records behind it. Record 2 stays
    // first, so 48 records remain in their old order.
    EXPECT_EQ(server.requests().size(), 3);
    EXPECT_EQ(queue(), numberedRecords(50).mid(2));
}

TEST_F(AnalyticsEndpointTest, serverErrorsAndThrottlingKeepTheRecord)
{
    // An answer of 400 or 404 removes the record just like a success, so a record the endpoint
    // refuses cannot block those behind it. With 429 and the 5xx answers the same record stays for
    // a later pass.
    const struct
    {
        int status;
        bool kept;
    } cases[] = {{200, false}, {204, false}, {400, false}, {404, false}, {429, true}, {500, true}, {503, true}};
    for (const auto& c : cases) {
        server.setReply("/mp/collect", Reply::withStatus(c.status));
        // Replaces the whole queue, so a record kept in the round before does not add to this
        // round's count.
        setQueue({"{\"one\": 1}"});
        drain();
        EXPECT_EQ(queue().size(), c.kept ? 1 : 0) << c.status;
    }
}

TEST_F(AnalyticsEndpointTest, emptyEndpointOrNoNetworkKeepsRecordsUnsent)
{
    setQueue(numberedRecords(2));
    // Two separate conditions are tried one after the other. The network is put back before the
    // secret is emptied, so the second drain() is held up by the secret alone.
    KRNetworkEnvironment::setAvailabilityCheck([] { return false; });
    drain();
    KRNetworkEnvironment::setAvailabilityCheck([] { return true; });
    KRServerSettings::setAnalyticsApiSecret({});
    drain();
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(queue(), numberedRecords(2));
}

TEST_F(AnalyticsEndpointTest, withdrawnConsentStopsThePass)
{
    const auto count = std::make_shared<std::atomic_int>(0);
    // Consent goes away while the second post is still being answered, so the pass must check it
    // again between records and not just at its start.
    server.setHandler("/mp/collect", [count](const TestHttpServer::Request&) {
        if (++*count == 2)
            KRConfig::usageSituationSurveyEnabled(false);
        return Reply::withStatus(204);
    });
    setQueue(numberedRecords(10));
    drain();
    EXPECT_EQ(server.requests().size(), 2);
    // Asks for the key itself, since queue() would also be empty for a stored empty list. It shows
    // too that the stopped pass did not write its remaining records back.
    EXPECT_FALSE(KRConfig::lumicraftGroupUserDefaults()->hasStoredValueForKey(KRConfig::analyticsQueueKey));
}

TEST_F(AnalyticsEndpointTest, verificationModeLogsTheAnswerAndNoLogLineHoldsTheSecret)
{
    const LogCapture log;
    const TestDebugSettings debug({{"sendGAVerifyServer", true}});
    server.setReply(
        "/debug/mp/collect",
        Reply::ok(R"({"validationMessages": [{"fieldPath": "events", "description": "bad name"}]})", "application/json"));
    setQueue({"{}"});
    drain();
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.requests().first().target.startsWith("/debug/mp/collect?api_secret="));
    // The whole list is compared, so any further log line would fail the test. The fields come in
    // alphabetical order, not in the order of the reply.
    EXPECT_EQ(log.lines(),
              (QStringList{"********** GA4 Send Event Validation Log **********", "description : bad name",
                           "fieldPath : events", "********** Validation Log End **********"}));

    server.setReply("/debug/mp/collect", Reply::withStatus(500, "{}"));
    // The 500 answer keeps this record queued. No other is set before the address changes, so it
    // is the one that the unreachable port leaves behind in the last log line.
    setQueue({"{}"});
    drain();
    KRServerSettings::setAnalyticsEndpointBase(QStringLiteral("http://127.0.0.1:1"));
    drain();
    const QStringList lines = log.lines();
    EXPECT_TRUE(lines.contains("success"));
    EXPECT_TRUE(lines.last().contains("stays queued")) << lines.join('\n').toStdString();
    // The secret is part of the request's URL, so an error text that quotes the URL would carry it
    // into the log.
    EXPECT_FALSE(lines.join('\n').contains(QString::fromLatin1(secret)));
}

TEST_F(AnalyticsEndpointTest, quittingWithAStalledEndpointWaitsOnlyItsDeadlineAndKeepsEveryRecord)
{
    using namespace std::chrono_literals;
    // The endpoint answers its header, then never the body: each post would hold until the transfer's
    // own 20 s limit.
    server.setReply("/mp/collect", Reply::ok(QByteArray(100, 'x')).stallAfter(0));
    KRAnalytics4Manager& manager = KRAnalytics4Manager::sharedManager();
    const LogCapture log;

    // The first post already stalls, yet the later calls must still store their events: one exit,
    // three transitions and one app_end make the five records expected below.
    manager.sendWithinDeadline(2000ms, [&] {
        manager.sendExit(QStringLiteral("P1"), std::nullopt, 30);
        manager.sendScreenTransition({{"a", 1}, {"b", 2}, {"c", 3}});
        manager.sendAppEnd(KREngagement::none, 30, 0);
    });
    EXPECT_EQ(queue().size(), 5);
    // The stopped pass ends soon after, so nothing holds the end of the process either.
    const QDeadlineTimer patience(60000);
    // The call may return a little before the stopped pass has ended, so its end is awaited, with
    // a limit that turns a hang into a failed check.
    while (manager.isSending() && !patience.hasExpired())
        QThread::msleep(5);
    EXPECT_FALSE(manager.isSending());
    // The deadline stopped the stalled post: it neither ran to the transfer's limit nor was answered.
    const QStringList lines = log.lines();
    EXPECT_TRUE(lines.contains("An analytics record was not sent (stopped); it stays queued."))
        << lines.join('\n').toStdString();
    EXPECT_FALSE(lines.join('\n').contains("transfer failure")) << lines.join('\n').toStdString();

    server.setReply("/mp/collect", Reply::withStatus(204));
    // The server has already listed the stalled post. Without clearing, its exit event would
    // appear twice in the names below.
    server.clearRequests();
    drain();
    EXPECT_TRUE(queue().isEmpty());
    QStringList names;
    for (const QJsonObject& event : postedEvents())
        names << event.value("name").toString();
    EXPECT_EQ(names, (QStringList{"exit", "screen_transition", "screen_transition", "screen_transition", "app_end"}));
}

TEST_F(AnalyticsEndpointTest, quittingStopsAPassStillRunningFromTheStartAtItsDeadline)
{
    using namespace std::chrono_literals;
    server.setReply("/mp/collect", Reply::ok(QByteArray(100, 'x')).stallAfter(0));
    KRAnalytics4Manager& manager = KRAnalytics4Manager::sharedManager();
    // The start's record goes in a pass of its own, which the endpoint holds.
    manager.sendAppStart(KRLaunchType::normal);
    // Without a pass under way the rest would prove nothing, so the test ends here if the start's
    // record is not being held.
    ASSERT_TRUE(manager.isSending());
    constexpr auto deadline = 1000ms;

    // Quitting finds it running: its own events do not wait for it, the deadline does, and then
    // stops it, so nothing holds the end of the process. The endpoint never answers: had either
    // waited for it, this would not return.
    manager.sendWithinDeadline(deadline, [&] { manager.sendAppEnd(KREngagement::none, 30, 0); });
    while (manager.isSending())
        QThread::msleep(5);
    // The start's record and the quit's record are both still stored, because neither post was
    // answered.
    EXPECT_EQ(queue().size(), 2);
}

TEST_F(AnalyticsEndpointTest, aPassWritesTheSettingsFileOnceForTheRecordsItSent)
{
    setQueue(numberedRecords(120));
    const QString settings = KRConfig::lumicraftGroupUserDefaults()->filePath();
    // Every write of the settings file renames a new file over it. Its temporary name is watched
    // too: the system merges equal events that follow each other unread.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // The watch starts after setQueue(), whose own write must not be counted. It is set on the
    // directory, because a rename puts a new file in place and a watch on the old file would not
    // follow it.
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(QFileInfo(settings).absolutePath()).constData(),
                                  IN_MOVED_TO | IN_MOVED_FROM),
              0);
    drain();
    int writes = 0;
    alignas(inotify_event) char buffer[65536];
    // The descriptor does not block, so read() returns -1 once no event is left and the loop ends.
    // One read can return several events.
    for (ssize_t length; (length = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // Counts only renames onto the settings file's name. Events for other names and those
            // for the old name of a rename add 0.
            writes += (event->mask & IN_MOVED_TO) && event->len > 0
                && QFileInfo(settings).fileName() == QString::fromLocal8Bit(event->name);
            // An event is its fixed header plus len bytes of padded name, so the step differs from
            // event to event.
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    EXPECT_EQ(bodies(server.requests()), numberedRecords(120));
    EXPECT_TRUE(queue().isEmpty());
    EXPECT_EQ(writes, 3);  // passes of 50, 50 and 20
}

TEST_F(AnalyticsEndpointTest, aStoredQueueThatIsNotAListIsDroppedOnceAndLogged)
{
    // The plain string is the hard case: QVariant would turn it into a list of one text, and a
    // reader that just converts would post it as a record.
    const QVariant notLists[] = {QVariant(QStringLiteral("{\"n\": 1}")), QVariant(QVariantMap{{"n", 1}}), QVariant(5)};
    for (const QVariant& value : notLists) {
        const LogCapture log;
        server.clearRequests();
        KRConfig::lumicraftGroupUserDefaults()->setObject(value, KRConfig::analyticsQueueKey);
        drain();
        // The second pass must find nothing stored, so the message appears once and not at each
        // pass.
        drain();
        EXPECT_TRUE(server.requests().isEmpty()) << value.typeName();
        EXPECT_FALSE(KRConfig::lumicraftGroupUserDefaults()->hasStoredValueForKey(KRConfig::analyticsQueueKey));
        EXPECT_EQ(log.lines().filter("not a list").size(), 1) << value.typeName();
    }
}

TEST_F(AnalyticsEndpointTest, theQueueKeepsItsNewestRecordsUpToItsCapacity)
{
    const LogCapture log;
    KRServerSettings::setAnalyticsApiSecret({});  // nothing leaves the queue
    // Fills the queue exactly to its capacity, so the one event added next pushes out one record:
    // n 0 goes, n 1 becomes the first and the size stays 1000.
    setQueue(numberedRecords(1000));
    KRAnalytics4Manager::sharedManager().sendAppStart(KRLaunchType::normal);
    const QStringList kept = queue();
    ASSERT_EQ(kept.size(), 1000);
    EXPECT_EQ(kept.first(), numberedRecords(2).last());
    EXPECT_TRUE(kept.last().contains("app_start"));
    EXPECT_EQ(log.lines().filter("1 oldest dropped").size(), 1);
}

// Runs only as a child of twoProgramsSendEveryRecordOnce: queues 200 events while passes run.
TEST_F(AnalyticsEndpointTest, queuingChild)
{
    // A normal run of the suite also reaches this test. The variable is set only by the parent, so
    // there it is skipped.
    const QString base = qEnvironmentVariable("LUMICRAFT_TEST_ANALYTICS_BASE");
    if (base.isEmpty())
        GTEST_SKIP() << "runs only as a child of twoProgramsSendEveryRecordOnce";
    // The parent's suite and private root, shared by both children.
    qputenv("XDG_CONFIG_HOME", qgetenv("LUMICRAFT_TEST_SHARED_CONFIG"));
    qputenv("XDG_RUNTIME_DIR", qgetenv("LUMICRAFT_TEST_SHARED_RUNTIME"));
    // The fixture had pointed the endpoint at this child's own server. Both children must post to
    // the parent's, where the records are counted.
    KRServerSettings::setAnalyticsEndpointBase(base);
    const QString name = qEnvironmentVariable("LUMICRAFT_TEST_CHILD_NAME");
    for (int index = 0; index < 200; ++index)
        KRAnalytics4Manager::sharedManager().sendInfoLog(name + QString::number(index), false, false, std::nullopt);
    drain();
}

TEST_F(AnalyticsEndpointTest, twoProgramsSendEveryRecordOnce)
{
    // Both children are started before either is waited for, so that they queue and send at the
    // same time from one shared queue.
    QList<QProcess*> children;
    for (const char* name : {"a", "b"}) {
        auto* child = new QProcess;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LUMICRAFT_TEST_ANALYTICS_BASE", server.baseUrl());
        environment.insert("LUMICRAFT_TEST_CHILD_NAME", name);
        environment.insert("LUMICRAFT_TEST_SHARED_CONFIG", folders.configHome());
        environment.insert("LUMICRAFT_TEST_SHARED_RUNTIME", folders.runtimeDir());
        child->setProcessEnvironment(environment);
        child->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=AnalyticsEndpointTest.queuingChild"});
        children << child;
    }
    for (QProcess* child : children) {
        EXPECT_TRUE(child->waitForFinished(240000));
        EXPECT_EQ(child->exitCode(), 0) << child->readAll().toStdString();
        delete child;
    }
    // Sends whatever the children left in the shared queue when they ended.
    drain();

    QStringList received;
    for (const QJsonObject& event : postedEvents())
        received << event.value("params").toObject().value("info_id").toString();
    // Both sizes are needed. One record lost and another sent twice would still give 400 received,
    // but only 399 distinct.
    EXPECT_EQ(received.size(), 400);
    const QSet<QString> distinct(received.cbegin(), received.cend());
    EXPECT_EQ(distinct.size(), 400);
    EXPECT_TRUE(queue().isEmpty());
}
