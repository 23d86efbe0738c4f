// The web engine's pane against a page served on the loopback: it shows the page, and what the
// page starts (a link click, a redirect, a new window) is put to the policy and goes ahead only
// when the policy says so; a link click or a new window counts only when the user's own click on
// the link makes it, frames come only from the page's server, what the page's scripts ask to show
// is the program's own message, one at a time and holding no window, and a load that fails shows
// the pane's own message; a pane that loads nothing starts no engine. (The engine itself refuses a
// web page's navigation to file: addresses.)

#include "KRWebEngineFactory.h"
#include "KRWebEnginePane.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

const QByteArray noticePage = R"(<html><body>
<h1 id="title">Notice</h1>
<a id="web" href="/elsewhere.html">elsewhere</a>
<a id="popup" href="/popup.html" target="_blank">popup</a>
</body></html>)";

// A page that tries to leave on its own once loaded, and holds frames from its server and another.
QByteArray restlessPage(const QString& otherServer)
{
    return QStringLiteral(R"(<html><body>
<iframe src="/frame.html"></iframe>
<iframe src="%1/frame.html"></iframe>
<script>
window.addEventListener('load', function () {
  setTimeout(function () {
    window.open('/popup.html');
    location.href = '/elsewhere.html';
  }, 0);
});
</script>
</body></html>)")
        .arg(otherServer)
        .toUtf8();
}

// A page whose scripts go somewhere when the user clicks a part of it that is no link: in the
// click's own handler (also through a click of their own on a hidden link) and in a task after it.
const QByteArray busyPage = R"(<html><body>
<div id="blank" style="width: 300px; height: 120px"></div>
<a id="web" href="/elsewhere.html">elsewhere</a>
<a id="hidden" href="/synthetic.html" style="display: none">hidden</a>
<script>
document.getElementById('blank').addEventListener('click', function () {
  location.href = '/handler.html';
  document.getElementById('hidden').click();
  setTimeout(function () {
    location.href = '/timed.html';
    window.open('/popup.html');
    window.triedAll = true;
  }, 0);
});
</script>
</body></html>)";

// A page that asks to show messages in a loop once loaded, then asks two questions.
const QByteArray talkativePage = R"(<html><body>
<div id="blank" style="width: 300px; height: 120px"></div>
<script>
window.addEventListener('load', function () {
  for (var i = 0; i < 50; ++i)
    alert('<b>Notice</b> ' + i);
  window.answers = [confirm('Delete it?'), prompt('Your name?', 'Kato')];
});
</script>
</body></html>)";

// As the program does, the engine's needs are set before the test program makes its application object.
[[maybe_unused]] const bool engineApplicationPrepared = (KRWebEngineFactory::prepareApplication(), true);

class KRWebEnginePaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.setReply("/notice.html", TestHttpServer::Reply::ok(noticePage, "text/html"));
        server.setReply("/elsewhere.html", TestHttpServer::Reply::ok("<html>elsewhere</html>", "text/html"));
        server.setReply("/moved.html", TestHttpServer::Reply::redirect("/elsewhere.html"));
        server.setReply("/popup.html", TestHttpServer::Reply::ok("<html>popup</html>", "text/html"));
        server.setReply("/frame.html", TestHttpServer::Reply::ok("<html>frame</html>", "text/html"));
        server.setReply("/restless.html", TestHttpServer::Reply::ok(restlessPage(other.baseUrl()), "text/html"));
        server.setReply("/busy.html", TestHttpServer::Reply::ok(busyPage, "text/html"));
        server.setReply("/talkative.html", TestHttpServer::Reply::ok(talkativePage, "text/html"));
        other.setReply("/frame.html", TestHttpServer::Reply::ok("<html>other frame</html>", "text/html"));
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

    bool loadNotice() { return loadPage("/notice.html"); }
    bool loadPage(const char* path)
    {
        finished.clear();
        pane->load(server.url(path));
        return waitFor([&] { return !finished.isEmpty(); }, 60000) && finished.first();
    }
    QWebEngineView* view() const { return qobject_cast<QWebEngineView*>(pane->view()); }
    void run(const QString& script) { view()->page()->runJavaScript(script); }
    // The value of a script's expression once the page has given one that is not undefined.
    QVariant valueOnceSet(const QString& expression)
    {
        const auto value = std::make_shared<QVariant>();
        const auto answered = std::make_shared<bool>(true);
        waitFor(
            [&] {
                if (!*answered)
                    return false;
                if (value->typeId() == QMetaType::QVariantList)
                    return true;
                *answered = false;
                view()->page()->runJavaScript(
                    QStringLiteral("(function(){var v=(%1);return v===undefined?'(unset)':[v];})()").arg(expression),
                    [value, answered](const QVariant& result) {
                        *value = result;
                        *answered = true;
                    });
                return false;
            },
            20000);
        return value->toList().value(0);
    }
    // The program's messages of the page's scripts that show.
    QList<QMessageBox*> shownMessages() const
    {
        QList<QMessageBox*> shown;
        for (QMessageBox* message : pane->findChildren<QMessageBox*>(QStringLiteral("webPaneScriptMessage"))) {
            if (message->isVisible())
                shown.append(message);
        }
        return shown;
    }
    // The user's own click in the middle of the element, as the window system would send it.
    void clickElement(const char* id)
    {
        const auto centre = std::make_shared<QVariant>();
        view()->page()->runJavaScript(QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                                                     "return [r.left + r.width / 2, r.top + r.height / 2];})()")
                                          .arg(QLatin1String(id)),
                                      [centre](const QVariant& result) { *centre = result; });
        ASSERT_TRUE(waitFor([&] { return centre->isValid(); }, 20000));
        const QVariantList xy = centre->toList();
        ASSERT_EQ(xy.size(), 2);
        const QPointF at(xy[0].toDouble(), xy[1].toDouble());
        QWidget* target = view()->focusProxy() ? view()->focusProxy() : view();
        ASSERT_TRUE(hoverUntilThePageFeelsIt(target, at));
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &event);
        }
    }
    // The engine drops the window system's input to a page until it has taken the page's first
    // frames, so a click sent just after the load can vanish. A move of the mouse grants the page
    // nothing: it is sent, one at a time, until the page has seen one.
    bool hoverUntilThePageFeelsIt(QWidget* target, QPointF at)
    {
        run("if (window.movesSeen === undefined) { window.movesSeen = 0;"
            " document.addEventListener('mousemove', function () { ++window.movesSeen; }, true); }");
        struct Probe
        {
            bool answered = true;
            int seen = 0;
            int sent = 0;
        };
        const auto probe = std::make_shared<Probe>();
        return waitFor(
            [&] {
                if (probe->answered) {
                    probe->answered = false;
                    // The point moves by a pixel each time, so no move repeats the one before it.
                    const QPointF point = at + QPointF(probe->sent++ % 2, 0);
                    QMouseEvent move(QEvent::MouseMove, point, target->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                                     Qt::NoModifier);
                    QCoreApplication::sendEvent(target, &move);
                    view()->page()->runJavaScript(QStringLiteral("window.movesSeen"), [probe](const QVariant& seen) {
                        probe->seen = seen.toInt();
                        probe->answered = true;
                    });
                }
                return probe->seen > 0;
            },
            20000);
    }

    TestHttpServer other;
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

    clickElement("web");
    ASSERT_TRUE(waitFor([&] { return !asked.isEmpty(); }, 20000));
    EXPECT_EQ(asked.first(), qMakePair(server.url("/elsewhere.html"), KRWebPane::Navigation::LinkClick));

    // A redirect is the page's own loading.
    asked.clear();
    pane->load(server.url("/moved.html"));
    ASSERT_TRUE(waitFor([&] { return !asked.isEmpty(); }, 20000));
    EXPECT_EQ(asked.first(), qMakePair(server.url("/elsewhere.html"), KRWebPane::Navigation::Other));
    ASSERT_TRUE(loadNotice());

    asked.clear();
    clickElement("popup");
    ASSERT_TRUE(waitFor([&] { return !asked.isEmpty(); }, 20000));
    EXPECT_EQ(asked.first(), qMakePair(server.url("/popup.html"), KRWebPane::Navigation::NewWindow));

    EXPECT_EQ(view()->url(), server.url("/notice.html")) << "nothing refused was loaded";
    EXPECT_EQ(server.requestCount("/elsewhere.html"), 0);
    EXPECT_EQ(server.requestCount("/popup.html"), 0);

    // What the policy lets through is loaded in the pane.
    allow = true;
    finished.clear();
    clickElement("web");
    ASSERT_TRUE(waitFor([&] { return !finished.isEmpty(); }, 20000));
    EXPECT_EQ(view()->url(), server.url("/elsewhere.html"));
}

