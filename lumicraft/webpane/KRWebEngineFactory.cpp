#include "KRWebEngineFactory.h"

#include "KRWebEnginePane.h"
#include "KRWebEngineViews.h"
#include "WNLog.h"
#include "WNModuleLoader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLoggingCategory>

#include <unistd.h>

namespace {

// The helper process the engine runs its pages in.
QString pageProcessPath()
{
    const QByteArray own = qgetenv("QTWEBENGINEPROCESS_PATH");
    if (!own.isEmpty())
        return QString::fromLocal8Bit(own);
    return QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
}

}  // namespace

void KRWebEngineFactory::prepareApplication()
{
    // The engine shares its drawing context with the program's windows; this must be said before
    // the application object is made.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine's page sandbox refuses to run for root (CI machines, containers run as root):
    // there it can only run without it. Ordinary users keep the sandbox.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

KRWebEngineFactory::KRWebEngineFactory()
    : mCanStart(QFileInfo(pageProcessPath()).isExecutable())
{
    // What the engine tells of its own start (its graphics set-up, a sandbox turned off) is no news
    // for the user: it shows only where the debug log is asked for. QT_LOGGING_RULES still has the
    // last word.
    if (WNLog::sharedObject().logLevel() == 0)
        QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false\ndefault.info=false"));
    if (!mCanStart) {
        WNLog::sharedObject().writeLog(QStringLiteral("W:The web engine cannot start (no page process at %1); "
                                                      "web pages are not shown.")
                                           .arg(pageProcessPath()));
    }
}

KRWebPane* KRWebEngineFactory::create(QWidget* parent)
{
    if (!mCanStart)
        return nullptr;
    // The engine's libraries are loaded with the first pane.
    static KRWebEngineViews* const views = WNModuleLoader::load<KRWebEngineViews>("libLumicraftWebEngine.so");
    return views ? new KRWebEnginePane(*views, parent) : nullptr;
}
