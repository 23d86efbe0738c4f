/*
 * Drives the update controller through whole start sequences against a local server that picks its
 * answer by the CTI in the query. The tests compare three traces of a run: the queries the server
 * saw, the reports the delegate received and the lists the controller stored. Failures are
 * injected per CTI to show how often a step is retried and what a retry asks. Callbacks may arrive
 * on other threads, so a run is awaited through a future, and shared records are guarded by
 * mutexes.
 */
#include "WNCenUpdateController.h"

#include "WNDebugObject.h"
#include "WNLog.h"
#include "WNPropertyListSerialization.h"
#include "WNUpdatelinkSettings.h"

#include "TestHttpServer.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <future>
#include <map>
#include <mutex>

#include <gtest/gtest.h>

using Reply = TestHttpServer::Reply;

namespace {

const QByteArray kQueryPath = "/dsc/du/01/DriverUpdateInfo";

// Writes one record in the service's form. The leading CR LF separates the header from the line
// before it, so records can simply be appended to one another. An empty free field leaves out its
// line altogether.
QString serviceRecord(const QString& name, const QString& freeField = {})
{
    QString text = QStringLiteral("\r\n[%1;Win;MacI10]\r\nDriverVersion=1.0").arg(name);
    if (!freeField.isEmpty())
        text += QStringLiteral("\r\nScannerDriver=") + freeField;
    return text;
}

// The service's answer per CTI for the model PX-1; PX-9, SC-9 and PX-2 belong to other products.
const std::map<int, QString> kAnswers = {
    {60, serviceRecord("PX-1", "Tool") + serviceRecord("PX-9", "Other")},
    {61, serviceRecord("Tool") + serviceRecord("ToolInfo")},
    {4, serviceRecord("PX-1", "SC-1") + serviceRecord("PX-9", "SC-9")},
    {45, serviceRecord("PX-1")},
    {98, serviceRecord("SC-1") + serviceRecord("PX-1") + serviceRecord("SC-9")},
    {15, serviceRecord("SC-1") + serviceRecord("PX-1") + serviceRecord("SC-9")},
    {81, serviceRecord("PX-1", "DIR:x")},
    {58, serviceRecord("NetTool")},
    {64, serviceRecord("PX-1") + serviceRecord("PX-1_NWFW") + serviceRecord("PX-2")},
    {63, serviceRecord("Body") + serviceRecord("Body")},
};

// Records the delegate's reports, which arrive on worker threads.
class RecordingDelegate : public WNCenUpdateControllerDelegate
{
public:
    void willSendRequest(quint64 step) override { add(QStringLiteral("will %1").arg(step)); }
    void didStartAccess(quint64 count) override { add(QStringLiteral("start %1").arg(count)); }
    void didFinishAllRequest(quint64 count) override { add(QStringLiteral("finish %1").arg(count)); }

    // Returns a copy made under the lock, so a test can inspect it while further reports might
    // still arrive.
    QStringList reports() const
    {
        std::lock_guard lock(mMutex);
        return mReports;
    }

private:
    void add(const QString& report)
    {
        std::lock_guard lock(mMutex);
        mReports.append(report);
    }

