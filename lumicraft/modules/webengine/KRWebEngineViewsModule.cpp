// The web engine module: KRWebEngineViews over Qt WebEngine's view.
#include "KRWebEngineViews.h"
#include "WNLog.h"
#include "WNModuleLoader.h"

#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <mutex>

namespace {

class Page : public QWebEnginePage
{
public:
    Page(QObject* parent, KRWebPane::Policy accept)
        : QWebEnginePage(parent)
        , mAccept(std::move(accept))
    {
        connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
            mAccept(request.requestedUrl(), KRWebPane::Navigation::NewWindow);
        });
        connect(this, &QWebEnginePage::renderProcessTerminated, this, [](RenderProcessTerminationStatus status) {
            static std::once_flag noted;
            std::call_once(noted, [status] {
                WNLog::sharedObject().writeLog(
                    QStringLiteral("W:The web engine's page process ended (status %1); web pages stay empty.").arg(int(status)));
            });
        });
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool) override
    {
        // Addresses the program itself loads need no question.
        if (type == NavigationTypeTyped)
            return true;
        return mAccept(url, type == NavigationTypeLinkClicked ? KRWebPane::Navigation::LinkClick : KRWebPane::Navigation::Other);
    }

private:
    KRWebPane::Policy mAccept;
};

class Views : public KRWebEngineViews
{
public:
    QWidget* createView(QWidget* parent, KRWebPane::Policy accept, std::function<void(bool ok)> finished) override
    {
        auto* view = new QWebEngineView(parent);
        view->setPage(new Page(view, std::move(accept)));
        // No context menu: it would offer to open links and frames in new views.
        view->setContextMenuPolicy(Qt::NoContextMenu);
        QObject::connect(view, &QWebEngineView::loadFinished, view, std::move(finished));
        return view;
    }

    void load(QWidget* view, const QUrl& url) override { static_cast<QWebEngineView*>(view)->load(url); }
};

Views views;

}  // namespace

WN_MODULE_INTERFACE(views)