TEST_F(KRWebEnginePaneTest, scriptsAloneOpenNothingAndFramesComeOnlyFromThePagesServer)
{
    finished.clear();
    pane->load(server.url("/restless.html"));
    ASSERT_TRUE(waitFor([&] { return !finished.isEmpty(); }, 60000));
    ASSERT_TRUE(finished.first());
    // The page's script runs at its load's end; a click of the user's then proves the page alive
    // and every earlier request of the script handled.
    ASSERT_TRUE(waitFor([&] { return server.requestCount("/frame.html") == 1; }, 20000));
    run("document.body.insertAdjacentHTML('beforeend', '<a id=\"late\" href=\"/popup.html\" target=\"_blank\">late</a>')");
    clickElement("late");
    ASSERT_TRUE(waitFor([&] { return !asked.isEmpty() && asked.last().second == KRWebPane::Navigation::NewWindow; }, 20000));
    for (const auto& question : asked)
        EXPECT_NE(question.second, KRWebPane::Navigation::LinkClick) << question.first.toString().toStdString();
    EXPECT_EQ(asked.count(qMakePair(server.url("/popup.html"), KRWebPane::Navigation::NewWindow)), 1)
        << "only the user's click asked for a window";
    EXPECT_EQ(other.requestCount("/frame.html"), 0) << "a frame from another server";
    EXPECT_EQ(server.requestCount("/elsewhere.html"), 0);
    EXPECT_EQ(view()->url(), server.url("/restless.html"));

    // Scripts run by the page later, without a click, go nowhere either.
    asked.clear();
    run("document.getElementById('late').click(); window.open('/popup.html');");
    clickElement("late");
    ASSERT_TRUE(waitFor([&] { return !asked.isEmpty(); }, 20000));
    EXPECT_EQ(asked.size(), 1);
}

// While a load is under way the pane shows its progress, not the engine's view, which has nothing
// to draw yet; then the page, or the pane's own message where the page cannot be reached.
TEST_F(KRWebEnginePaneTest, aLoadShowsItsProgressThenThePageOrThePanesOwnMessage)
{
    finished.clear();
    pane->load(server.url("/notice.html"));
    EXPECT_TRUE(pane->isShowingProgress());
    EXPECT_FALSE(view()->isVisible());
    ASSERT_TRUE(waitFor([&] { return !finished.isEmpty(); }, -1));
    ASSERT_TRUE(finished.first());
    EXPECT_FALSE(pane->isShowingProgress());
    EXPECT_FALSE(pane->isShowingMessage());
    EXPECT_TRUE(view()->isVisible());

    quint16 closedPort = 0;
    {
        TestHttpServer gone;
        closedPort = gone.port();
    }
    // A server that is not there; an address the pane does not load (plain http elsewhere).
    const std::pair<QUrl, bool> unreachable[]
        = {{QUrl(QStringLiteral("http://127.0.0.1:%1/notice.html").arg(closedPort)), true},
           {QUrl(QStringLiteral("http://example.invalid/notice.html")), false}};
    for (const auto& [url, tried] : unreachable) {
        finished.clear();
        pane->load(url);
        EXPECT_EQ(pane->isShowingProgress(), tried) << "a page shown before cannot stand for this one";
        ASSERT_TRUE(waitFor([&] { return !finished.isEmpty(); }, 60000)) << url.toString().toStdString();
        EXPECT_FALSE(finished.first());
        EXPECT_TRUE(pane->isShowingMessage());
    }
    // Trying again shows the progress, not the message of the failed load, and then the page over
    // the whole pane, as the first time.
    finished.clear();
    pane->load(server.url("/notice.html"));
    EXPECT_TRUE(pane->isShowingProgress());
    ASSERT_TRUE(waitFor([&] { return !finished.isEmpty(); }, -1));
    EXPECT_TRUE(finished.first());
    EXPECT_FALSE(pane->isShowingMessage());
    EXPECT_TRUE(view()->isVisible());
    EXPECT_EQ(view()->size(), pane->size());
}

