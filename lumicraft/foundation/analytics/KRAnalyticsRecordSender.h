#pragma once

#include <QString>

#include <atomic>

// Sends one queued analytics record to the endpoint: a POST of the record's JSON text to
// "<base>/mp/collect" (in verification mode "<base>/debug/mp/collect", with the endpoint's
// validation messages logged) carrying the API secret and the stream identifier.
//
// A record counts as sent when the endpoint answered 2xx, or 4xx other than 429 (the endpoint will
// never take it); no network, an empty base or secret, a transport failure, 5xx and 429 are
// failures to try again later. Blocks the calling thread (at most the post's own time limits:
// 10 s to connect, 20 s in all). Neither the address nor the secret ever reaches a log line.
// A set `stop` flag ends the post within about a second, as a failure.
class KRAnalyticsRecordSender
{
public:
    static bool sendRecord(const QString& record, const std::atomic_bool* stop = nullptr);
};
