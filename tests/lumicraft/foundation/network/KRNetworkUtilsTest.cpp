/*
 * Runs the KRNetworkUtils functions against a loopback HTTP server and checks both the values they
 * return and the requests they send. The fixture points the service addresses at that server,
 * swaps the network check and the browser opener, and undoes this after each test. A test scripts
 * replies by path, makes its call, then reads the server's request record, clearing it first where
 * earlier traffic would spoil a count. Because the swapped settings belong to the whole process, a
 * value left behind would reach the next test.
 */
#include "network/KRNetworkUtils.h"

#include "KRConfig.h"
#include "KRLocalization.h"
#include "TestDebugSettings.h"
#include "TestHttpServer.h"
#include "TestUserFolders.h"
#include "WNUpdatelinkSettings.h"
#include "network/KRNetworkEnvironment.h"
#include "network/KRServerSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

using Reply = TestHttpServer::Reply;

namespace {

// These must match the requested paths byte for byte, since requestsTo compares with ==. Queries
// are recorded apart from the path and do not belong here.
const QByteArray helpPath = "/appinfo/lumicraft/redirect/lumicraft/help.php";
const QByteArray templatesPath = "/fun/data/artwell_templates/";
const QByteArray configPath = "/contents/lumicraft/config.json";

// One loopback server standing in for the redirect service, the support and the content server;
// fresh user folders, a network that is there, and a browser opener that records.
class KRNetworkUtilsTest : public ::testing::Test
{
protected:
    // Reads the old values before the first setter runs; in the other order TearDown would restore
    // the test's own addresses.
    void SetUp() override
    {
        savedLocale = QLocale();
        savedRedirect = WNUpdatelinkSettings::redirectServiceBase();
        savedDomain = WNUpdatelinkSettings::homePageDomain();
        savedSupport = KRServerSettings::supportServerBase();
        savedContent = KRServerSettings::contentServerBase();
        savedVersion = QCoreApplication::applicationVersion();
        WNUpdatelinkSettings::setRedirectServiceBase(server.baseUrl());
        // The domain is host and port without a scheme, unlike the base addresses around it, so
        // the server's root counts as the home page.
        WNUpdatelinkSettings::setHomePageDomain(QStringLiteral("127.0.0.1:%1").arg(server.port()));
        KRServerSettings::setSupportServerBase(server.baseUrl());
        KRServerSettings::setContentServerBase(server.baseUrl());
        // Makes the outcome independent of the network of the machine that runs the tests.
        KRNetworkEnvironment::setAvailabilityCheck([] { return true; });
        KRNetworkUtils::setBrowserOpener([this](const QUrl& url) { opened << url; });
        // Three parts on purpose: the help test expects KRV=4.1, so the patch number has to be
        // dropped on the way into the query.
        QCoreApplication::setApplicationVersion(QStringLiteral("4.1.2"));
    }

    void TearDown() override
    {
        QLocale::setDefault(savedLocale);
        WNUpdatelinkSettings::setRedirectServiceBase(savedRedirect);
        WNUpdatelinkSettings::setHomePageDomain(savedDomain);
        KRServerSettings::setSupportServerBase(savedSupport);
        KRServerSettings::setContentServerBase(savedContent);
        KRNetworkEnvironment::setAvailabilityCheck({});
        // The opener holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        KRNetworkUtils::setBrowserOpener({});
        QCoreApplication::setApplicationVersion(savedVersion);
    }

    // Keeps the order of arrival. The target of a redirect is recorded under its own path, so
    // following one does not raise the count for the first path.
    QList<TestHttpServer::Request> requestsTo(const QByteArray& path) const
    {
        QList<TestHttpServer::Request> found;
        for (const auto& request : server.requests())
            if (request.path == path)
                found << request;
        return found;
    }

    // Declared before the server, so the folders exist before it starts and are removed only after
    // it has gone.
    TestUserFolders folders;
    TestHttpServer server;
    QList<QUrl> opened;
    QLocale savedLocale;
    QString savedRedirect, savedDomain, savedSupport, savedContent, savedVersion;
};

}  // namespace

