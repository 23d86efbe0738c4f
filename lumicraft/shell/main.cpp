#include "AppDelegate.h"
#include "KRAlertController.h"
#include "KRAlertDialogPresenter.h"
#include "KRDeveloperLaunch.h"
#include "KRGraphicalSession.h"
#include "KRApplicationPoolWait.h"
#include "KRApplicationStartup.h"
#include "KRInstanceChannel.h"
#include "KRMainProgram.h"
#include "KRMainWindow.h"
#include "KRRunHome.h"
#include "KRUndecodableNameLink.h"
#include "KRWebEngineFactory.h"
#include "WNDebugObject.h"
#include "WNLog.h"

#include <QApplication>
#include <QDir>
#include <QThreadPool>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Without its display, the toolkit would abort with a text of its own.
    if (!KRGraphicalSession::isReachable(argc, argv))
        return EXIT_FAILURE;
    // Before anything reads HOME: a home that is not the user's own (root keeping a user's
    // environment) is not used, and a stand-in serves.
    const KRRunHome home = KRRunHome::settle();
    KRWebEngineFactory::prepareApplication();
    QApplication app(argc, argv);
    const KRApplicationPoolWait poolWait;
    // A file named by bytes that are not UTF-8 is reached through a readable link.
    const QStringList given = KRUndecodableNameLink::readableArguments(argc, argv);
    // The developer launch option names its own file, which is no open request.
    const std::optional<QString> design = KRDeveloperLaunch::designArgument(given);
    const QStringList arguments = KRDeveloperLaunch::withoutDesignArgument(given);
    const QStringList requests = KRInstanceChannel::requestsInArguments(arguments, QDir::currentPath());

    // Before any window: the program's identity, its instance lock (held until the process ends,
    // however it ends) and, for the copy that holds the lock, the session-bus name. A second start
    // hands its links and files to that copy and ends; one that cannot hand over (nothing to hand,
    // no session bus) goes on to the start-up, whose first check refuses it while the lock is another's.
    // A lock that cannot be held (anything but a regular file of the user's at its path, where a pipe
    // would hold the start for ever; a lock that does not open; no folder to keep it in) ends the
    // start with a message naming it and why: whether another copy runs cannot be known without it.
    KRApplicationStartup::nameProgram(QStringLiteral("Lumicraft"));
    home.log();
    // The errors of a start that ends here are shown before the start-up installs the rest.
    KRAlertPresenter::install(std::make_shared<KRAlertDialogPresenter>());
    KRInstanceChannel channel;
    const KRInstanceChannel::Outcome place = channel.start(requests, WNDebugObject::bundleIdentifier());
    if (place == KRInstanceChannel::LockUnusable) {
        KRAlertController::errorInstanceLockUnusable(*channel.lockFault());
        return EXIT_FAILURE;
    }
    if (place == KRInstanceChannel::Forwarded)
        return EXIT_SUCCESS;
    if (place == KRInstanceChannel::Quitting) {
        WNLog::sharedObject().writeLog(QStringLiteral("E:The running copy is quitting and did not take the files"));
        KRAlertController::errorRunningCopyQuits();
        return EXIT_FAILURE;
    }
    // This run's readable links go with the application object, once the pool's work has ended: the
    // application runs its post routines before it waits for the pool, and a link made after the
    // removal would leave a new folder until the next start's sweep. The wait is short, as a folder
    // listing under way stops when the program quits. A second start that handed its files on keeps
    // its links, for the running one to adopt.
    qAddPostRoutine([] {
        QThreadPool::globalInstance()->waitForDone();
        KRUndecodableNameLink::removeLinksOfThisProcess();
    });

    KRMainWindow window;
    window.setWindowTitle(QStringLiteral("Lumicraft"));
    window.resize(1200, 800);
    KRApplicationStartup::start(QStringLiteral("Lumicraft"));
    KRMainProgram::installServices(&window, std::make_shared<KRWebEngineFactory>());

    AppDelegate delegate(&window, arguments);
    QObject::connect(&channel, &KRInstanceChannel::openRequested, &delegate, &AppDelegate::openRequests);
    QObject::connect(&channel, &KRInstanceChannel::clipImageReceived, &delegate, &AppDelegate::receiveClipImage);
    channel.setIsQuitting([&delegate] { return delegate.isQuitting(); });
    delegate.openRequests(requests);
    // A start-up check failed and its error alert ended the application, or the user closed the splash.
    if (!delegate.applicationDidFinishLaunching())
        return delegate.wasSplashClosedByUser() ? EXIT_SUCCESS : EXIT_FAILURE;
    // The session's alert says why the file cannot be opened; the program ends once it is answered.
    if (design && !KRDeveloperLaunch::openDesign(*design))
        KRDeveloperLaunch::exitAfterAlerts(EXIT_FAILURE);
    return app.exec();
}
