// A look at a sheet over the main window, for people checking the alert and sheet layout by eye:
//   xvfb-run -a KRSheetDemo out.png
// shows the main window, attaches the loading sheet, asks the save-on-quit confirmation over it,
// writes a screenshot of the whole screen to the given file and quits.

#include "KRAlertController.h"
#include "KRApplicationShell.h"
#include "KRLoadingWindowController.h"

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
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("sheet-demo.png");

    auto& shell = KRApplicationShell::sharedManager();
    auto* mainWindow = static_cast<QMainWindow*>(shell.mainWindow());
    auto* status = new QLabel;
    status->setAlignment(Qt::AlignCenter);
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
    QTimer::singleShot(200, [&] { loading.beginModalSheet([](int) {}); });
    QTimer::singleShot(1500, [&] {
        QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
        const bool saved = shot.save(output);
        std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(output));
        ::_exit(saved ? 0 : 1);
    });
    QTimer::singleShot(400, [] {
        const KRConfirmResult result = KRAlertController::confEditAppTerminate();
        std::fprintf(stderr, "answer %d\n", int(result));
    });
    return app.exec();
}
