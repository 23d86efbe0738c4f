#include "KRApplicationShell.h"
#include "KRApplicationStartup.h"
#include "KRMainWindowShell.h"
#include "KRToolChannel.h"
#include "KRToolPrintManager.h"
#include "KRToolProgram.h"
#include "KRToolUtility.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>

#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList files = KRToolUtility::filesInArguments(app.arguments(), QDir::currentPath());

    // One tool runs: a second start hands its files to the running one and ends.
    KRToolChannel channel;
    switch (channel.claim(files)) {
    case KRToolChannel::Forwarded:
    case KRToolChannel::AlreadyRunning:
        return EXIT_SUCCESS;
    case KRToolChannel::Owner:
    case KRToolChannel::NoBus:
        break;
    }

    QMainWindow window;
    KRApplicationStartup::start(QStringLiteral("LumicraftTool"));
    KRToolProgram::installServices();
    KRApplicationShell::install(std::make_shared<KRMainWindowShell>(&window));
    window.setWindowTitle(QStringLiteral("Lumicraft Tool"));
    window.resize(480, 360);
    window.show();

    // Files given while a job set runs wait for its end.
    KRToolPrintManager& printManager = KRToolPrintManager::sharedManager();
    QStringList waiting;
    const auto printFiles = [&](const QStringList& paths) {
        waiting << paths;
        if (printManager.isPrinting() || waiting.isEmpty())
            return;
        printManager.printItemWithPaths(std::exchange(waiting, {}), {});
    };
    QObject::connect(&channel, &KRToolChannel::openFilesRequested, &app, printFiles);
    QObject::connect(&printManager, &KRToolPrintManager::printingEnded, &app, [&] { printFiles({}); });
    printFiles(files);
    return app.exec();
}
