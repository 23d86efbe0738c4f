// The web engine module: KRWebEngineViews over Qt WebEngine's view.
#include "KRWebEngineViews.h"
#include "WNLog.h"
#include "WNModuleLoader.h"

#include <QChildEvent>
#include <QElapsedTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <mutex>

namespace {

bool isSameServer(const QUrl& url, const QUrl& page)
{
    return url.isValid() && page.isValid() && url.scheme().compare(page.scheme(), Qt::CaseInsensitive) == 0
        && url.host().compare(page.host(), Qt::CaseInsensitive) == 0 && url.port() == page.port();
}

// The user's last click or key in the view stands for one navigation, for a few seconds: a
// page's script cannot borrow it later, and what a script starts on its own is never a click.
class UserGesture : public QObject
{
public:
    explicit UserGesture(QWidget* view)
        : QObject(view)
    {
        watch(view);
    }
    bool take()
    {
        const bool fresh = mLastInput.isValid() && mLastInput.elapsed() <= kGestureMilliseconds;
        mLastInput.invalidate();
        return fresh;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            // The engine draws into a child widget it makes with the first page.
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                watch(child);
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress: mLastInput.start(); break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // As long as the engine's own transient user activation.
    static constexpr qint64 kGestureMilliseconds = 5000;
    void watch(QWidget* widget) { widget->installEventFilter(this); }
    QElapsedTimer mLastInput;
};

class Page : public QWebEnginePage
{
public:
    Page(QWidget* view, KRWebPane::Policy accept)
        : QWebEnginePage(view)
        , mAccept(std::move(accept))
        , mGesture(new UserGesture(view))
    {
        // The engine's own error page is not shown: the pane says it in its own words.
        settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
            if (mGesture->take())
                mAccept(request.requestedUrl(), KRWebPane::Navigation::NewWindow);
        });
        connect(this, &QWebEnginePage::renderProcessTerminated, this, [](RenderProcessTerminationStatus status) {
            static std::once_flag noted;
            std::call_once(noted, [status] {
                WNLog::sharedObject().writeLog(
                    QStringLiteral("W:The web engine's page process ended (status %1); web pages stay empty.")
                        .arg(int(status)));
            });
        });
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        // Addresses the program itself loads are checked by the pane.
        if (type == NavigationTypeTyped)
            return true;
        // Frames come only from the page's own server (the page itself is https, or this
        // computer's own http: the pane saw to it).
        if (!isMainFrame)
            return isSameServer(url, this->url());
        // A "link click" without the user's click or key is the page's script: ignored.
        if (type == NavigationTypeLinkClicked)
            return mGesture->take() && mAccept(url, KRWebPane::Navigation::LinkClick);
        return mAccept(url, KRWebPane::Navigation::Other);
    }

private:
    KRWebPane::Policy mAccept;
    UserGesture* mGesture;
};

class Views : public KRWebEngineViews
{
public:
    QWidget* createView(QWidget* parent, KRWebPane::Policy accept, std::function<void(bool ok)> finished) override
    {
        auto* view = new QWebEngineView(parent);
        auto* page = new Page(view, std::move(accept));
        view->setPage(page);
        // No context menu: it would offer to open links and frames in new views.
        view->setContextMenuPolicy(Qt::NoContextMenu);
        // A load the page itself stopped (a navigation the pane refused) is no end of a load.
        QObject::connect(page, &QWebEnginePage::loadingChanged, view,
                         [finished = std::move(finished)](const QWebEngineLoadingInfo& info) {
                             if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
                                 finished(true);
                             else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
                                 finished(false);
                         });
        return view;
    }

    void load(QWidget* view, const QUrl& url) override { static_cast<QWebEngineView*>(view)->load(url); }
};

Views views;

}  // namespace

WN_MODULE_INTERFACE(views)
