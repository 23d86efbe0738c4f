#pragma once

#include <QString>
#include <QUrl>

#include <optional>

class QWebEnginePage;

// The links the user clicks in a page. The engine calls every navigation a page starts a link
// click, its scripts' included, and counts any click of the last few seconds as the user's, so
// neither tells the user's own. A script of ours runs in each frame of the page in a world of its
// own, which the page's scripts cannot reach: it sees each click the engine itself delivered (a
// click made by the page's scripts is untrusted and passed over), notes the link under it, and
// reports both through the page's console, signed with a secret of this page's; it reports the
// end of that click's handling too. A navigation is the user's link click only when it goes to
// the link of the click being handled. Main thread only.
class KRUserLinkClicks
{
public:
    // Adds our script to the page's scripts, for every document it loads from now on.
    explicit KRUserLinkClicks(QWebEnginePage& page);
    KRUserLinkClicks(const KRUserLinkClicks&) = delete;
    KRUserLinkClicks& operator=(const KRUserLinkClicks&) = delete;

    // Takes in the console message when it is our script's report (true); the page's own
    // messages answer false.
    bool takeReport(const QString& message);
    // Whether url is the link of the user's click being handled; that click then stands for
    // no further navigation.
    bool take(const QUrl& url);

private:
    const QString mSecret;
    // The link under the user's click being handled (empty: none under it).
    std::optional<QUrl> mClickedLink;
};
