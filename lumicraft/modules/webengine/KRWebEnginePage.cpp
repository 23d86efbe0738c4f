#include "KRWebEnginePage.h"

#include "WNLog.h"

#include <QCoreApplication>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>

#include <mutex>

namespace {

bool isSameServer(const QUrl& url, const QUrl& page)
{
    return url.isValid() && page.isValid() && url.scheme().compare(page.scheme(), Qt::CaseInsensitive) == 0
        && url.host().compare(page.host(), Qt::CaseInsensitive) == 0 && url.port() == page.port();
}

// The engine asks whether to leave a page that wants to be asked (it handles "beforeunload") as a
// question of its own, in these words.
bool isQuestionToLeave(const QString& message)
{
    return message
        == QCoreApplication::translate("QWebEnginePage",
                                       "Are you sure you want to leave this page? Changes that you made may not be saved.");
}

}  // namespace

KRWebEnginePage::KRWebEnginePage(QWidget* view, KRWebPane::Policy accept)
    : QWebEnginePage(view)
    , mAccept(std::move(accept))
    , mUserLinkClicks(*this)
    , mDialogs(view)
{
    // The engine's own error page is not shown: the pane says it in its own words.
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
        if (mUserLinkClicks.take(request.requestedUrl()))
            mAccept(request.requestedUrl(), KRWebPane::Navigation::NewWindow);
    });
    connect(this, &QWebEnginePage::renderProcessTerminated, this, [](RenderProcessTerminationStatus status) {
        static std::once_flag noted;
        std::call_once(noted, [status] {
            WNLog::sharedObject().writeLog(
                QStringLiteral("W:The web engine's page process ended (status %1); web pages stay empty.").arg(int(status)));
        });
    });
}

bool KRWebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // Addresses the program itself loads are checked by the pane.
    if (type == NavigationTypeTyped)
        return true;
    // Frames come only from the page's own server (the page itself is https, or this computer's
    // own http: the pane saw to it).
    if (!isMainFrame)
        return isSameServer(url, this->url());
    // The engine calls whatever the page's scripts load a link click too: only the user's own
    // click on the link is one, and the rest is ignored.
    if (type == NavigationTypeLinkClicked)
        return mUserLinkClicks.take(url) && mAccept(url, KRWebPane::Navigation::LinkClick);
    return mAccept(url, KRWebPane::Navigation::Other);
}

void KRWebEnginePage::javaScriptAlert(const QUrl&, const QString& message)
{
    mDialogs.show(message);
}

bool KRWebEnginePage::javaScriptConfirm(const QUrl&, const QString& message)
{
    if (isQuestionToLeave(message))
        return true;
    mDialogs.show(message);
    return false;
}

bool KRWebEnginePage::javaScriptPrompt(const QUrl&, const QString& message, const QString&, QString*)
{
    mDialogs.show(message);
    return false;
}

void KRWebEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int lineNumber,
                                               const QString& sourceID)
{
    // What the page writes to its console is for the debug log, not for the user's terminal.
    if (!mUserLinkClicks.takeReport(message))
        WNLog::sharedObject().writeLog(QStringLiteral("D:Web page %1:%2: %3").arg(sourceID).arg(lineNumber).arg(message));
}
