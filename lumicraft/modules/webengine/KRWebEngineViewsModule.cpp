// The web engine module: KRWebEngineViews over Qt WebEngine's view.
#include "KRWebEnginePage.h"
#include "KRWebEngineViews.h"
#include "WNModuleLoader.h"

#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

namespace {

class Views : public KRWebEngineViews
{
public:
    QWidget* createView(QWidget* parent, QWidget* messageOwner, KRWebPane::Policy accept,
                        std::function<void(int percent)> progressed, std::function<void(bool ok)> finished) override
    {
        auto* view = new QWebEngineView(parent);
        auto* page = new KRWebEnginePage(view, messageOwner, std::move(accept));
        view->setPage(page);
        // No context menu: it would offer to open links and frames in new views.
        view->setContextMenuPolicy(Qt::NoContextMenu);
        QObject::connect(page, &QWebEnginePage::loadProgress, view, std::move(progressed));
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
