#pragma once

#include "KRWebPane.h"

#include <QPointer>
#include <QUrl>

class KRWebEngineViews;
class QLabel;
class QProgressBar;
class QStackedLayout;
class QWindow;

// A web pane over the web engine's view. The program's own load() goes ahead to https (or this
// computer's own http) only; every navigation the page starts is put to the policy as
// KRWebEngineViews says (a link click or a new window only when the user's own click on that link
// makes it).
// While the program's own load is under way the pane shows how far it has come, and the engine's
// view, which has nothing to draw yet, stays hidden; a load that fails (offline, the server out of
// reach) shows the program's own message in place of the page.
// The engine's start holds the main thread for a moment (a second on a busy machine): where the
// window around the pane is shown but has not drawn itself yet (a start that reopens on the page),
// it waits until that window has been drawn, so the window never shows black meanwhile.
// The engine's view is made for the pane's first load, a plain child of the pane that draws in
// software (see the web engine module), so that the window that holds the pane keeps its native
// window and needs no OpenGL surface for it. The engine's page ends when the main loop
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
    // The window the engine's start waits for: shown but not yet drawn; none when it need not wait.
    QWindow* undrawnWindow() const;
    // Loads the pending address, making the engine's view for it where there is none yet.
    void loadPending();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void loadDidProgress(int percent);
    void loadDidEnd(bool ok);
    void endView();

    KRWebEngineViews& mViews;
    QStackedLayout* mLayout;
    QLabel* mMessage;
    QWidget* mProgress;
    QProgressBar* mProgressBar;
    QWidget* mView = nullptr;
    // The program's load that waits for the engine's start.
    QUrl mPending;
    QPointer<QWindow> mAwaitedWindow;
    bool mEnded = false;
};
