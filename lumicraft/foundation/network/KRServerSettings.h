#pragma once

#include <QString>

// Addresses and credentials of the servers the application talks to. Their values are fixed when the
// foundation is built (the CMake cache variables LUMICRAFT_SUPPORT_SERVER_URL,
// LUMICRAFT_CONTENT_SERVER_URL, LUMICRAFT_ANALYTICS_ENDPOINT_URL, LUMICRAFT_ANALYTICS_API_SECRET and
// LUMICRAFT_ANALYTICS_STREAM_ID); tests point them at a loopback server. Bases are scheme and host
// (and port) without a final "/". Safe from any thread.
//
// The analytics secret and stream identifier are credentials: never write them to a log or an error text.
class KRServerSettings
{
public:
    static QString supportServerBase();
    static void setSupportServerBase(const QString& base);
    static QString contentServerBase();
    static void setContentServerBase(const QString& base);

    // Empty base or secret: analytics records are kept and never sent.
    static QString analyticsEndpointBase();
    static void setAnalyticsEndpointBase(const QString& base);
    static QString analyticsApiSecret();
    static void setAnalyticsApiSecret(const QString& secret);
    static QString analyticsStreamId();  // without the "G-" prefix
    static void setAnalyticsStreamId(const QString& streamId);
};
