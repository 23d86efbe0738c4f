#include "KRApplicationStartup.h"
#include "KRBasePageViewController.h"
#include "KRConfig.h"
#include "KRNetworkArtwellTemplateList.h"
#include "KRNavigationManager.h"
#include "KRPhotoManager.h"
#include "KRSplashWindow.h"
#include "KRUtil.h"
#include "WNDebugObject.h"
#include "WNProcessManager.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    KRApplicationStartup::start(QStringLiteral("Lumicraft"), &window);
    // Held until the process ends, however it ends: a second start finds it and refuses to run.
    WNProcessManager::holdInstanceLock(WNDebugObject::bundleIdentifier());
    KRNavigationManager& navigation = KRNavigationManager::sharedManager();
    KRPhotoManager::sharedManager();
    KRArtwellTemplateListService::install(std::make_shared<KRNetworkArtwellTemplateList>());
    window.setWindowTitle(QStringLiteral("Lumicraft"));
    window.resize(1200, 800);

    bool started = false;
    KRSplashWindow splash;
    splash.showSplashWindow([&started] { started = true; });
    if (!started)
        return EXIT_FAILURE;  // a start-up check failed and its error alert ended the application
    KRConfig::setLaunchedVersion(KRUtil::currentKRV());

    window.show();
    if (auto home = navigation.homePageController()) {
        if (auto* page = qobject_cast<KRBasePageViewController*>(home.get())) {
            window.setCentralWidget(page);
            (void)home.release();
            page->loadView();
            navigation.fixdReplacePage(KRNavigationManager::PagePurposeSelection, false);
        }
    }
    return app.exec();
}
