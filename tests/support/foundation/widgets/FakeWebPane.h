#pragma once

#include "KRWebPane.h"

#include <QList>
#include <QPointer>

// A web pane without a web engine: it records the addresses it is asked to load, and the test plays
// the page's navigations through follow(), which answers whether the pane would load them.
class FakeWebPane : public KRWebPane
{
public:
    explicit FakeWebPane(QWidget* parent)
        : KRWebPane(parent)
    {
    }
    void load(const QUrl& url) override { loaded.append(url); }
    bool follow(const QUrl& url, Navigation navigation) const { return acceptNavigation(url, navigation); }

    QList<QUrl> loaded;
};

// Makes fake panes and keeps a pointer to the last one.
class FakeWebPaneFactory : public KRWebPaneFactory
{
public:
    KRWebPane* create(QWidget* parent) override
    {
        last = new FakeWebPane(parent);
        ++made;
        return last;
    }
    QPointer<FakeWebPane> last;
    int made = 0;
};

// Where the web engine cannot start: no panes.
class NoWebPaneFactory : public KRWebPaneFactory
{
public:
    KRWebPane* create(QWidget*) override { return nullptr; }
};
