#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QObject;
class WNGoVarnelServerURL;

// Every server address the application builds: redirect links (template contents, web template
// service contents, application download page), the help page, the web template service's page and
// template list, the configuration file, a reachability test, and opening links in the browser.
//
// Calls that talk to a server block the calling thread until the answer arrives or Netfetch's time
// limits end the wait: call them off the main thread. Every failure answers none or false.
class KRNetworkUtils
{
public:
    // A redirect link with the application's product, language, country and system version.
    static WNGoVarnelServerURL goVarnelBaseURL();
    // Where the template contents (for this version when given) are served; none when the link
    // cannot be resolved or ends on the maker's home page.
    static std::optional<QUrl> templateDownloadURLWithKRV(const std::optional<QString>& krv);
    // Where the web template service's contents are served, by the same rules.
    static std::optional<QUrl> artwellTemplateDownloadURLWithKRV(const std::optional<QString>& krv);
    // The application's download page; none when the link cannot be resolved.
    static std::optional<QUrl> applicationDownloadURL();
    // The help page for this version and language: the address where its redirects end.
    static std::optional<QUrl> helpURL();
    // helpURL() asked on a worker thread, so a support server that does not answer holds no window;
    // `done` runs with its answer on the main thread, unless `context` has gone by then.
    static void helpURLInBackground(const QObject* context, std::function<void(const std::optional<QUrl>& url)> done);
    // The web template service's page, reporting usage only while analytics consent is on.
    static std::optional<QUrl> artwellURL();
    // The web template service's template list for the user's region (status 200 only).
    static std::optional<QByteArray> getArtwellTemplateInfo();
    // Stores the configuration file in "KRPlusConfig" below the private temporary folder; gives up
    // after ten seconds or past one megabyte.
    static bool downloadAppConfig();
    // True when a HEAD request of the address is answered with status 200.
    static bool isEnableURL(const QUrl& url);
    // Hands an http or https address to the desktop's browser; anything else is refused.
    static void openInBrowserWithURL(const std::optional<QUrl>& url);

    // The folder downloadAppConfig() stores into.
    static QString appConfigFolder();
    // Replaces the desktop opener (tests record what it is given); empty returns to the desktop's.
    static void setBrowserOpener(std::function<void(const QUrl& url)> opener);
};
