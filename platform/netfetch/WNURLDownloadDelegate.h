#pragma once

#include "NetfetchResponse.h"

class WNURLDownload;

// Progress reports of a download, made on the download's worker thread. Both are optional.
class WNURLDownloadDelegate
{
public:
    virtual ~WNURLDownloadDelegate() = default;

    // The final response has arrived; its expected length is -1 when the server gave none.
    virtual void didReceiveResponse(WNURLDownload& download, const NetfetchResponse& response)
    {
        Q_UNUSED(download)
        Q_UNUSED(response)
    }

    // `length` more bytes of the file have been received and stored.
    virtual void didReceiveDataOfLength(WNURLDownload& download, qint64 length)
    {
        Q_UNUSED(download)
        Q_UNUSED(length)
    }
};
