#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

// One HTTP request: GET, HEAD or POST with its header fields and body.
struct NetfetchRequest
{
    // The usual cap of an answer: JSON texts, property lists and short pages.
    static constexpr qint64 defaultMaximumBytes = 8 * 1024 * 1024;

    QUrl url;
    QByteArray method = "GET";                     // "GET", "HEAD" or "POST"
    QList<QPair<QByteArray, QByteArray>> headers;  // sent in this order
    QByteArray body;                               // sent with POST
    qint64 maximumBytes = defaultMaximumBytes;     // a larger answer body stops the transfer (TooLarge)
};
