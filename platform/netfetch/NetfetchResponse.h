#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

// The final response of a request: after every redirect has been followed.
struct NetfetchResponse
{
    QUrl url;                                      // the address at which the redirects ended
    int statusCode = 0;                            // HTTP status of the final response
    qint64 expectedContentLength = -1;             // bytes announced by Content-Length, -1 when unknown
    QList<QPair<QByteArray, QByteArray>> headers;  // header fields of the final response, in order

    // The first header field of that name (compared without case), empty when absent.
    QByteArray header(const QByteArray& name) const
    {
        for (const auto& field : headers)
            if (field.first.compare(name, Qt::CaseInsensitive) == 0)
                return field.second;
        return {};
    }
};