// The handler decides by the PRN value: Lumicraft_Template leads to the template list, anything
// else to the server's root. The first call must return the address it ended at, the second no
// value, even though the root answers with a page. Both targets share one host and port, so the
// host alone cannot be the reason for a refusal.
TEST_F(KRNetworkUtilsTest, contentsBaseFollowsTheRedirectServiceAndRefusesTheHomePage)
{
    server.setHandler("/redirect.aspx", [this](const TestHttpServer::Request& request) {
        if (request.query.contains("PRN=Lumicraft_Template"))
            return Reply::redirect("/contents/templates/");
        return Reply::redirect(server.baseUrl().toUtf8() + "/");
    });
    server.setReply("/contents/templates/", Reply::ok("list"));
    server.setReply("/", Reply::ok("home"));

    struct Case
    {
        std::optional<QString> krv;
        // Null means the KRV item must be missing altogether. The ampersands on both sides pin the
        // whole value, so 4.1.2 would not pass for 4.1.
        const char* expectedKRV;
    } cases[] = {{QStringLiteral("4.1"), "&KRV=4.1&"}, {std::nullopt, nullptr}};
    for (const Case& c : cases) {
        // Without this the second round would also count the first round's request and fail the
        // size check.
        server.clearRequests();
        EXPECT_EQ(KRNetworkUtils::templateDownloadURLWithKRV(c.krv), server.url("/contents/templates/"));
        const auto asked = requestsTo("/redirect.aspx");
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].query.contains("CTI=104"));
        EXPECT_TRUE(asked[0].query.endsWith("&PRN=Lumicraft_Template")) << asked[0].query.toStdString();
        EXPECT_EQ(asked[0].query.contains("KRV="), c.expectedKRV != nullptr);
        if (c.expectedKRV) {
            EXPECT_TRUE(asked[0].query.contains(c.expectedKRV));
        }
    }

    EXPECT_EQ(KRNetworkUtils::artwellTemplateDownloadURLWithKRV(QStringLiteral("4.1")), std::nullopt);

    // The refused artwell call above also went to /redirect.aspx and would be counted below.
    server.clearRequests();
    // Has to outlive the call below, as its destructor takes the debug settings out again.
    const TestDebugSettings staging({{QStringLiteral("isStagingAccess"), true}});
    KRNetworkUtils::templateDownloadURLWithKRV(std::nullopt);
    ASSERT_EQ(requestsTo("/redirect.aspx").size(), 1);
    EXPECT_TRUE(requestsTo("/redirect.aspx").first().query.contains("&CN2=SO&"));
}

// Two calls end at the same final address, so only the recorded queries show what the staging
// setting changed. The last part separates an HTTP error from a missing answer: the first still
// yields an address, the second yields none.
TEST_F(KRNetworkUtilsTest, helpURLCarriesVersionLanguageAndStagingAndEndsWhereRedirectsEnd)
{
    server.setReply(helpPath, Reply::redirect("/help/final.html"));
    server.setReply("/help/final.html", Reply::ok("help", "text/html"));
    // Looked up in the same way as any localized text, so the expected query holds in whatever
    // language the tests run.
    const QByteArray language = KRLocalizedString(QStringLiteral("help_lang_code")).toUtf8();

    EXPECT_EQ(KRNetworkUtils::helpURL(), server.url("/help/final.html"));
    {
        // The inner scope ends the staging setting here; the 404 check further down expects a
        // query without STG again.
        TestDebugSettings debug({{QStringLiteral("isHelpStagingAccess"), true}});
        EXPECT_EQ(KRNetworkUtils::helpURL(), server.url("/help/final.html"));
    }
    const auto asked = requestsTo(helpPath);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].query, "KRV=4.1&LNG=" + language);
    EXPECT_EQ(asked[1].query, "KRV=4.1&LNG=" + language + "&STG=TRUE");

    // With no redirect to follow, the address that was asked is returned, query included, despite
    // the error status.
    server.setReply(helpPath, Reply::withStatus(404));
    EXPECT_EQ(KRNetworkUtils::helpURL(), server.url(QString::fromUtf8(helpPath + "?KRV=4.1&LNG=" + language)));
    // Nothing is expected to listen on port 1, so the connection fails and there is no final
    // address to return.
    KRServerSettings::setSupportServerBase(QStringLiteral("http://127.0.0.1:1"));
    EXPECT_EQ(KRNetworkUtils::helpURL(), std::nullopt);
}

TEST_F(KRNetworkUtilsTest, artwellPageReportsUsageOnlyUnderConsent)
{
    KRConfig::usageSituationSurveyEnabled(true);
    const auto withConsent = KRNetworkUtils::artwellURL();
    // Consent is read when the address is built, so the same call now gives LOG=OFF. It stays off
    // for the debug address below.
    KRConfig::usageSituationSurveyEnabled(false);
    const auto withoutConsent = KRNetworkUtils::artwellURL();
    ASSERT_TRUE(withConsent && withoutConsent);
    EXPECT_EQ(withConsent->toString(), server.baseUrl() + "/fun/artwell/app?EXE=BUILTIN_LUMICRAFT&LOG=ON");
    EXPECT_EQ(withoutConsent->query(), QStringLiteral("EXE=BUILTIN_LUMICRAFT&LOG=OFF"));

    // The debug address replaces the whole built-in one, and its %@ is filled with ON or OFF. With
    // consent still off, LOG=%@ becomes LOG=OFF.
    TestDebugSettings debug({{QStringLiteral("ArtwellURL"), QStringLiteral("http://staging.invalid/app?LOG=%@")}});
    EXPECT_EQ(KRNetworkUtils::artwellURL(), QUrl(QStringLiteral("http://staging.invalid/app?LOG=OFF")));
}

