#pragma once

#include "KRURLQueryItem.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// A URL text with query items kept apart, joined only when the URL is asked for. The items are
// joined as they stand, without percent-escaping: every name and value put here is the
// application's own.
//
//     KRURL url = KRURL::URLWithString("https://host/list");
//     url.setQueryItems({{"local", "ww"}});
//     url.urlWithQueryParameter();   // https://host/list?local=ww
class KRURL
{
public:
    static KRURL URLWithString(const QString& absoluteString) { return KRURL(absoluteString); }

    const QString& absoluteString() const { return mAbsoluteString; }
    // None at creation.
    const std::optional<QList<KRURLQueryItem>>& queryItems() const { return mQueryItems; }
    void setQueryItems(const std::optional<QList<KRURLQueryItem>>& items) { mQueryItems = items; }

    // The text, then (when there are items) "?" and the items as name=value joined by "&"; an empty
    // item list leaves a final "?". None for an empty text.
    std::optional<QUrl> urlWithQueryParameter() const;

private:
    explicit KRURL(const QString& absoluteString)
        : mAbsoluteString(absoluteString)
    {
    }

    QString mAbsoluteString;
    std::optional<QList<KRURLQueryItem>> mQueryItems;
};
