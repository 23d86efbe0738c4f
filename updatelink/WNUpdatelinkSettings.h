#pragma once

#include <QString>

// Server addresses and folders of the update and link library. The addresses are fixed when the
// library is built (the CMake cache variables LUMICRAFT_REDIRECT_SERVICE_URL,
// LUMICRAFT_HOME_PAGE_DOMAIN, LUMICRAFT_DOWNLOAD_INFO_SERVICE_URL, LUMICRAFT_DOWNLOAD_INFO_TEST_HOST_URL
// and LUMICRAFT_DOWNLOAD_INFO_STAGING_TOKEN); tests point them at a loopback server and the folders
// at their own.
class WNUpdatelinkSettings
{
public:
    // Scheme and host (and port) of the redirect service, without a final "/", e.g. "https://go.example.com".
    static QString redirectServiceBase();
    static void setRedirectServiceBase(const QString& base);

    // The maker's home-page domain without "www.", e.g. "example.com" (a port may follow the host).
    static QString homePageDomain();
    static void setHomePageDomain(const QString& domain);

    // Scheme and host of the download-information service (https), without a final "/".
    static QString downloadInfoServiceBase();
    static void setDownloadInfoServiceBase(const QString& base);

    // Scheme, host and port of the internal test host of that service (plain http, port 90),
    // without a final "/", e.g. "http://test.example.com:90".
    static QString internalTestHostBase();
    static void setInternalTestHostBase(const QString& base);

    // The path token of the service's staging server: 16 lower-case letters and digits.
    static QString stagingPathToken();
    static void setStagingPathToken(const QString& token);

    // The folder below which the maker's manuals are installed, one sub-folder each:
    // "/usr/share/Varnel Software/Varnel Manual".
    static QString manualRoot();
    static void setManualRoot(const QString& folder);
};
