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
    // redirects, form posts) is put to accept and goes ahead only when accept says so; a link click
    // or a request for a new window counts only when the user's own click (or key) on that link
    // makes it (what a script starts, even just after a click of the user's, is ignored), and a new
    // window never opens. Frames load only from the page's own server. What the page's scripts ask
    // to show is shown in a message window of the program's own, one at a time, that holds no
    // window; the script is answered at once. progressed hears how far a load has come (percent), finished the end of
    // each load (true) or its failure (false); the engine's own error page is not shown.
    virtual QWidget* createView(QWidget* parent, KRWebPane::Policy accept, std::function<void(int percent)> progressed,
                                std::function<void(bool ok)> finished)
        = 0;
    // Loads url in a view made by createView, without asking accept.
    virtual void load(QWidget* view, const QUrl& url) = 0;
};
