#pragma once

#include "KRWebPane.h"

class KRWebEngineViewWindow;
class KRWebEngineViews;
class QLabel;
class QProgressBar;
class QStackedLayout;

// A web pane over the web engine's view. The program's own load() goes ahead to https (or this
// computer's own http) only; every navigation the page starts is put to the policy as
// KRWebEngineViews says (a link click or a new window only when the user's own click on that link
// makes it).
// While the program's own load is under way the pane shows how far it has come, and the engine's
// view, which has nothing to draw yet, stays hidden; a load that fails (offline, the server out of
// reach) shows the program's own message in place of the page.
// The engine's view is made for the pane's first load, in a native window of its own
// (KRWebEngineViewWindow) that the pane holds where the page shows: the window that holds the pane
// keeps its native window when the engine starts. The engine's page ends when the main loop
// ends, before the engine itself, also where the pane outlives the loop (a pane kept for the whole
// run); no view is made after that.
class KRWebEnginePane : public KRWebPane
{
    Q_OBJECT
public:
    KRWebEnginePane(KRWebEngineViews& views, QWidget* parent = nullptr);
    ~KRWebEnginePane() override;

    void load(const QUrl& url) override;
    // The engine's view (a QWebEngineView); null before the first load and once the main loop has
    // ended.
    QWidget* view() const { return mView; }
    // True while the pane shows its message that the page cannot be shown.
    bool isShowingMessage() const;
    // True while the pane shows the progress of its own load.
    bool isShowingProgress() const;

private:
    void layOutProgress();
    // The engine's view, made when first asked for; null once the main loop has ended.
    QWidget* engineView();
    // Where the pane shows the page: a container of the view's window, made when first asked for.
    QWidget* viewArea();
    void loadDidProgress(int percent);
    void loadDidEnd(bool ok);
    void endView();

    KRWebEngineViews& mViews;
    QStackedLayout* mLayout;
    QLabel* mMessage;
    QWidget* mProgress;
    QProgressBar* mProgressBar;
    KRWebEngineViewWindow* mViewWindow = nullptr;
    QWidget* mView = nullptr;
    QWidget* mViewArea = nullptr;
    bool mEnded = false;
};