    // Mutable because the const reports() has to lock it too.
    mutable std::mutex mMutex;
    QStringList mReports;
};

// How a start sequence ended.
struct Outcome
{
    bool succeeded = false;
    // Can stay empty on failure: an answer that holds no list ends a request without any error to
    // report.
    std::optional<NetfetchError> error;
};

// A loopback service answering in mode 5, in an English locale.
class WNCenUpdateControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedLocale = QLocale();
        savedTestHost = WNUpdatelinkSettings::internalTestHostBase();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Mode 5 takes its base from this setting, which sends the controller's queries to the
        // local server.
        WNUpdatelinkSettings::setInternalTestHostBase(server.baseUrl());
        server.setHandler(kQueryPath, [this](const TestHttpServer::Request& request) { return answer(request); });
    }
    void TearDown() override
    {
        QLocale::setDefault(savedLocale);
        WNUpdatelinkSettings::setInternalTestHostBase(savedTestHost);
    }

    // Answers one query, or fails it while the table still holds failures for its CTI. The lock
    // pairs with failCTI(), which changes the same table from the test's side.
    Reply answer(const TestHttpServer::Request& request)
    {
        const int cti = QUrlQuery(QString::fromLatin1(request.query)).queryItemValue(QStringLiteral("CTI")).toInt();
        std::lock_guard lock(mutex);
        // A CTI that was not prepared gets a fresh entry of 0 here and succeeds. A positive count
        // goes down by one per query, so 2 means two errors and then the real answer; -1 stays as
        // it is and fails without end.
        if (int& failures = failuresLeft[cti]; failures != 0) {
            failures = failures > 0 ? failures - 1 : failures;
            return Reply::withStatus(500, "unavailable");
        }
        // at() throws for an unlisted CTI, so a new kind of request needs an entry in kAnswers
        // first.
        return Reply::ok(kAnswers.at(cti).toUtf8(), "text/plain");
    }

    // Makes the CTI answer 500 this many times (-1: always).
    void failCTI(int cti, int times)
    {
        std::lock_guard lock(mutex);
        failuresLeft[cti] = times;
    }

    // The CTI and language of every query so far, in order.
    QList<int> askedCTIs() const
    {
        QList<int> result;
        for (const auto& request : server.requests())
            result.append(QUrlQuery(QString::fromLatin1(request.query)).queryItemValue(QStringLiteral("CTI")).toInt());
        return result;
    }
    QStringList askedLanguages() const
    {
        QStringList result;
        for (const auto& request : server.requests())
            result.append(QUrlQuery(QString::fromLatin1(request.query)).queryItemValue(QStringLiteral("LG2")));
        return result;
    }

    // Gives a controller with empty lists. Tests that count queries rely on this, since a
    // controller that already has its lists asks nothing.
    std::shared_ptr<WNCenUpdateController> makeController()
    {
        return WNCenUpdateController::initWithModelNames({QStringLiteral("PX-1")}, WNCenURLMode::testHostUpdateInfo,
                                                         noDebugSettings);
    }

    // Runs a start sequence (region none: startAccess) and waits for its end.
    static Outcome run(const std::shared_ptr<WNCenUpdateController>& controller,
                       std::optional<WNCenUpdateController::Region> region = std::nullopt)
    {
        // Shared so that both callbacks can own it. The sequence must end in one callback and once
        // only, as a second set_value would throw.
        auto promise = std::make_shared<std::promise<Outcome>>();
        auto success = [promise] { promise->set_value({true, std::nullopt}); };
        auto failure = [promise](const std::optional<NetfetchError>& error) { promise->set_value({false, error}); };
        if (region)
            controller->startAccessWithRegion(*region, success, failure);
        else
            controller->startAccess(success, failure);
        // Blocks without a time limit until one of the callbacks has run.
        return promise->get_future().get();
    }

    TestHttpServer server;
    // Shared by the controllers of a test, so that no debug switch changes the mode they are
    // given.
    WNDebugObject noDebugSettings{QString()};
    std::mutex mutex;
    // Guarded by the mutex above. 0 answers normally, a positive number fails that many times, -1
    // fails every time.
    std::map<int, int> failuresLeft;
    QLocale savedLocale;
    QString savedTestHost;
};

// Tells a list that was not stored, shown as "(none)", from a stored list without records.
QStringList names(const std::shared_ptr<WNCenUpdateModels>& list)
{
    return list ? list->names() : QStringList{QStringLiteral("(none)")};
}

}  // namespace

TEST_F(WNCenUpdateControllerTest, startAccessAsksTheTenKindsInOrderAndStoresTheirLists)
{
    // Declared before the controller, which gets a plain pointer to it, so that it outlives the
    // controller's handle.
    RecordingDelegate delegate;
    auto controller = makeController();
    controller->setDelegate(&delegate);
    const Outcome outcome = run(controller);
    ASSERT_TRUE(outcome.succeeded);

    // The order matters beyond neatness: CTI 4 has to come before 98 and 15, because the printer
    // records name the scanners those two ask for.
    EXPECT_EQ(askedCTIs(), (QList<int>{60, 61, 4, 45, 98, 15, 81, 58, 64, 63}));
    EXPECT_EQ(askedLanguages(), QStringList(10, QStringLiteral("EN")));
    EXPECT_EQ(delegate.reports(),
              (QStringList{"start 10", "will 1", "will 2", "will 3", "will 4", "will 5", "will 6", "will 7", "will 8", "will 9",
                           "will 10", "finish 10"}));
    EXPECT_EQ(names(controller->productSoftwareInfo()), QStringList{"PX-1"});
    // Lists run from the last record of the answer to the first, which is why ToolInfo comes
    // before Tool.
    EXPECT_EQ(names(controller->bundleSoftware()), (QStringList{"ToolInfo", "Tool"}));
    EXPECT_EQ(names(controller->printerDriver()), QStringList{"PX-1"});
    EXPECT_EQ(names(controller->psDriver()), QStringList{"PX-1"});
    // PX-1's printer record carries SC-1 in its free field, so SC-1 joins the names to keep. SC-9
    // is dropped because it was named by PX-9, a model that was not asked for.
    EXPECT_EQ(names(controller->scannerDriver2()), (QStringList{"PX-1", "SC-1"})) << "the printer's scanner plus modelNames";
    EXPECT_EQ(names(controller->scannerDriver()), (QStringList{"PX-1", "SC-1"}));
    EXPECT_EQ(names(controller->usersManual()), QStringList{"PX-1"});
    EXPECT_EQ(names(controller->varnelNetSoftware()), QStringList{"NetTool"});
    // The _NWFW record is kept although PX-1 alone was asked for, while PX-2 is filtered out.
    EXPECT_EQ(names(controller->fwUpdateHeader()), (QStringList{"PX-1_NWFW", "PX-1"}));
    EXPECT_EQ(names(controller->fwUpdateBody()), (QStringList{"Body", "Body"}));
    // Comes from the free field of PX-1's product record; "Other" belonged to PX-9 and went with
    // it.
    EXPECT_EQ(controller->targetSoftwareNames(), QStringList{"Tool"});

    server.clearRequests();
    ASSERT_TRUE(run(controller).succeeded);
    EXPECT_EQ(server.requests().size(), 0) << "every list answers from the cache";
}

