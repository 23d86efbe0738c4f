// The main program's stand-in downloads still open the application download page through the
// server links: the redirect service (a loopback server here) decides the page.

#include "KRProgramStandIns.h"

#include "KRTemplateDownloadServices.h"
#include "TestHttpServer.h"
#include "WNUpdatelinkSettings.h"
#include "network/KRNetworkEnvironment.h"
#include "network/KRNetworkUtils.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(KRProgramStandIns, theApplicationDownloadPageIsWhereTheRedirectServiceSends)
{
    TestHttpServer server;
    server.setHandler("/redirect.aspx", [&server](const TestHttpServer::Request& request) {
        // Any other query is redirected to the server's root, so a wrong link ends at a different
        // page and fails the comparison below.
        if (request.query.contains("PRN=Lumicraft_Update"))
            return TestHttpServer::Reply::redirect("/download/lumicraft.html");
        return TestHttpServer::Reply::redirect(server.baseUrl().toUtf8() + "/");
    });
    server.setReply("/download/lumicraft.html", TestHttpServer::Reply::ok("download", "text/html"));
    // Both settings are static and outlive the test, so their values are kept for restoring at the
    // end.
    const QString savedRedirect = WNUpdatelinkSettings::redirectServiceBase();
    const QString savedDomain = WNUpdatelinkSettings::homePageDomain();
    WNUpdatelinkSettings::setRedirectServiceBase(server.baseUrl());
    WNUpdatelinkSettings::setHomePageDomain(QStringLiteral("127.0.0.1:%1").arg(server.port()));
    KRNetworkEnvironment::setAvailabilityCheck([] { return true; });
    QList<QUrl> opened;
    // Records the address instead of starting a browser. It refers to a local list, so it has to
    // be removed before the test returns.
    KRNetworkUtils::setBrowserOpener([&opened](const QUrl& url) { opened << url; });

    KRProgramStandIns::install();
    KRTemplateDownloadServices::shared().openApplicationDownloadPage();
    // The page is opened only after the redirect has been answered, which needs the event loop;
    // WaitForMoreEvents sleeps between events instead of spinning.
    while (opened.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(opened, QList<QUrl>{server.url("/download/lumicraft.html")});

    KRTemplateDownloadServices::install(nullptr);
    KRNetworkUtils::setBrowserOpener({});
    KRNetworkEnvironment::setAvailabilityCheck({});
    WNUpdatelinkSettings::setRedirectServiceBase(savedRedirect);
    WNUpdatelinkSettings::setHomePageDomain(savedDomain);
}
