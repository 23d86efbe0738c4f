#include "KRWebEnginePane.h"

#include "WNLog.h"

#include <QVBoxLayout>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <mutex>

class KRWebEnginePane::Page : public QWebEnginePage
{
public:
    Page(KRWebEnginePane* pane)
        : QWebEnginePage(pane)
        , mPane(pane)
    {
        connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
            mPane->acceptNavigation(request.requestedUrl(), Navigation::NewWindow);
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
        return mPane->acceptNavigation(url, type == NavigationTypeLinkClicked ? Navigation::LinkClick : Navigation::Other);
    }

private:
    KRWebEnginePane* mPane;
};

KRWebEnginePane::KRWebEnginePane(QWidget* parent)
    : KRWebPane(parent)
    , mView(new QWebEngineView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mView);
    mView->setPage(new Page(this));
    // No context menu: it would offer to open links and frames in new views.
    mView->setContextMenuPolicy(Qt::NoContextMenu);
    connect(mView, &QWebEngineView::loadFinished, this, &KRWebPane::loadFinished);
}

void KRWebEnginePane::load(const QUrl& url)
{
    mView->load(url);
}
