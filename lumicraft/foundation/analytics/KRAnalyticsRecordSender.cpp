/*
 * Posts one record and tells the caller whether it is finished with. Settings are checked first,
 * so nothing is sent without a network, a base and a secret. The address is then built with its
 * query, the post blocks until it ends or is stopped, and the outcome is sorted into stopped,
 * transfer failure or answered with a status. Each of those failures logs its own warning and
 * returns false.
 */
#include "KRAnalyticsRecordSender.h"

#include "KRDebugSettings.h"
#include "KRUtil.h"
#include "network/KRNetworkEnvironment.h"
#include "network/KRServerSettings.h"
#include "network/KRURL.h"

#include "NetfetchCore.h"
#include "WNLog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using namespace std::chrono_literals;

NetfetchTimeouts postLimits()
{
    NetfetchTimeouts limits;
    limits.connect = 10s;
    limits.transfer = 20s;
    return limits;
}

bool countsAsSent(int status)
{
    // Redirects and other statuses outside these ranges count as not sent: 204 and 404 pass, while
    // 301, 429 and 503 do not.
    return (status >= 200 && status < 300) || (status >= 400 && status < 500 && status != 429);
}

// Objects and arrays have no plain text form as a variant and would come out empty, so they are
// written as compact JSON instead.
QString valueText(const QJsonValue& value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return value.toVariant().toString();
}

void logValidation(const QByteArray& answer)
{
    WNLog& log = WNLog::sharedObject();
    log.writeLog(QStringLiteral("********** GA4 Send Event Validation Log **********"));
    const QJsonArray messages = KRUtil::jsonObjectWithData(answer)
                                    .value_or(QJsonValue())
                                    .toObject()
                                    .value(QStringLiteral("validationMessages"))
                                    .toArray();
    if (messages.isEmpty())
        log.writeLog(QStringLiteral("success"));
    for (const QJsonValue& message : messages) {
        const QJsonObject fields = message.toObject();
        for (auto field = fields.constBegin(); field != fields.constEnd(); ++field)
            log.writeLog(QStringLiteral("%1 : %2").arg(field.key(), valueText(field.value())));
    }
    log.writeLog(QStringLiteral("********** Validation Log End **********"));
}

}  // namespace

bool KRAnalyticsRecordSender::sendRecord(const QString& record, const std::atomic_bool* stop)
{
    if (!KRNetworkEnvironment::isNetworkAvailable())
        return false;
    const QString base = KRServerSettings::analyticsEndpointBase();
    const QString secret = KRServerSettings::analyticsApiSecret();
    if (base.isEmpty() || secret.isEmpty())
        return false;
    // The setting is read for each record, so switching it takes effect with the next one.
    const bool verification = KRDebugSettings::isEnabled(QStringLiteral("sendGAVerifyServer"));

    KRURL address
        = KRURL::URLWithString(base + (verification ? QStringLiteral("/debug/mp/collect") : QStringLiteral("/mp/collect")));
    // From here on the address carries the secret, so the log lines below write only an error code
    // or a status.
    address.setQueryItems(QList<KRURLQueryItem>{
        {QStringLiteral("api_secret"), secret},
        {QStringLiteral("measurement_id"), QStringLiteral("G-") + KRServerSettings::analyticsStreamId()}});
    const std::optional<QUrl> url = address.urlWithQueryParameter();
    if (!url)
        return false;

    NetfetchRequest request;
    request.url = *url;
    request.method = "POST";
    request.headers = {{"Host", url->host().toUtf8()}, {"Content-Type", "application/json"}, {"Expect", ""}};
    request.body = record.toUtf8();
    const NetfetchResult result = NetfetchCore(postLimits()).synchronousRequest(request, stop);

    // A stop also arrives as an error, so it has to be tested before the general case or it would
    // be logged as a transfer failure.
    if (result.error && result.error->kind == NetfetchError::Kind::Cancelled) {
        WNLog::sharedObject().writeLog(QStringLiteral("W:An analytics record was not sent (stopped); it stays queued."));
        return false;
    }
    // A result with neither error nor response is a failure too, logged with code 0. Passing this
    // test is what makes reading the response below valid.
    if (result.error || !result.response) {
        const int code = result.error ? result.error->code : 0;
        WNLog::sharedObject().writeLog(
            QStringLiteral("W:An analytics record was not sent (transfer failure %1); it stays queued.").arg(code));
        return false;
    }
    // Comes before the status test, so the messages are logged even when the status makes the
    // record fail.
    if (verification)
        logValidation(result.responseData);
    const int status = result.response->statusCode;
    if (!countsAsSent(status)) {
        WNLog::sharedObject().writeLog(
            QStringLiteral("W:The analytics endpoint answered status %1; the record stays queued.").arg(status));
        return false;
    }
    return true;
}
