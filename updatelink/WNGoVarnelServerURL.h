#pragma once

#include <QString>
#include <QUrl>

#include <optional>

class WNSystemPreferenceManager;

// Builds a link of the maker's redirect service and resolves it.
//
// The link is the service address with "/redirect.aspx?", then "&<key>=<value>" per append, in call
// order, without any escaping (so the query starts with "?&"). Resolving makes one synchronous GET
// that follows redirects and keeps the address where they ended; a resolved builder never asks again.
// Blocks the calling thread while resolving: call it off the main thread. One thread per builder.
class WNGoVarnelServerURL
{
public:
    // A builder whose preferred values come from the given host queries (by default the shared ones).
    WNGoVarnelServerURL();
    explicit WNGoVarnelServerURL(const WNSystemPreferenceManager& host);

    const QString& urlString() const { return mUrlString; }
    void setUrlString(const QString& urlString) { mUrlString = urlString; }

    // Appends "&<param>=<value>"; nothing when either is none.
    void appendValue(const std::optional<QString>& value, const std::optional<QString>& param);

    void appendLG2(const QString& value);
    void appendPreferredLG2();
    void appendCN2(const QString& value);
    void appendPreferredCN2();
    void appendOSV(const QString& value);
    void appendPreferredOSV();
    void appendCTI(unsigned value);
    void appendPRN(const QString& productName);  // blanks become "_"
    void appendWSI(unsigned value);
    void appendLVL(unsigned value);
    void appendOSC(const QString& value);
    void appendPreferredOSC();
    void appendSID(const QString& value);
    void appendPSI4(const QString& value);

    // The preferred values: the locale's language and country codes in upper case (none when the
    // locale has none), "LINUX_" and the system version (none when unknown), and "MI".
    std::optional<QString> lg2() const;
    std::optional<QString> cn2() const;
    std::optional<QString> osv() const;
    QString osc() const;

    // The link as a URL: urlString with its percent escapes decoded; none when that is not a valid
    // URL (a blank or other character outside URLs in a value, for example).
    std::optional<QUrl> url() const;

    // The address the link resolves to; none when no response came (then the next call asks again).
    std::optional<QUrl> redirectURL();
    void setRedirectURL(const std::optional<QUrl>& redirectURL) { mRedirectURL = redirectURL; }

    // True when the link resolves to one of the 8 forms of the maker's home-page address (http or
    // https, with or without "www.", with or without a final "/").
    bool isBadLink();

private:
    const WNSystemPreferenceManager* mHost;
    QString mUrlString;
    std::optional<QUrl> mRedirectURL;
};
