/*
 * Turns usage events into JSON records, stores them in a shared settings queue and sends them from
 * a thread-pool thread. The public send methods build parameters for sendEvent(), which appends
 * the record first and then calls sendUnsentData(), so a failed upload leaves it queued.
 * mIsSending admits one pass at a time in this process and the upload lock does so across
 * processes; runPasses() then posts from the front and removes what was taken. Synchronous events
 * wait on a semaphore released by the completion, and sendWithinDeadline() bounds that wait and
 * stops the pass through mStopPass.
 */
#include "KRAnalytics4Manager.h"

#include "KRAnalyticsBuckets.h"
#include "KRAnalyticsPrintInfo.h"
#include "KRAnalyticsRecordSender.h"
#include "KRAnalyticsUploadLock.h"
#include "KRConfig.h"
#include "KRUtil.h"

#include "WNLog.h"
#include "WNSystemPreferenceManager.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QUuid>

#include <thread>

namespace {

// The spelling is part of the stored key: under another one clientID() would miss the stored
// identifier and make a new one.
const QString clientIdKey = QStringLiteral("CliendId");
constexpr qsizetype batchSize = 50;
// The most records the queue keeps (a day of use makes a few dozen), so the settings file it lives
// in stays far below the size its reader accepts.
constexpr qsizetype queueCapacity = 1000;

std::shared_ptr<KRUserDefaults> suite()
{
    return KRConfig::lumicraftGroupUserDefaults();
}

// Both list types count as a queue; the updates below write a QVariantList.
bool isList(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList;
}

// The queued records. A stored value that is not a list is no queue: it is removed, once, and logged.
QStringList queuedRecords()
{
    const QVariant stored = suite()->objectForKey(KRConfig::analyticsQueueKey);
    if (!stored.isValid() || isList(stored))
        return stored.toStringList();
    bool dropped = false;
    // The value is tested again inside the update, because another thread or the tool may have
    // stored a proper list since the read above; that list is then kept.
    suite()->update(KRConfig::analyticsQueueKey, [&dropped](const QVariant& current) {
        dropped = current.isValid() && !isList(current);
        return dropped ? QVariant() : current;
    });
    if (dropped)
        WNLog::sharedObject().writeLog(QStringLiteral("W:The stored analytics queue was not a list; it was dropped."));
    return {};
}

void appendRecord(const QString& record)
{
    qsizetype dropped = 0;
    suite()->update(KRConfig::analyticsQueueKey, [&record, &dropped](const QVariant& current) {
        QVariantList queue = isList(current) ? current.toList() : QVariantList();
        queue.append(record);
        // With 1000 records stored, the new one makes 1001, so one is dropped from the front,
        // where the oldest stand.
        dropped = qMax<qsizetype>(0, queue.size() - queueCapacity);
        queue.remove(0, dropped);
        return QVariant(queue);
    });
    if (dropped > 0)
        WNLog::sharedObject().writeLog(QStringLiteral("W:The analytics queue keeps at most %1 records; %2 oldest dropped.")
                                           .arg(queueCapacity)
                                           .arg(dropped));
}

// Removes the records from the front of the queue, where the pass found them, in one write. False,
// changing nothing, when they are no longer there (the queue was cleared meanwhile).
bool removeSentRecords(const QStringList& records)
{
    bool removed = false;
    suite()->update(KRConfig::analyticsQueueKey, [&records, &removed](const QVariant& current) {
        // Only an exact match at the front is removed, so unsent records are not taken for sent
        // ones. With A and B sent and A, B, C stored, C remains; if the queue was cleared and now
        // holds only D, it is returned unchanged.
        QVariantList queue = isList(current) ? current.toList() : QVariantList();
        if (queue.size() < records.size())
            return current;
        for (qsizetype i = 0; i < records.size(); ++i)
            if (queue.at(i).toString() != records.at(i))
                return current;
        queue.remove(0, records.size());
        removed = true;
        return QVariant(queue);
    });
    return removed;
}

QString launchTypeText(KRLaunchType launchType)
{
    switch (launchType) {
    case KRLaunchType::saveFile: return QStringLiteral("SaveFile");
    case KRLaunchType::gallery: return QStringLiteral("Gallery");
    case KRLaunchType::artwell: return QStringLiteral("Artwell");
    case KRLaunchType::tool: return QStringLiteral("Tool");
    case KRLaunchType::externalApp: return QStringLiteral("ExternalApp");
    default: return QStringLiteral("Nomal");
    }
}

QString engagementText(KREngagement engagement)
{
    switch (engagement) {
    case KREngagement::printed: return QStringLiteral("Printed");
    case KREngagement::saved: return QStringLiteral("SaveData");
    default: return QStringLiteral("NotPrint");
    }
}

QJsonObject userProperties()
{
    QJsonObject properties;
    // Each property is wrapped as {"value": text}. An empty text adds nothing, so an unknown
    // country or an empty language list leaves its property out of the record.
    const auto property = [&properties](const QString& name, const QString& value) {
        if (!value.isEmpty())
            properties.insert(name, QJsonObject{{QStringLiteral("value"), value}});
    };
    const WNSystemPreferenceManager& host = WNSystemPreferenceManager::sharedManager();
    property(QStringLiteral("country"), host.countryCode().value_or(QString()));
    property(QStringLiteral("language"), host.preferredLaungages().value(0));
    if (host.osVersion())
        property(
            QStringLiteral("os_version"),
            QStringLiteral("Linux %1.%2.%3").arg(host.osMajorVersion()).arg(host.osMinorVersion()).arg(host.osBugFixVersion()));
    property(QStringLiteral("app_version"), KRUtil::appVersion());
    return properties;
}

}  // namespace

