#pragma once

#include <QString>

// Server addresses and folders of the update and link library. The addresses are fixed when the
// library is built (the CMake cache variables LUMICRAFT_REDIRECT_SERVICE_URL and
// LUMICRAFT_HOME_PAGE_DOMAIN); tests point them at a loopback server and the folders at their own.
class WNUpdatelinkSettings
{
public:
    // Scheme and host (and port) of the redirect service, without a final "/", e.g. "https://go.example.com".
    static QString redirectServiceBase();
    static void setRedirectServiceBase(const QString& base);

    // The maker's home-page domain without "www.", e.g. "example.com" (a port may follow the host).
    static QString homePageDomain();
    static void setHomePageDomain(const QString& domain);

    // The folder below which the maker's manuals are installed, one sub-folder each:
    // "/usr/share/Varnel Software/Varnel Manual".
    static QString manualRoot();
    static void setManualRoot(const QString& folder);
};
