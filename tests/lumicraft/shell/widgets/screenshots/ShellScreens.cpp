// Pictures of the splash half-way through a real start-up, of the About window, and of the main
// window with its File and Edit menus open, for people to look at (scripts/screenshots runs this
// under Xvfb). The start-up runs in a temporary home over the
// build's built-in content, with one simulated photo printer and no network.

#include "AppDelegate.h"
#include "KRApplicationShellStandIn.h"
#include "KRMainWindow.h"
#include "KRMenu.h"
#include "KRMenuItem.h"
#include "KRContentsManager.h"
#include "network/KRNetworkEnvironment.h"
#include "KRPrinterManager.h"
#include "KRSplashWindow.h"
#include "SimulatedPrinters.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(home.filePath("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.filePath("run").toUtf8());
    qputenv("XDG_DATA_DIRS", QByteArray(LUMICRAFT_SHARE_DIR));
    QCoreApplication::setOrganizationDomain(QStringLiteral("varnel.com"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumicraft"));
    KRContentsManager::setResourcePath(QStringLiteral(LUMICRAFT_SHARE_DIR "/lumicraft"));
    KRApplicationShell::install(std::make_shared<KRApplicationShellStandIn>());
    KRNetworkEnvironment::setAvailabilityCheck([] { return false; });

    SimulatedPrinters printers;
    printers.describe(QStringLiteral("photo.json"), kPhotoPrinter);
    const auto facade = SimulatedPrinters::facade();
    KRStartupChecks::Environment environment = KRStartupChecks::Environment::standard();
    environment.printerManager = [&facade]() -> KRPrinterManager& {
        static KRPrinterManager manager(*facade);
        return manager;
    };

    KRSplashWindow splash;
    splash.setStartupEnvironment(environment);
    bool splashSaved = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!splashSaved && splash.indicator() && splash.indicator()->value() >= 50)
            splashSaved = splash.window()->grab().save(folder + "/startup-splash.png");
    });
    watch.start(20);
    bool finished = false;
    splash.showSplashWindow([&finished] { finished = true; });
    watch.stop();

    KRSplashWindow about;
    bool aboutSaved = false;
    QTimer::singleShot(300, &about, [&] {
        aboutSaved = about.window()->grab().save(folder + "/startup-about.png");
        about.window()->close();
    });
    about.showAboutLumicraftWindow();

    // The main window as the program shows it after the splash (without the selection pages, whose
    // factories are not registered here), then with a menu open.
    KRMainWindow window;
    window.resize(1000, 680);
    AppDelegate delegate(&window, {QStringLiteral("Lumicraft")});
    delegate.showMainWindow();
    KRMenu::setMenuStatusWithPage(1);
    QStringList menusSaved;
    for (const char* identifier : {"file", "edit"}) {
        if (QLatin1String(identifier) == QLatin1String("edit")) {
            // The edit menu as the edit page offers it while a text is being edited.
            KRMenu::setMenuStatusWithPage(3);
            KRMenu::editStringEnabled(true);
        }
        QMenu* menu = delegate.mainMenu()->itemWithIdentifier(QLatin1String(identifier))->menu();
        QTimer::singleShot(300, menu, [&, menu, identifier] {
            if (menu->grab().save(folder + "/main-menu-" + identifier + ".png"))
                menusSaved.append(QLatin1String(identifier));
            menu->close();
        });
        menu->exec(window.mapToGlobal(QPoint(10, 30)));
    }
    KRMenu::editStringEnabled(false);
    KRMenu::setMenuStatusWithPage(1);
    const bool windowSaved = window.grab().save(folder + "/main-window.png");

    if (!finished || !splashSaved || !aboutSaved || !windowSaved || menusSaved.size() != 2) {
        std::fprintf(stderr, "start-up pictures incomplete (finished %d, splash %d, about %d, window %d, menus %d)\n", finished,
                     splashSaved, aboutSaved, windowSaved, int(menusSaved.size()));
        return 1;
    }
    return 0;
}
