// The web engine module: KRWebEngineViews over Qt WebEngine's view.
#include "KRWebEnginePage.h"
#include "KRWebEngineViews.h"
#include "WNModuleLoader.h"

#include <QQuickWindow>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

namespace {

class Views : public KRWebEngineViews
{
public:
    // The engine's views draw through the scene graph's software renderer. With the default
    // renderer a view is a widget drawn through OpenGL, and the first one in a window makes the
    // toolkit make that window's native window anew with an OpenGL surface (black until it has
    // drawn; under Wayland the window is unmapped and mapped again), or, made so from the start,
    // every repaint of the window goes through OpenGL (slow with a software OpenGL driver). In
    // software the view paints as any other widget. Said before the first view is made, which
    // starts the engine: with it the engine draws its pages without a GPU process.
    Views() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    QWidget* createView(QWidget* parent, KRWebPane::Policy accept, std::function<void(int percent)> progressed,
                        std::function<void(bool ok)> finished) override
    {
        auto* view = new QWebEngineView(parent);
        auto* page = new KRWebEnginePage(view, std::move(accept));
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
