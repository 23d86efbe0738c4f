/*
 * Checks how a server link is put together, turned into a URL and followed to its final address.
 * The fixture swaps the default locale and two library settings before a test and puts them back
 * afterwards, so the expected texts can name JA, JP and the loopback port. The text tests compare
 * urlString() piece by piece in the order of the append calls. The resolving tests give the server
 * its replies first, then call redirectURL() or isBadLink() and count the requests that arrived.
 */
#include "WNGoVarnelServerURL.h"

#include "NetfetchTimeouts.h"
#include "TestHttpServer.h"
#include "WNSystemPreferenceManager.h"
#include "WNUpdatelinkSettings.h"

#include <QLocale>

#include <gtest/gtest.h>

using Reply = TestHttpServer::Reply;

namespace {

// Points the library at a loopback server and a Japanese locale for one test.
class WNGoVarnelServerURLTest : public ::testing::Test
{
protected:
    // The old values must be read before the first setter runs, since these are process-wide and
    // TearDown has nothing else to restore them from.
    void SetUp() override
    {
        savedLocale = QLocale();
        savedBase = WNUpdatelinkSettings::redirectServiceBase();
        savedDomain = WNUpdatelinkSettings::homePageDomain();
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        WNUpdatelinkSettings::setRedirectServiceBase(server.baseUrl());
        // The port belongs to the domain here: the server's own root then counts as the home page,
        // which the bad link test relies on.
        WNUpdatelinkSettings::setHomePageDomain(QStringLiteral("127.0.0.1:%1").arg(server.port()));
    }

    void TearDown() override
    {
        QLocale::setDefault(savedLocale);
        WNUpdatelinkSettings::setRedirectServiceBase(savedBase);
        WNUpdatelinkSettings::setHomePageDomain(savedDomain);
    }

    // GoogleTest builds a new fixture for each test, so the replies and the request list start
    // empty every time.
    TestHttpServer server;
    WNSystemPreferenceManager debian12{QStringLiteral("12")};
    QLocale savedLocale;
    QString savedBase;
    QString savedDomain;
};

}  // namespace

TEST_F(WNGoVarnelServerURLTest, buildsTheLinkTextsExactly)
{
    WNGoVarnelServerURL fresh(debian12);
    // A link without values already ends in "?", and each value brings its own "&", which is why
    // the full texts below contain "?&CTI=".
    EXPECT_TRUE(fresh.urlString().endsWith(QStringLiteral("/redirect.aspx?")));

    WNGoVarnelServerURL update(debian12);
    update.appendCTI(104);
    update.appendPreferredLG2();
    update.appendPreferredCN2();
    update.appendPreferredOSV();
    update.appendPRN(QStringLiteral("Lumicraft_Update"));
    EXPECT_EQ(update.urlString(),
              server.baseUrl() + QStringLiteral("/redirect.aspx?&CTI=104&LG2=JA&CN2=JP&OSV=LINUX_12&PRN=Lumicraft_Update"));

    // Zero is a value like any other (CTI=0), two blanks become two underscores, and a pair
    // lacking its value or its key leaves no trace, not even an "&".
    WNGoVarnelServerURL others(debian12);
    others.appendCTI(0);
    others.appendPRN(QStringLiteral("Two  Blanks"));
    others.appendValue(std::nullopt, QStringLiteral("KRV"));
    others.appendValue(QStringLiteral("1.0"), std::nullopt);
    others.appendWSI(7);
    others.appendLVL(2);
    others.appendPreferredOSC();
    others.appendSID(QStringLiteral("s1"));
    others.appendPSI4(QStringLiteral("p4"));
    others.appendCN2(QStringLiteral("SO"));
    EXPECT_TRUE(others.urlString().endsWith(
        QStringLiteral("/redirect.aspx?&CTI=0&PRN=Two__Blanks&WSI=7&LVL=2&OSC=MI&SID=s1&PSI4=p4&CN2=SO")));
}

TEST_F(WNGoVarnelServerURLTest, preferredValuesMissingFromLocaleOrSystemAddNothing)
{
    // Esperanto without a territory still has a language code but no country, so LG2 is added
    // while CN2 is skipped; a system without a version likewise drops OSV.
    QLocale::setDefault(QLocale(QLocale::Esperanto, QLocale::AnyTerritory));
    const WNSystemPreferenceManager unknownSystem(std::nullopt);
    WNGoVarnelServerURL link(unknownSystem);
    link.appendPreferredLG2();
    link.appendPreferredCN2();
    link.appendPreferredOSV();
    EXPECT_TRUE(link.urlString().endsWith(QStringLiteral("/redirect.aspx?&LG2=EO")));
    EXPECT_EQ(link.cn2(), std::nullopt);
    EXPECT_EQ(link.osv(), std::nullopt);
}

