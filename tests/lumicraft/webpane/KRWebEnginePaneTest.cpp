// The web engine's pane against a page served on the loopback: it shows the page, and what the
// page starts (a link click, a redirect, a new window) is put to the policy and goes ahead only
// when the policy says so. (The engine itself refuses a web page's navigation to file: addresses.)

#include "KRWebEngineFactory.h"
#include "KRWebEnginePane.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

const QByteArray noticePage = R"(<html><body>
<h1 id="title">Notice</h1>
<a id="web" href="/elsewhere.html">elsewhere</a>
<a id="popup" href="/popup.html" target="_blank">popup</a>
</body></html>)";

class KRWebEnginePaneTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { KRWebEngineFactory::prepareApplication(); }

    void SetUp() override
    {
        server.setReply("/notice.html", TestHttpServer::Reply::ok(noticePage, "text/html"));
        server.setReply("/elsewhere.html", TestHttpServer::Reply::ok("<html>elsewhere</html>", "text/html"));
        server.setReply("/moved.html", TestHttpServer::Reply::redirect("/elsewhere.html"));
        server.setReply("/popup.html", TestHttpServer::Reply::ok("<html>popup</html>", "text/html"));
        KRWebEngineFactory factory;
        ASSERT_TRUE(factory.isAvailable()) << "the web engine's page process is installed with it";
        pane.reset(static_cast<KRWebEnginePane*>(factory.create(nullptr)));
        pane->resize(640, 480);
        pane->show();
        QObject::connect(pane.get(), &KRWebPane::loadFinished, [this](bool ok) { finished.append(ok); });
        pane->setNavigationPolicy([this](const QUrl& url, KRWebPane::Navigation navigation) {
            asked.append({url, navigation});
            return allow;
        });
    }

    bool loadNotice()
    {
        finished.clear();
        pane->load(server.url("/notice.html"));
        return waitFor([&] { return !finished.isEmpty(); }, 60000) && finished.first();
    }
    QWebEngineView* view() const { return qobject_cast<QWebEngineView*>(pane->view()); }
    void run(const QString& script) { view()->page()->runJavaScript(script); }

    TestHttpServer server;
    std::unique_ptr<KRWebEnginePane> pane;
    QList<QPair<QUrl, KRWebPane::Navigation>> asked;
    bool allow = false;
    QList<bool> finished;
};

}  // namespace

TEST_F(KRWebEnginePaneTest, whatThePageStartsIsPutToThePolicyAndRefusedNavigationsStayAway)
{
    ASSERT_TRUE(loadNotice());
    EXPECT_TRUE(asked.isEmpty()) << "the program's own load is not asked about";
    EXPECT_EQ(view()->url(), server.url("/notice.html"));

    run("document.getElementById('web').click()");
    ASSERT_TRUE(waitFor([&] { return !asked.isEmpty(); }, 20000));
    EXPECT_EQ(asked.first(), qMakePair(server.url("/elsewhere.html"), KRWebPane::Navigation::LinkClick));

    // A redirect is the page's own loading.
    asked.clear();
    pane->load(server.url("/moved.html"));
    ASSERT_TRUE(waitFor([&] { return !asked.isEmpty(); }, 20000));
    EXPECT_EQ(asked.first(), qMakePair(server.url("/elsewhere.html"), KRWebPane::Navigation::Other));
    ASSERT_TRUE(loadNotice());

    asked.clear();
    run("window.open('/popup.html')");
    ASSERT_TRUE(waitFor([&] { return !asked.isEmpty(); }, 20000));
    EXPECT_EQ(asked.first(), qMakePair(server.url("/popup.html"), KRWebPane::Navigation::NewWindow));

    waitFor([] { return false; }, 500);
    EXPECT_EQ(view()->url(), server.url("/notice.html")) << "nothing refused was loaded";
    EXPECT_EQ(server.requestCount("/elsewhere.html"), 0);
    EXPECT_EQ(server.requestCount("/popup.html"), 0);

    // What the policy lets through is loaded in the pane.
    allow = true;
    finished.clear();
    run("document.getElementById('web').click()");
    ASSERT_TRUE(waitFor([&] { return !finished.isEmpty(); }, 20000));
    EXPECT_EQ(view()->url(), server.url("/elsewhere.html"));
}