KRAnalytics4Manager& KRAnalytics4Manager::sharedManager()
{
    static KRAnalytics4Manager shared;
    return shared;
}

QString KRAnalytics4Manager::clientID()
{
    QString id = suite()->objectForKey(clientIdKey).toString();
    if (!id.isEmpty())
        return id;
    // The first read avoids a write in the usual case. The identifier is looked up again inside
    // the update, so two callers that both found none end up with the same one: the second takes
    // what the first stored.
    suite()->update(clientIdKey, [&id](const QVariant& current) {
        id = current.toString();
        if (id.isEmpty())
            id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        return QVariant(id);
    });
    return id;
}

QString KRAnalytics4Manager::recordText(const QString& name, const KRAnalyticsParams& params)
{
    QJsonObject eventParams;
    for (auto param = params.cbegin(); param != params.cend(); ++param)
        eventParams.insert(param.key(), param.value());
    const QJsonObject event{{QStringLiteral("name"), name}, {QStringLiteral("params"), eventParams}};
    const QJsonObject record{{QStringLiteral("client_id"), clientID()},
                             {QStringLiteral("user_properties"), userProperties()},
                             {QStringLiteral("events"), QJsonArray{event}}};
    return KRUtil::jsonStringWithDictionary(record);
}

void KRAnalytics4Manager::sendEvent(const QString& name, const KRAnalyticsParams& params, Mode mode)
{
    if (!KRConfig::isUsageSituationSurvey() || name.isEmpty())
        return;
    // Stored before any sending, so the record survives a failed, stopped or refused pass.
    appendRecord(recordText(name, params));
    if (mode == Mode::Queued) {
        sendUnsentData({});
        return;
    }
    // Shared: past a deadline the pass reports after this wait has gone.
    auto finished = std::make_shared<QSemaphore>();
    // If a pass is already running or cannot start, the completion is called at once and the wait
    // below ends immediately; the record then stays queued for that pass or a later one.
    sendUnsentData([finished] { finished->release(); });
    // The deadline is the main thread's; a send of another thread waits for its pass, which the
    // deadline stops.
    const QCoreApplication* application = QCoreApplication::instance();
    // The order of the tests matters: mDeadline has no lock of its own, and other threads leave at
    // the thread test before reading it.
    if (!application || QThread::currentThread() != application->thread() || !mDeadline) {
        finished->acquire();
        return;
    }
    // Once the deadline has passed the remaining time is 0, so this no longer waits and asks the
    // pass to stop straight away.
    if (!finished->tryAcquire(1, int(mDeadline->remainingTime())))
        mStopPass = true;
}

