#pragma once

#include "KRScriptDialogs.h"
#include "KRUserLinkClicks.h"
#include "KRWebPane.h"

#include <QWebEnginePage>

// The page of a web pane's view. Every navigation it starts is put to the policy, as
// KRWebEngineViews says: a link click or a new window only when the user's own click on that
// link makes it (KRUserLinkClicks); what the page's scripts start on their own, even just after a
// click of the user's elsewhere, is ignored. Frames load only from the page's own server. What
// its scripts ask to show is shown by KRScriptDialogs and answered at once: an alert is
// acknowledged, a question declined and a prompt left empty, as no answer can be waited for
// without holding the program; a question whether to leave the page is answered yes, so no page
// keeps the pane from loading another.
class KRWebEnginePage : public QWebEnginePage
{
public:
    // A page of view (its parent).
    KRWebEnginePage(QWidget* view, KRWebPane::Policy accept);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& message, const QString& defaultValue,
                          QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;

private:
    KRWebPane::Policy mAccept;
    KRUserLinkClicks mUserLinkClicks;
    KRScriptDialogs mDialogs;
};
