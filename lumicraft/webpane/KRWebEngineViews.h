#pragma once

#include "KRWebPane.h"

#include <QUrl>

#include <functional>

class QWidget;

// What the web engine module (libLumicraftWebEngine.so) lends the web pane: views of web pages
// over the engine. The module is loaded when the first pane is made, so that the program starts
// without the engine's libraries.
class KRWebEngineViews
{
public:
    virtual ~KRWebEngineViews() = default;

    // A web view in parent. Every navigation its page starts (link clicks, its own loading,
    // redirects, form posts, script) is put to accept and goes ahead only when accept says so; a
    // page's request for a new window is put to it as such and never opens one. finished hears
    // the end of each load.
    virtual QWidget* createView(QWidget* parent, KRWebPane::Policy accept, std::function<void(bool ok)> finished) = 0;
    // Loads url in a view made by createView, without asking accept.
    virtual void load(QWidget* view, const QUrl& url) = 0;
};
