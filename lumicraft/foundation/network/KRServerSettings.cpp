/*
 * Holds one process-wide set of five strings, filled from build-time macros at first use and
 * replaceable at run time. The public getters and setters only choose a field by pointer to
 * member; read and write fetch the shared object and do the locking. Each call is atomic by
 * itself, but two calls in a row may see a change made between them.
 */
#include "KRServerSettings.h"

#include <mutex>

namespace {

struct Settings
{
    QString supportServerBase = QStringLiteral(LUMICRAFT_SUPPORT_SERVER_URL);
    QString contentServerBase = QStringLiteral(LUMICRAFT_CONTENT_SERVER_URL);
    QString analyticsEndpointBase = QStringLiteral(LUMICRAFT_ANALYTICS_ENDPOINT_URL);
    QString analyticsApiSecret = QStringLiteral(LUMICRAFT_ANALYTICS_API_SECRET);
    QString analyticsStreamId = QStringLiteral(LUMICRAFT_ANALYTICS_STREAM_ID);
};

std::mutex settingsMutex;

// Built on the first call. The reference it returns may only be used while settingsMutex is held,
// as read and write do.
Settings& settings()
{
    static Settings values;
    return values;
}

// Returns a copy made before the lock is released, so a later write cannot change what the caller
// holds.
QString read(QString Settings::*field)
{
    std::lock_guard lock(settingsMutex);
    return settings().*field;
}

void write(QString Settings::*field, const QString& value)
{
    std::lock_guard lock(settingsMutex);
    settings().*field = value;
}

}  // namespace

QString KRServerSettings::supportServerBase()
{
    return read(&Settings::supportServerBase);
}

void KRServerSettings::setSupportServerBase(const QString& base)
{
    write(&Settings::supportServerBase, base);
}

QString KRServerSettings::contentServerBase()
{
    return read(&Settings::contentServerBase);
}

void KRServerSettings::setContentServerBase(const QString& base)
{
    write(&Settings::contentServerBase, base);
}

QString KRServerSettings::analyticsEndpointBase()
{
    return read(&Settings::analyticsEndpointBase);
}

void KRServerSettings::setAnalyticsEndpointBase(const QString& base)
{
    write(&Settings::analyticsEndpointBase, base);
}

QString KRServerSettings::analyticsApiSecret()
{
    return read(&Settings::analyticsApiSecret);
}

void KRServerSettings::setAnalyticsApiSecret(const QString& secret)
{
    write(&Settings::analyticsApiSecret, secret);
}

QString KRServerSettings::analyticsStreamId()
{
    return read(&Settings::analyticsStreamId);
}

void KRServerSettings::setAnalyticsStreamId(const QString& streamId)
{
    write(&Settings::analyticsStreamId, streamId);
}
