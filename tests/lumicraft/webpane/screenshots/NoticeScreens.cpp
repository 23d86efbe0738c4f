// Pictures of the notice sheet showing a notice page served on the loopback in the web engine's
// pane, of the same sheet when its server cannot be reached, of the preferences window and of the analytics consent window, for people to look at
// (scripts/screenshots runs this under Xvfb). Each is taken from the screen, where the web
// engine's drawing is.

#include "KRApplicationShellStandIn.h"
#include "KRInformationWindow.h"
#include "KRSettingsWindow.h"
#include "KRUsageSituationSurveyWindow.h"
#include "KRWebEngineFactory.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

const QByteArray noticePage = R"(<html><head><meta charset="utf-8"><style>
body { font-family: sans-serif; margin: 32px; color: #333; }
h1 { font-size: 22px; border-bottom: 2px solid #4a90d9; padding-bottom: 8px; }
.box { background: #f2f6fb; border-radius: 8px; padding: 16px; }
</style></head><body>
<h1>New designs for the season</h1>
<div class="box"><p>Forty new card and calendar designs are ready to use.</p>
<p><a href="https://www.varnel.com/lumicraft/news">Read more on our site</a></p>
<p><a href="lumicraft://1/select?TCA=LA_CD">Choose a card design</a></p></div>
</body></html>)";

bool saveWindow(QWidget* window, const QString& path)
{
    waitFor([] { return false; }, 300);
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(window->winId());
    const bool saved = picture.save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char** argv)
{
    KRWebEngineFactory::prepareApplication();
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));

    auto shell = std::make_shared<KRApplicationShellStandIn>();
    KRApplicationShell::install(shell);
    shell->mainWindow()->resize(1000, 700);
    shell->mainWindow()->move(0, 0);
    shell->mainWindow()->show();
    KRWebPaneFactory::install(std::make_shared<KRWebEngineFactory>());

    TestHttpServer server;
    server.setReply("/appinfo/lumicraft/information/n1/index.html", TestHttpServer::Reply::ok(noticePage, "text/html"));
    bool ok = true;
    {
        KRInformationWindow notice;
        bool loaded = false;
        if (!notice.showInformationWindow(server.url("/appinfo/lumicraft/information/n1/index.html"), {})) {
            std::printf("no web pane\n");
            return 1;
        }
        QObject::connect(notice.informationWebView(), &KRWebPane::loadFinished, [&](bool) { loaded = true; });
        ok &= waitFor([&] { return loaded; }, 60000);
        waitFor([] { return false; }, 1500);
        ok &= saveWindow(notice.window(), folder + "/notice-sheet.png");
        notice.closeDidClick();
    }
    {
        // Nothing listens on port 1 of this computer, as when the notices' server is out of reach.
        KRInformationWindow notice;
        bool ended = false;
        notice.showInformationWindow(QUrl(QStringLiteral("http://127.0.0.1:1/information/index.html")), {});
        QObject::connect(notice.informationWebView(), &KRWebPane::loadFinished, [&](bool) { ended = true; });
        ok &= waitFor([&] { return ended; }, 60000);
        ok &= saveWindow(notice.window(), folder + "/notice-sheet-unreachable.png");
        notice.closeDidClick();
    }
    {
        KRSettingsWindow preferences;
        preferences.showWindow();
        preferences.window()->move(40, 40);
        ok &= saveWindow(preferences.window(), folder + "/preferences.png");
        preferences.close();
    }
    {
        KRUsageSituationSurveyWindow consent;
        QTimer::singleShot(0, [&] {
            ok &= saveWindow(consent.window(), folder + "/consent.png");
            consent.stopModal(KRModalResponse::cancel);
        });
        consent.showUsageSituationSurveyWindow({});
    }
    KRApplicationShell::install(nullptr);
    return ok ? 0 : 1;
}