TEST_F(WNCenUpdateControllerTest, sixFailedAttemptsEndTheSequenceInItsFailureBlock)
{
    QTemporaryDir logFolder;
    const QString logPath = logFolder.filePath(QStringLiteral("log"));
    QFile(logPath).open(QIODevice::WriteOnly);  // the logger appends to an existing file
    WNLog& log = WNLog::sharedObject();
    // The log object is shared by the whole process, so its level and path are kept and put back.
    const auto savedLevel = log.logLevel();
    const auto savedPath = log.logPath();
    log.setLogLevel(1);
    log.setLogPath(logPath);

    failCTI(4, -1);
    RecordingDelegate delegate;
    auto controller = makeController();
    controller->setDelegate(&delegate);
    const Outcome outcome = run(controller);
    // Restored before the first assertion, since a failing ASSERT leaves the test at once.
    log.setLogLevel(savedLevel);
    log.setLogPath(savedPath);

    EXPECT_FALSE(outcome.succeeded);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, 500);
    // The printer driver step is tried six times, and then the sequence stops: CTI 45 and the
    // steps after it are not asked.
    EXPECT_EQ(askedCTIs(), (QList<int>{60, 61, 4, 4, 4, 4, 4, 4}));
    // Giving up sets the count back to 0, while a step that succeeds keeps its number of failures.
    EXPECT_EQ(controller->printerDriverServerAccessCount(), 0u);
    // Lists from the steps before the failure stay stored; the failed step and the later ones have
    // none.
    EXPECT_TRUE(controller->productSoftwareInfo() && controller->bundleSoftware());
    EXPECT_FALSE(controller->printerDriver() || controller->psDriver() || controller->fwUpdateBody());
    // Retries are not reported again, so step 3 appears once, and no finish follows.
    EXPECT_EQ(delegate.reports(), (QStringList{"start 10", "will 1", "will 2", "will 3"}));

    QFile file(logPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList failures;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.contains("requestPrinterDriver failed"))
            failures.append(QString::fromUtf8(line));
    // Has to hold before the loop, which indexes the six lines directly.
    ASSERT_EQ(failures.size(), 6);
    for (int count = 1; count <= 6; ++count)
        EXPECT_TRUE(
            failures.at(count - 1).endsWith(QStringLiteral("requestPrinterDriver failed for the %1 time(s)").arg(count)))
            << failures.at(count - 1).toStdString();
}

TEST_F(WNCenUpdateControllerTest, aBodyThatIsNotUtf8CountsAsAFailedAttempt)
{
    // The bytes 0xFF and 0xFE do not occur in UTF-8, so the body arrives as a success without
    // text, and the step has to turn that into a failure.
    server.setReply(kQueryPath, Reply::ok("[A;MacI10]\xff\xfe", "text/plain"));
    auto controller = makeController();
    auto promise = std::make_shared<std::promise<Outcome>>();
    controller->requestFWUpdateBody(
        [promise](const auto&) {
            promise->set_value({true, std::nullopt});
        },
        [promise](const auto& error) {
            promise->set_value({false, error});
        });
    const Outcome outcome = promise->get_future().get();
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_FALSE(outcome.error) << "an answer without a list fails with no error";
    // The limit of six holds for a request made on its own too, not just within a sequence.
    EXPECT_EQ(server.requestCount(kQueryPath), 6);
}

