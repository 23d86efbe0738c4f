/*
 * Recognises the user's own link clicks through signed messages on the page's console. The
 * constructor makes the secret and installs the script that signs with it. takeReport has to see
 * the console messages as they come: a click report sets mClickedLink and an end report clears it.
 * take compares a navigation with that link, so it can say yes only between the two reports, and
 * only once.
 */
#include "KRUserLinkClicks.h"

#include <QRandomGenerator>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

// The script's two reports: "<secret> click <link or nothing>" when the user's click reaches the
// page, before any of the page's own handlers, and "<secret> end" in the task after it, once the
// click's handlers and its link's navigation have run.
const QString kClickReport = QStringLiteral("click ");
const QString kEndReport = QStringLiteral("end");

// The report words are filled in from the constants takeReport compares with, so both sides stay
// alike. Listening on the window in the capture phase puts noteClick ahead of handlers deeper in
// the page; auxclick covers the other buttons, such as the middle one.
QString clickWatcherSource(const QString& secret)
{
    return QStringLiteral(R"((function () {
  var secret = '%1';
  function linkUnder(event) {
    var path = event.composedPath();
    for (var i = 0; i < path.length; ++i) {
      var node = path[i];
      if ((node instanceof HTMLAnchorElement || node instanceof HTMLAreaElement) && node.href)
        return node.href;
    }
    return '';
  }
  function noteClick(event) {
    if (!event.isTrusted)
      return;
    console.log(secret + ' %2' + linkUnder(event));
    setTimeout(function () { console.log(secret + ' %3'); }, 0);
  }
  window.addEventListener('click', noteClick, true);
  window.addEventListener('auxclick', noteClick, true);
})();)")
        .arg(secret, kClickReport, kEndReport);
}

QString newSecret()
{
    // 128 random bits, written as at most 32 hexadecimal digits, which need no escaping inside the
    // script's quotes.
    quint64 words[2];
    QRandomGenerator::system()->fillRange(words);
    return QString::number(words[0], 16) + QString::number(words[1], 16);
}

}  // namespace

KRUserLinkClicks::KRUserLinkClicks(QWebEnginePage& page)
    : mSecret(newSecret())
{
    QWebEngineScript watcher;
    watcher.setName(QStringLiteral("userLinkClicks"));
    watcher.setWorldId(QWebEngineScript::ApplicationWorld);
    watcher.setInjectionPoint(QWebEngineScript::DocumentCreation);
    watcher.setRunsOnSubFrames(true);
    watcher.setSourceCode(clickWatcherSource(mSecret));
    page.scripts().insert(watcher);
}

bool KRUserLinkClicks::takeReport(const QString& message)
{
    const QString signature = mSecret + QLatin1Char(' ');
    if (!message.startsWith(signature))
        return false;
    const QStringView report = QStringView(message).mid(signature.size());
    if (report.startsWith(kClickReport))
        mClickedLink = QUrl(report.mid(kClickReport.size()).toString());
    else if (report == kEndReport)
        mClickedLink.reset();
    // A signed message of neither kind is also claimed, and leaves the link as it was.
    return true;
}

bool KRUserLinkClicks::take(const QUrl& url)
{
    if (!mClickedLink || mClickedLink->isEmpty() || *mClickedLink != url)
        return false;
    mClickedLink.reset();
    return true;
}