void KRAnalytics4Manager::sendWithinDeadline(std::chrono::milliseconds limit, const std::function<void()>& events)
{
    // One limit is held in two forms: until for the condition variables here, mDeadline for the
    // semaphore wait in sendEvent().
    const auto until = std::chrono::steady_clock::now() + limit;
    mDeadline = QDeadlineTimer(limit);
    {
        // At the deadline the running pass stops, also while the events wait for a send another
        // thread of theirs started (the usage tracker's).
        const std::jthread stopAtDeadline([this, until](std::stop_token eventsEnded) {
            std::mutex mutex;
            std::condition_variable_any wake;
            std::unique_lock lock(mutex);
            // The predicate is never true, so only the deadline or the stop request ends this
            // wait. The request comes from the jthread's destructor at the end of the block, which
            // also joins, so the thread cannot outlive the locals it uses.
            wake.wait_until(lock, eventsEnded, until, [] { return false; });
            if (!eventsEnded.stop_requested())
                mStopPass = true;
        });
        events();
        // A pass the events did not start (the one of the program's start, say) has the rest of
        // the deadline too: a synchronous send finds it running and does not wait for it.
        std::unique_lock lock(mPassMutex);
        // Returns at once when no pass is running.
        mPassEnded.wait_until(lock, until, [this] { return !mIsSending; });
    }
    // Later synchronous sends wait without a limit again.
    mDeadline.reset();
}

void KRAnalytics4Manager::endSending()
{
    {
        // The flag changes under the mutex so that a waiter cannot test it, miss the notification
        // and then sleep until its deadline.
        const std::lock_guard lock(mPassMutex);
        mIsSending = false;
    }
    mPassEnded.notify_all();
}

void KRAnalytics4Manager::sendUnsentData(std::function<void()> completion)
{
    const auto complete = [&completion] {
        if (completion)
            completion();
    };
    // exchange() tests and sets in one step, so of two threads calling together just one goes on.
    // Without consent the flag is not touched. From here on, each path must reach endSending(), or
    // no later pass could start.
    if (!KRConfig::isUsageSituationSurvey() || mIsSending.exchange(true)) {
        complete();
        return;
    }
    // No lock means that an upload is running elsewhere, the tool's for example. The queue is read
    // only with the lock held, when no other pass can be removing records.
    std::shared_ptr<KRAnalyticsUploadLock> lock = KRAnalyticsUploadLock::tryLock();
    if (!lock || queuedRecords().isEmpty()) {
        lock.reset();
        endSending();
        complete();
        return;
    }
    // A stop request holds for one pass only; one left from an earlier pass must not end this one.
    mStopPass = false;
    QThreadPool::globalInstance()->start([this, lock, completion = std::move(completion)]() mutable {
        // The lock and the flag are given up before the completion runs, because a thread it wakes
        // may send its next event at once, as sendScreenTransition() does, and must be able to
        // start a pass of its own.
        runPasses();
        lock.reset();
        endSending();
        if (completion)
            completion();
    });
}

void KRAnalytics4Manager::runPasses()
{
    for (;;) {
        // The queue is read afresh each round, so records appended during a pass go out with it. A
        // queue of 120 is sent as 50, 50 and 20, and the empty read after that ends the loop.
        const QStringList batch = queuedRecords().mid(0, batchSize);
        if (batch.isEmpty())
            return;
        qsizetype sent = 0;
        // Stop request and consent are checked before each post, and the sender gets the flag too,
        // so that it can react during one. The first failure ends the batch: if the 31st of 50
        // fails, 30 are removed and the 31st heads the queue for a later pass.
        while (sent < batch.size() && !mStopPass && KRConfig::isUsageSituationSurvey()
               && KRAnalyticsRecordSender::sendRecord(batch.at(sent), &mStopPass))
            ++sent;
        // The settings file is written once per pass, not once per record.
        if (sent == 0 || !removeSentRecords(batch.mid(0, sent)) || sent < batch.size())
            return;
    }
}

void KRAnalytics4Manager::clearData()
{
    // A pass already under way may still post from the batch it has read; removeSentRecords() then
    // no longer finds those records and the pass ends.
    KRConfig::setUserDefaultWithObject(QVariant(), KRConfig::analyticsQueueKey);
}

void KRAnalytics4Manager::sendAppStart(KRLaunchType launchType)
{
    sendEvent(QStringLiteral("app_start"), {{QStringLiteral("launch_type"), launchTypeText(launchType)}}, Mode::Queued);
}

void KRAnalytics4Manager::sendInfoLog(const QString& infoID, bool isPopUp, bool isRead,
                                      const std::optional<QString>& ridirectURL)
{
    sendEvent(QStringLiteral("info_log"),
              {{QStringLiteral("info_id"), infoID},
               {QStringLiteral("info_type"), isPopUp ? QStringLiteral("PopUp") : QStringLiteral("Menu")},
               {QStringLiteral("info_read"), isRead ? QStringLiteral("Read") : QStringLiteral("NotRead")},
               {QStringLiteral("info_redirect"), ridirectURL.value_or(QStringLiteral("None"))}},
              Mode::Queued);
}