TEST_F(KRNetworkUtilsTest, templateListAsksByRegionAndAnswersOnlyStatus200)
{
    server.setReply(templatesPath, Reply::ok("[1,2]", "application/json"));
    // The default locale decides the query: Japan asks with local=jp, the United Kingdom with
    // local=ww. It is process-wide, and TearDown sets the old one back.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_EQ(KRNetworkUtils::getArtwellTemplateInfo(), QByteArray("[1,2]"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(KRNetworkUtils::getArtwellTemplateInfo(), QByteArray("[1,2]"));
    const auto asked = requestsTo(templatesPath);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].query, "local=jp");
    EXPECT_EQ(asked[1].query, "local=ww");

    // The error reply carries a body, so the check shows that the text "missing" is not handed on
    // as a template list.
    server.setReply(templatesPath, Reply::withStatus(404, "missing"));
    EXPECT_EQ(KRNetworkUtils::getArtwellTemplateInfo(), std::nullopt);
}

// An error status and a refused connection both count as unreachable. The check asks with HEAD,
// which gets the status without transferring the body.
TEST_F(KRNetworkUtilsTest, reachabilityNeedsStatus200)
{
    server.setReply("/ok", Reply::ok("x"));
    server.setReply("/missing", Reply::withStatus(404));
    EXPECT_TRUE(KRNetworkUtils::isEnableURL(server.url("/ok")));
    EXPECT_FALSE(KRNetworkUtils::isEnableURL(server.url("/missing")));
    EXPECT_FALSE(KRNetworkUtils::isEnableURL(QUrl(QStringLiteral("http://127.0.0.1:1/closed"))));
    EXPECT_EQ(server.requests().first().method, "HEAD");
}

TEST_F(KRNetworkUtilsTest, configurationIsStoredInItsFolderOnlyWhenServed)
{
    server.setReply(configPath, Reply::ok("{\"a\": 1}", "application/json"));
    ASSERT_TRUE(KRNetworkUtils::downloadAppConfig());
    const QString stored = KRNetworkUtils::appConfigFolder() + "/config.json";
    // Shows that the file lands in the test's own folders and not in those of the user running it.
    EXPECT_TRUE(stored.startsWith(folders.runtimeDir()));
    QFile file(stored);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "{\"a\": 1}");

    server.setReply(configPath, Reply::withStatus(404));
    EXPECT_FALSE(KRNetworkUtils::downloadAppConfig());

    // Emptied so that the last check can prove that no request at all leaves when the network is
    // reported as absent.
    server.clearRequests();
    KRNetworkEnvironment::setAvailabilityCheck([] { return false; });
    EXPECT_FALSE(KRNetworkUtils::downloadAppConfig());
    EXPECT_TRUE(server.requests().isEmpty());
}

// Each reply would run far past a limit if it were read to its end. The announced 2 GiB can be
// refused by its length; without a length, the bytes have to be counted as they come. The trickle
// is only 100 bytes, so size cannot stop it: at one byte a second it needs about 100 seconds, and
// only a time limit ends it.
TEST_F(KRNetworkUtilsTest, endlessOrTricklingAnswersEndWithinTheirLimitsAndStoreNothing)
{
    using namespace std::chrono_literals;
    constexpr qint64 configLimitMs = 10'000;
    // Room for a slow machine: a call passes if it returns within 12 000 ms.
    constexpr qint64 slackMs = 2'000;
    struct Case
    {
        const char* fault;
        Reply reply;
    };
    // The shift is done in qint64 because 2 << 30 is 2147483648, one more than a 32-bit int can
    // hold.
    const Case cases[] = {
        {"2 GiB body", Reply::generated(qint64(2) << 30)},
        {"2 GiB body without length", Reply::generated(qint64(2) << 30).withoutLength()},
        {"one byte a second", Reply::ok(QByteArray(100, 'c')).slow(1, 1000ms)},
    };
    for (const Case& c : cases) {
        server.setReply(configPath, c.reply);
        server.setReply(templatesPath, c.reply);
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(KRNetworkUtils::downloadAppConfig()) << c.fault;
        EXPECT_LE(clock.elapsed(), configLimitMs + slackMs) << c.fault;
        // The folders are new for this test, so a file found here could only be left from one of
        // these broken downloads.
        EXPECT_FALSE(QFileInfo::exists(KRNetworkUtils::appConfigFolder() + "/config.json")) << c.fault;
        // The template list is asked for with the oversized bodies only, and after the clock was
        // read, so its time does not count.
        if (QByteArray(c.fault).startsWith("2 GiB")) {
            EXPECT_EQ(KRNetworkUtils::getArtwellTemplateInfo(), std::nullopt) << c.fault;
        }
    }
}

// Only http and https addresses may reach the opener; other schemes and a missing address are
// dropped silently. Comparing the whole list also pins the order and shows that nothing was opened
// twice.
TEST_F(KRNetworkUtilsTest, browserReceivesOnlyWebAddresses)
{
    for (const char* address : {"https://example.org/a", "http://example.org/b", "file:///etc/passwd",
                                "lumicraft://open?file=x", "javascript:alert(1)"})
        KRNetworkUtils::openInBrowserWithURL(QUrl(QString::fromLatin1(address)));
    KRNetworkUtils::openInBrowserWithURL(std::nullopt);
    EXPECT_EQ(opened, (QList<QUrl>{QUrl("https://example.org/a"), QUrl("http://example.org/b")}));
}
