#pragma once

#include "KRWebPane.h"

class KRWebEngineViews;
class QLabel;
class QStackedLayout;

// A web pane over the web engine's view. The program's own load() goes ahead to https (or this
// computer's own http) only; every navigation the page starts is put to the policy as
// KRWebEngineViews says (a link click or a new window only when the user's own click on that link
// makes it).
// A load that fails (offline, the server out of reach) shows the program's own message in place
// of the page.
class KRWebEnginePane : public KRWebPane
{
    Q_OBJECT
public:
    KRWebEnginePane(KRWebEngineViews& views, QWidget* parent = nullptr);
    ~KRWebEnginePane() override;

    void load(const QUrl& url) override;
    // The engine's view (a QWebEngineView).
    QWidget* view() const { return mView; }
    // True while the pane shows its message that the page cannot be shown.
    bool isShowingMessage() const;

private:
    void loadDidEnd(bool ok);

    KRWebEngineViews& mViews;
    QStackedLayout* mLayout;
    QLabel* mMessage;
    QWidget* mView = nullptr;
};