TEST_F(WNCenUpdateControllerTest, regionsChooseThePrinterDriverLanguageAndRetriesAskTheDefaultQuestion)
{
    using Region = WNCenUpdateController::Region;
    // E2 and JA ask in their own language; the values 0, 1 and 9 ask for WW.
    const std::pair<Region, const char*> regions[]
        = {{Region(0), "WW"}, {Region(1), "WW"}, {Region::E2, "E2"}, {Region::JA, "JA"}, {Region(9), "WW"}};
    for (const auto& [region, language] : regions) {
        // The positions checked below count from the start of one run. The controller is new for
        // each region too, as stored lists would suppress the queries.
        server.clearRequests();
        ASSERT_TRUE(run(makeController(), region).succeeded);
        // Position 2 is the printer driver query, after CTI 60 and 61. Position 3 is CTI 45, which
        // keeps the library's language whatever the region.
        EXPECT_EQ(askedLanguages().at(2), QLatin1String(language)) << quint64(region);
        EXPECT_EQ(askedLanguages().at(3), QStringLiteral("EN")) << quint64(region);
    }

    server.clearRequests();
    // One failure for the printer drivers and two for CTI 98 let both steps succeed within their
    // six attempts.
    failCTI(4, 1);
    failCTI(98, 2);
    RecordingDelegate delegate;
    auto controller = makeController();
    controller->setDelegate(&delegate);
    ASSERT_TRUE(run(controller, WNCenUpdateController::Region::JA).succeeded);
    EXPECT_EQ(askedCTIs().mid(2, 3), (QList<int>{4, 4, 45}));
    EXPECT_EQ(askedLanguages().mid(2, 2), (QStringList{"JA", "EN"})) << "the retry asks in the library's language";
    // SC-1 was part of the first question alone. By the third, successful attempt only PX-1 is
    // asked for, so SC-1's record is filtered out. CTI 15 did not fail and keeps both.
    EXPECT_EQ(names(controller->scannerDriver2()), QStringList{"PX-1"}) << "the retry asks with modelNames only";
    EXPECT_EQ(names(controller->scannerDriver()), (QStringList{"PX-1", "SC-1"}));
    EXPECT_EQ(controller->printerDriverServerAccessCount(), 1u) << "success keeps the count";
    EXPECT_EQ(controller->scannerDriver2ServerAccessCount(), 2u);
    // CTI 98 is the fifth step. It took three attempts, yet it is announced once.
    EXPECT_EQ(delegate.reports().count(QStringLiteral("will 5")), 1);
}

TEST_F(WNCenUpdateControllerTest, stagingSwitchAndSoftwareLookups)
{
    QTemporaryDir folder;
    const QString settingsPath = folder.filePath(QStringLiteral("debug.plist"));
    ASSERT_TRUE(WNPropertyListSerialization::writePropertyList(QVariantMap{{QStringLiteral("StagingAccess"), true}},
                                                               settingsPath, WNPropertyListSerialization::Format::Xml));
    QFile::setPermissions(settingsPath, QFile::ReadOwner | QFile::WriteOwner);
    const WNDebugObject staging(settingsPath);
    // The staging switch overrides the mode passed in, and does so even for a download mode, which
    // becomes staging update information. Without the switch the mode is kept.
    EXPECT_EQ(WNCenUpdateController::initWithModelNames({}, WNCenURLMode::downloadInfo, staging)->urlMode(),
              WNCenURLMode::stagingUpdateInfo);
    EXPECT_EQ(WNCenUpdateController::initWithModelNames({}, WNCenURLMode::downloadInfo, noDebugSettings)->urlMode(),
              WNCenURLMode::downloadInfo);

    auto controller = makeController();
    EXPECT_EQ(controller->softwareModelForName(QStringLiteral("Tool")), nullptr) << "nothing stored yet";
    // The lists are set directly, so the lookups below need no server.
    controller->setBundleSoftware(WNCenBundleSoftware::initWithDataString(serviceRecord("Tool") + serviceRecord("a:b")));
    controller->setVarnelNetSoftware(
        WNCenVarnelNetSoftware::initWithDataString(serviceRecord("NetTool") + serviceRecord("a:b")));
    // A plain name is looked up in the bundle software, and a suffix of 58 selects the network
    // software instead. In "a:b:58" the last colon marks the suffix, which leaves the name a:b.
    // Without the suffix, a:b finds nothing although both lists hold such a record.
    const std::pair<const char*, const char*> cases[] = {
        {"Tool", "Tool"},     {"NetTool:58", "NetTool"}, {"NetTool:61", nullptr},
        {"Tool:58", nullptr}, {"a:b:58", "a:b"},         {"a:b", nullptr},
    };
    for (const auto& [name, found] : cases) {
        const auto model = controller->softwareModelForName(QString::fromLatin1(name));
        // Compared as optionals, so a null model matches a case that expects nothing, without
        // dereferencing it.
        EXPECT_EQ(model ? model->name() : std::nullopt,
                  found ? std::optional<QString>(QString::fromLatin1(found)) : std::nullopt)
            << name;
    }
    EXPECT_EQ(controller->softwareInfoForName(QStringLiteral("NetTool:61")), nullptr);
}
