#pragma once

#include "KRWebPane.h"

class QWebEngineView;

// A web pane over the web engine. The program's own load() goes ahead; every navigation the page
// starts (link clicks, its own loading, redirects, form posts, script) is put to the policy, and a
// page's request for a new window is put to it as such and never opens one.
class KRWebEnginePane : public KRWebPane
{
    Q_OBJECT
public:
    explicit KRWebEnginePane(QWidget* parent = nullptr);

    void load(const QUrl& url) override;
    QWebEngineView* view() const { return mView; }

private:
    class Page;
    QWebEngineView* mView = nullptr;
};