void KRAnalytics4Manager::sendExit(const std::optional<QString>& pageID, const std::optional<QString>& categoryID,
                                   double runtime)
{
    sendEvent(QStringLiteral("exit"),
              {{QStringLiteral("exit_page"), pageID.value_or(QStringLiteral("None"))},
               {QStringLiteral("exit_category"), categoryID.value_or(QStringLiteral("None"))},
               {QStringLiteral("exit_time"), KRAnalyticsBuckets::exitTime(runtime)}},
              Mode::Synchronous);
}

void KRAnalytics4Manager::sendPhotoSelect(quint64 photoCount, quint64 editInfo)
{
    sendEvent(QStringLiteral("photo_select"),
              {{QStringLiteral("select_photo_count"), QString::number(photoCount)},
               {QStringLiteral("photo_select_edit"), QString::number(editInfo)}},
              Mode::Queued);
}

void KRAnalytics4Manager::sendPrint(const KRAnalyticsPrinterRecord& printer, const KRAnalyticsPrintAttribute& attribute,
                                    const std::optional<QStringList>& customParams)
{
    // The print parameters are worked out in full before sendEvent() checks the consent, which
    // decides whether they are stored.
    sendEvent(QStringLiteral("print"), KRAnalyticsPrintInfo::initWithPrinter(printer, attribute, customParams).sendParams(),
              Mode::Queued);
}

void KRAnalytics4Manager::sendEditInfo(const std::optional<KRAnalyticsEditInfo>& editInfo)
{
    if (editInfo)
        sendEvent(QStringLiteral("edit_info"), editInfo->sendParams(), Mode::Queued);
}

void KRAnalytics4Manager::sendScreenTransition(const QVariantMap& counters)
{
    for (auto counter = counters.cbegin(); counter != counters.cend(); ++counter) {
        // A value that cannot be read as a number converts to 0 and is skipped like an unused
        // counter.
        const qint64 count = counter.value().toLongLong();
        if (count != 0)
            sendEvent(QStringLiteral("screen_transition"),
                      {{QStringLiteral("transition_id"), counter.key()},
                       {QStringLiteral("transition_count"), QString::number(count)}},
                      Mode::Synchronous);
    }
}

void KRAnalytics4Manager::sendAppEnd(KREngagement engagement, double runtime, quint64 photoSelectCount)
{
    // Counts up to 300 are sent exactly, larger ones as one group: 300 gives "300", 301 gives
    // "300_Over".
    sendEvent(QStringLiteral("app_end"),
              {{QStringLiteral("engagement_level"), engagementText(engagement)},
               {QStringLiteral("photoselect_count"),
                photoSelectCount <= 300 ? QString::number(photoSelectCount) : QStringLiteral("300_Over")},
               {QStringLiteral("staying_time"), KRAnalyticsBuckets::stayingTime(runtime)}},
              Mode::Synchronous);
}

void KRAnalytics4Manager::sendActivity(KRActivityType activityType, const QString& activityParam)
{
    // Any activity other than showHelp is sent with type "None", but still with its parameter.
    const QString type = activityType == KRActivityType::showHelp ? QStringLiteral("ShowHelp") : QStringLiteral("None");
    sendEvent(QStringLiteral("activity"),
              {{QStringLiteral("activity_type"), type}, {QStringLiteral("activity_param"), activityParam}}, Mode::Queued);
}

void KRAnalytics4Manager::sendDayUsage(const KRDayUsageInfo& info)
{
    sendEvent(QStringLiteral("daily_usage"), info.sendParams(), Mode::Synchronous);
}

void KRAnalytics4Manager::sendMonthlyUsage(const QString& month, quint64 pv, quint64 runningDays)
{
    // Only the page count is reduced to a bucket; the running days are sent as the exact number.
    sendEvent(QStringLiteral("monthly_usage"),
              {{QStringLiteral("usage_month"), month},
               {QStringLiteral("monthly_pv"), KRAnalyticsBuckets::monthlyPV(pv)},
               {QStringLiteral("monthly_running_days"), QString::number(runningDays)}},
              Mode::Synchronous);
}