TEST_F(WNGoVarnelServerURLTest, urlDecodesEscapesAndRefusesTextsThatAreNoUrl)
{
    WNGoVarnelServerURL link(debian12);
    link.appendValue(QStringLiteral("A%2DB"), QStringLiteral("SID"));
    ASSERT_TRUE(link.url());
    EXPECT_TRUE(link.url()->toString().endsWith(QStringLiteral("&SID=A-B")));

    // A raw blank, an escaped blank, an escaped non-ASCII letter and a malformed escape each leave
    // the link without a URL. Such a link is not a bad link: isBadLink() needs a resolved address
    // to say yes.
    for (const char* value : {"a b", "a%20b", "caf%C3%A9", "a%ZZ"}) {
        WNGoVarnelServerURL bad(debian12);
        bad.appendSID(QString::fromLatin1(value));
        EXPECT_EQ(bad.url(), std::nullopt) << value;
        EXPECT_EQ(bad.redirectURL(), std::nullopt) << value;
        EXPECT_FALSE(bad.isBadLink()) << value;
    }
    // The refusal comes before any network access.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(WNGoVarnelServerURLTest, resolvesOnceToTheFinalAddressOfTheRedirects)
{
    // The handler passes the query on, so the first hop leads to an address that depends on the
    // link's values.
    server.setHandler("/redirect.aspx",
                      [](const TestHttpServer::Request& request) { return Reply::redirect("/step?" + request.query); });
    server.setReply("/step", Reply::redirect("/downloads/update.html", 301));
    server.setReply("/downloads/update.html", Reply::ok("page"));

    WNGoVarnelServerURL link(debian12);
    link.appendCTI(104);
    link.appendPreferredLG2();
    link.appendPreferredCN2();
    link.appendPreferredOSV();
    link.appendPRN(QStringLiteral("Lumicraft_Update"));

    EXPECT_EQ(link.redirectURL(), server.url("/downloads/update.html"));
    EXPECT_EQ(link.redirectURL(), server.url("/downloads/update.html"));
    EXPECT_FALSE(link.isBadLink());
    // Three requests are the three hops of a single resolution; the second redirectURL() and
    // isBadLink() answer from the kept address.
    ASSERT_EQ(server.requests().size(), 3);
    EXPECT_EQ(server.requests()[0].target, "/redirect.aspx?&CTI=104&LG2=JA&CN2=JP&OSV=LINUX_12&PRN=Lumicraft_Update");
}

TEST_F(WNGoVarnelServerURLTest, aResolutionEndingOnTheHomePageIsABadLink)
{
    // The home page counts with and without its closing slash. A new link is needed per round
    // because a resolved one keeps its address.
    for (const QByteArray& home : {QByteArray("/"), QByteArray("")}) {
        server.setReply("/redirect.aspx", Reply::redirect(server.baseUrl().toLatin1() + home));
        server.setReply("/", Reply::ok("home"));
        WNGoVarnelServerURL link(debian12);
        link.appendCTI(104);
        EXPECT_TRUE(link.isBadLink()) << home.toStdString();
    }
    // Same host but another path: the host alone does not make a link bad.
    server.setReply("/redirect.aspx", Reply::redirect("/other/"));
    server.setReply("/other/", Reply::ok("page"));
    WNGoVarnelServerURL good(debian12);
    EXPECT_FALSE(good.isBadLink());
}

TEST_F(WNGoVarnelServerURLTest, withoutAResponseNothingIsKeptAndTheNextCallAsksAgain)
{
    // The limits are process-wide, so they are saved here and restored on the last line. The
    // checks between are EXPECT, not ASSERT, because a fatal failure would return early and leave
    // the short limits to later tests.
    const NetfetchTimeouts requestLimits = NetfetchTimeouts::requestDefaults();
    const NetfetchTimeouts downloadLimits = NetfetchTimeouts::downloadDefaults();
    NetfetchTimeouts shortLimits;
    shortLimits.lowSpeedBytesPerSecond = 100;
    shortLimits.lowSpeedTime = std::chrono::seconds(1);
    NetfetchTimeouts::setDefaults(shortLimits, shortLimits);
    server.setReply("/redirect.aspx", Reply::ok(QByteArray(100, 'x')).stallAfter(1));

    WNGoVarnelServerURL link(debian12);
    EXPECT_EQ(link.redirectURL(), std::nullopt);
    EXPECT_FALSE(link.isBadLink());
    // One request comes from redirectURL() and one from isBadLink(): a failed resolution is not
    // remembered.
    EXPECT_EQ(server.requestCount("/redirect.aspx"), 2);
    NetfetchTimeouts::setDefaults(requestLimits, downloadLimits);
}
