// A look at a sheet over the main window, for people checking the alert and sheet layout by eye:
//   xvfb-run -a KRSheetDemo out
// shows the main window and attaches the loading sheet (screenshot out-sheet.png), asks the
// save-on-quit confirmation over it (screenshot out-confirmation.png) and quits.

#include "KRAlertController.h"
#include "KRLoadingWindowController.h"
#include "KRMainWindowShell.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("sheet-demo");
    const auto screenshot = [&output](const char* suffix) {
        const QString path = output + QLatin1String(suffix);
        const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(path);
        std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
        return saved;
    };

    QMainWindow window;
    window.resize(900, 600);
    KRApplicationShell::install(std::make_shared<KRMainWindowShell>(&window));
    QMainWindow* mainWindow = &window;
    KRApplicationShell& shell = KRApplicationShell::sharedManager();
    auto* status = new QLabel;
    status->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    mainWindow->setCentralWidget(status);
    mainWindow->move(40, 40);
    mainWindow->show();

    QTimer statusTimer;
    QObject::connect(&statusTimer, &QTimer::timeout, [&] {
        status->setText(QStringLiteral("Main window - modal status %1, menus %2")
                            .arg(shell.modalStatus())
                            .arg(shell.modalStatus() ? QStringLiteral("disabled") : QStringLiteral("enabled")));
    });
    statusTimer.start(50);

    KRLoadingWindowController loading;
    QTimer::singleShot(200, [&] { loading.beginModalSheet([](KRModalResponse) {}); });
    QTimer::singleShot(350, [&] { screenshot("-sheet.png"); });
    // The confirmation runs its own modal loop, so the last screenshot ends the process.
    QTimer::singleShot(1500, [&] { ::_exit(screenshot("-confirmation.png") ? 0 : 1); });
    QTimer::singleShot(400, [] {
        const KRConfirmResult result = KRAlertController::confEditAppTerminate();
        std::fprintf(stderr, "answer %d\n", int(result));
    });
    return app.exec();
}