TEST_F(KRWebEnginePaneTest, whatScriptsStartAfterAClickThatIsOnNoLinkIsNoLinkClick)
{
    ASSERT_TRUE(loadPage("/busy.html"));
    clickElement("blank");
    ASSERT_EQ(valueOnceSet("window.triedAll"), QVariant(true));
    // The user's click on a link then proves every earlier request of the scripts handled.
    clickElement("web");
    ASSERT_TRUE(waitFor([&] { return !asked.isEmpty(); }, 20000));
    QStringList askedAbout;
    for (const auto& [url, navigation] : asked)
        askedAbout.append(QStringLiteral("%1 (%2)").arg(url.path()).arg(int(navigation)));
    EXPECT_EQ(asked,
              (QList<QPair<QUrl, KRWebPane::Navigation>>{{server.url("/elsewhere.html"), KRWebPane::Navigation::LinkClick}}))
        << "what the scripts started is not put to the policy; asked: " << askedAbout.join(", ").toStdString();
    for (const char* path : {"/handler.html", "/synthetic.html", "/timed.html", "/popup.html"})
        EXPECT_EQ(server.requestCount(path), 0) << path;
    EXPECT_EQ(view()->url(), server.url("/busy.html"));
}

TEST_F(KRWebEnginePaneTest, scriptDialogsAreTheProgramsOwnOneAtATimeAndHoldNoWindow)
{
    ASSERT_TRUE(loadPage("/talkative.html"));
    // The page's scripts ran to their end: each was answered at once, the questions declined.
    EXPECT_EQ(valueOnceSet("window.answers"), QVariant(QVariantList{false, QVariant()}));
    QList<QMessageBox*> shown = shownMessages();
    ASSERT_EQ(shown.size(), 1) << "one message at a time, whatever the page asks while it shows";
    EXPECT_EQ(shown.first()->text(), "<b>Notice</b> 0");
    EXPECT_EQ(shown.first()->textFormat(), Qt::PlainText);
    EXPECT_EQ(shown.first()->windowTitle(), QGuiApplication::applicationDisplayName());
    EXPECT_FALSE(shown.first()->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no window waits for the message";

    // Once the user has answered it, the page's next message shows.
    shown.first()->button(QMessageBox::Ok)->click();
    ASSERT_TRUE(shownMessages().isEmpty());
    run("alert('Again')");
    ASSERT_TRUE(waitFor([&] { return !shownMessages().isEmpty(); }, 20000));
    EXPECT_EQ(shownMessages().first()->text(), "Again");
    shownMessages().first()->button(QMessageBox::Ok)->click();

    // A page that asks whether to leave it (after a click of the user's, as the engine wants)
    // keeps the pane from nothing, and asks nothing.
    run("window.addEventListener('beforeunload', function (event) { event.preventDefault(); event.returnValue = ''; });");
    clickElement("blank");
    ASSERT_TRUE(loadNotice());
    EXPECT_EQ(view()->url(), server.url("/notice.html"));
    EXPECT_TRUE(shownMessages().isEmpty());
}

namespace {

// The keys that reach a widget (or its children, which pass on what they leave).
class KeysReaching : public QObject
{
public:
    explicit KeysReaching(QWidget* widget) { widget->installEventFilter(this); }
    QList<int> pressed;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            pressed.append(static_cast<QKeyEvent*>(event)->key());
        return false;
    }
};

}  // namespace

