#pragma once

#include "NetfetchError.h"
#include "WNCenServerURL.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// One query of the download-information service: one GET of its URL, the body handed on as UTF-8
// text. Made per attempt by the update controller.
class WNCenServerAccess
{
public:
    // Gets the body as text; none when the body is not valid UTF-8 (an empty body is "").
    using SuccessBlock = std::function<void(const std::optional<QString>& text)>;
    using FailureBlock = std::function<void(const NetfetchError& error)>;

    explicit WNCenServerAccess(const std::optional<QUrl>& url);
    // The query of the CTI number in the URL mode, in the library's language
    // ("CentralizationLanguageCode" of its table "Updatelink", "EN" when missing).
    static WNCenServerAccess initWithMode(WNCenURLMode mode, quint64 category);
    // The same in the given language; none keeps the query's default language.
    static WNCenServerAccess initWithMode(WNCenURLMode mode, quint64 category, const std::optional<QString>& languageCode);

    const std::optional<QUrl>& url() const { return mUrl; }
    void setUrl(const std::optional<QUrl>& url) { mUrl = url; }

    // Starts the GET and returns at once. Exactly one block runs, once, on a worker thread of the
    // connection layer; its time limits end every transfer. An answer other than 2xx is a failure.
    void access(SuccessBlock success, FailureBlock failure) const;

private:
    std::optional<QUrl> mUrl;
};
