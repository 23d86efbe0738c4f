#pragma once

#include "NetfetchError.h"
#include "NetfetchResponse.h"

#include <QByteArray>

#include <optional>

// What one request gave: the final response and its body, or the error that stopped it.
// A transport failure leaves `response` empty; an HTTP error status still carries its response.
struct NetfetchResult
{
    std::optional<NetfetchError> error;        // none on success
    std::optional<NetfetchResponse> response;  // none when no response arrived
    QByteArray responseData;                   // the body of the final response
};
