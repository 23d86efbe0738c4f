#pragma once

#include "KRWebPane.h"

class KRWebEngineViews;

// A web pane over the web engine's view. The program's own load() goes ahead; every navigation the
// page starts (link clicks, its own loading, redirects, form posts, script) is put to the policy,
// and a page's request for a new window is put to it as such and never opens one.
class KRWebEnginePane : public KRWebPane
{
    Q_OBJECT
public:
    KRWebEnginePane(KRWebEngineViews& views, QWidget* parent = nullptr);
    ~KRWebEnginePane() override;

    void load(const QUrl& url) override;
    // The engine's view (a QWebEngineView).
    QWidget* view() const { return mView; }

private:
    KRWebEngineViews& mViews;
    QWidget* mView = nullptr;
};
