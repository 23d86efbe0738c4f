#include "KRApplicationPoolWait.h"
#include "KRApplicationStartup.h"
#include "KRGraphicalSession.h"
#include "KRRunHome.h"
#include "KRToolAppDelegate.h"
#include "KRToolChannel.h"
#include "KRToolMemory.h"
#include "KRToolPrintManager.h"
#include "KRToolPrinterManager.h"
#include "KRToolProgram.h"
#include "KRToolSettingManager.h"
#include "KRToolUtility.h"
#include "KRToolWindow.h"
#include "X11ScreenGrabber.h"

#include <QApplication>
#include <QDir>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Without its display, the toolkit would abort with a text of its own.
    if (!KRGraphicalSession::isReachable(argc, argv))
        return EXIT_FAILURE;
    // Before anything reads HOME: a home that is not the user's own (root keeping a user's
    // environment) is not used, and a stand-in serves.
    const KRRunHome home = KRRunHome::settle();
    KRToolMemory::keepFreedPicturesForReuse();
    QApplication app(argc, argv);
    const KRApplicationPoolWait poolWait;
    const QStringList files = KRToolUtility::filesInArguments(app.arguments(), QDir::currentPath());

    // One tool runs: a second start hands its files to the running one and ends.
    KRToolChannel channel;
    const KRToolChannel::Outcome claim = channel.claim(files);
    if (claim == KRToolChannel::Forwarded || claim == KRToolChannel::AlreadyRunning)
        return EXIT_SUCCESS;

    KRApplicationStartup::start(QStringLiteral("LumicraftTool"));
    home.log();
    KRToolProgram::installServices();
    KRToolProgram::nameProgram();
    KRToolAppDelegate delegate(KRToolPrintManager::sharedManager(), KRToolSettingManager::sharedManager(),
                               KRToolPrinterManager::sharedManager(), claim == KRToolChannel::Owner ? &channel : nullptr,
                               std::make_unique<X11ScreenGrabber>());
    KRToolProgram::installWindowServices(&delegate.window());
    delegate.applicationDidFinishLaunching(KRToolUtility::isLaunchedClipView(app.arguments()), files);
    return app.exec();
}
