#pragma once

#include <QString>

// Why a request or a download did not succeed.
struct NetfetchError
{
    enum class Kind {
        Transport,   // no connection, time-out, broken transfer, refused address or redirect
        HttpStatus,  // the server answered with a status outside 200..299 (code = the status)
        Cancelled,   // the caller cancelled the transfer
        LocalFile,   // the downloaded file could not be stored
        BadAddress,  // not an https URL (plain http only on this computer), a redirect away from https, or no usable file
        TooLarge,    // the answer is larger than the transfer's byte cap
    };

    Kind kind = Kind::Transport;
    int code = 0;     // libcurl's result code for Transport, the HTTP status for HttpStatus, else 0
    QString message;  // readable reason, for logs and alerts
};
