#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

// One HTTP request: GET, HEAD or POST with its header fields and body.
struct NetfetchRequest
{
    QUrl url;
    QByteArray method = "GET";                     // "GET", "HEAD" or "POST"
    QList<QPair<QByteArray, QByteArray>> headers;  // sent in this order
    QByteArray body;                               // sent with POST
};