// A key the page has no use for (it has nothing to type in) goes on to the pane and the window
// around it, as from any other widget there: the program's own keys work over the page.
TEST_F(KRWebEnginePaneTest, keysThePageLeavesGoOnToThePane)
{
    ASSERT_TRUE(loadNotice());
    clickElement("title");
    const KeysReaching reaching(pane.get());
    QWidget* target = view()->focusProxy() ? view()->focusProxy() : view();
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
        QCoreApplication::sendEvent(target, &key);
    }
    ASSERT_TRUE(waitFor([&] { return !reaching.pressed.isEmpty(); }, 20000));
    EXPECT_EQ(reaching.pressed, QList<int>{Qt::Key_K});
}

namespace {

// Set in the environment of the program this test starts to end a pane's life at quit.
constexpr char kQuitRun[] = "LUMICRAFT_WEBPANE_QUIT_RUN";

// The run the test below starts: a pane with a page loaded, kept for the whole run as the purpose
// page keeps its own (in a static, no parent, never deleted), then the main loop is quit and the
// program ends.
void runUntilQuitWithAPaneKept()
{
    TestHttpServer server;
    server.setReply("/notice.html", TestHttpServer::Reply::ok(noticePage, "text/html"));
    KRWebEngineFactory factory;
    static QPointer<KRWebEnginePane> pane;
    pane = static_cast<KRWebEnginePane*>(factory.create(nullptr));
    ASSERT_NE(pane, nullptr);
    std::optional<bool> loaded;
    QObject::connect(pane, &KRWebPane::loadFinished, [&loaded](bool ok) { loaded = ok; });
    pane->load(server.url("/notice.html"));
    ASSERT_TRUE(waitFor([&] { return loaded.has_value(); }, -1));
    ASSERT_TRUE(*loaded);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_EQ(pane->view(), nullptr) << "the page ends with the main loop";
}

}  // namespace

// A pane kept for the whole run ends its page with the main loop, before the engine ends its
// profile (with the application object): the program's end is quiet, as is the engine's start.
TEST(KRWebEnginePaneQuitTest, aPaneKeptForTheRunEndsItsPageBeforeTheEngineQuietly)
{
    if (qEnvironmentVariableIsSet(kQuitRun)) {
        runUntilQuitWithAPaneKept();
        return;
    }
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kQuitRun), QStringLiteral("1"));
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    run.setProcessEnvironment(environment);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=KRWebEnginePaneQuitTest.*")});
    ASSERT_TRUE(run.waitForFinished(-1));
    const QString output = QString::fromLocal8Bit(run.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(run.readAllStandardError());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    for (const char* noise : {"WebEnginePage still not deleted", "qt.webenginecontext", "Sandboxing disabled"})
        EXPECT_FALSE(errors.contains(QLatin1String(noise))) << errors.toStdString();
}

namespace {

// The web engine's page processes this program has started and that still run.
int runningPageProcesses()
{
    int running = 0;
    const QString parent = QString::number(QCoreApplication::applicationPid());
    for (const QString& process : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...
        const QString line = QString::fromLocal8Bit(stat.readAll());
        const QStringList afterName = line.mid(line.lastIndexOf(u')') + 2).split(u' ');
        running += line.contains(QLatin1String("(QtWebEngineProc")) && afterName.value(1) == parent ? 1 : 0;
    }
    return running;
}

}  // namespace

// The web area's first entry without a network, as the purpose page makes it: a pane made on its
// own, put into the shown window's layout and shown, with nothing loaded. The engine does not start
// for it: there is no page to show.
TEST(KRWebEnginePaneWindowTest, aPaneThatHasLoadedNothingStartsNoEngine)
{
    KRWebEngineFactory::prepareApplication();
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->addWidget(new QLabel(QStringLiteral("Designs"), &window));
    window.show();
    ASSERT_TRUE(waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
    const int before = runningPageProcesses();

    KRWebEngineFactory factory;
    const QPointer<KRWebPane> pane = factory.create(nullptr);
    ASSERT_NE(pane, nullptr);
    pane->hide();
    column->addWidget(pane);
    pane->show();
    QApplication::processEvents();
    EXPECT_TRUE(pane->isVisible());
    EXPECT_EQ(runningPageProcesses(), before);
}
