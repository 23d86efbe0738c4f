/*
 * Cuts running time into sessions and keeps them per day in the stored settings. The calls that
 * record or report read the clock on the calling thread and queue a job with that time on a
 * one-thread pool, so a job that waits still uses the time of its event. recordSession() stores
 * the stretch since mSessionStartDate, has finished days folded into their months and sent, then
 * begins the next stretch. Page ids and counters bypass the worker and are guarded by a mutex
 * instead.
 */
#include "KRUsageTracker.h"

#include "KRAnalytics4Manager.h"
#include "KRAnalyticsClock.h"
#include "KRConfig.h"
#include "KRMonthUsageData.h"

#include <QDBusConnection>

#include <array>

namespace {

constexpr int recordIntervalMs = 900 * 1000;
constexpr qint64 quarterHourSeconds = 15 * 60;
const QString dayFormat = QStringLiteral("yyyy-MM-dd");
const QString monthFormat = QStringLiteral("yyyy-MM");
const QString timeFormat = QStringLiteral("HH:mm:ss");
const QString startKey = QStringLiteral("Start");
const QString endKey = QStringLiteral("End");

struct TransitionPattern
{
    const char* name;
    QStringList pages;
};

const std::array<TransitionPattern, 4>& transitionPatterns()
{
    static const std::array<TransitionPattern, 4> patterns{{
        {"design_edit_cycle", {"Edit", "FrameSelect", "Edit"}},
        {"design_edit_cycle_2", {"Edit", "PhotoSelect", "FrameSelect", "Edit"}},
        {"edit_photoselect_cycle", {"Edit", "PhotoSelect", "Edit"}},
        {"edit_top_cycle", {"Edit", "Top"}},
    }};
    return patterns;
}

QVariantMap session(const QString& start, const QString& end)
{
    return {{startKey, start}, {endKey, end}};
}

// The day's time parsed on that day; invalid when it does not parse.
QDateTime timeOnDay(const QString& day, const QVariant& time)
{
    return QDateTime::fromString(day + u' ' + time.toString(), dayFormat + u' ' + timeFormat);
}

// Rounds down to the quarter hour: for 10:44:59 the integer division gives 44 / 15 * 15 = 30, so
// the text is "10:30:00".
QString quarterHourText(const QDateTime& time)
{
    if (!time.isValid())
        return QStringLiteral("None");
    const QTime t = time.time();
    return QTime(t.hour(), t.minute() / 15 * 15, 0).toString(timeFormat);
}

}  // namespace

KRUsageTracker::KRUsageTracker(QObject* parent)
    : QObject(parent)
{
    // A single thread runs the jobs one after another in the order they were queued, which is why
    // mSessionStartDate needs no lock.
    mWorker.setMaxThreadCount(1);
    // A negative expiry keeps that thread alive while it is idle instead of ending it between two
    // recordings.
    mWorker.setExpiryTimeout(-1);
    mRecordTimer.setInterval(recordIntervalMs);
    connect(&mRecordTimer, &QTimer::timeout, this, &KRUsageTracker::recordTimerFired);
}

KRUsageTracker::~KRUsageTracker()
{
    // Queued jobs use this object's members. mSessionStartDate is declared after mWorker and so
    // destroyed before it; without this wait a job could still touch it then.
    mWorker.waitForDone();
}

void KRUsageTracker::enqueue(std::function<void()> work)
{
    mWorker.start(std::move(work));
}

void KRUsageTracker::waitForPendingWork()
{
    mWorker.waitForDone();
}

void KRUsageTracker::startTracking()
{
    const QDateTime now = KRAnalyticsClock::now();
    // Assigned on the worker, because recordSession() reads and writes it there without a lock.
    enqueue([this, now] { mSessionStartDate = now; });
    mRecordTimer.start();
    // The login manager announces sleep and wake; QtDBus names the receiving slot by its signature.
    QDBusConnection bus = QDBusConnection::systemBus();
    // Without a system bus, or when the connection fails, mWatchesSleep stays false and
    // endTracking() has nothing to disconnect.
    if (bus.isConnected())
        mWatchesSleep = bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                    QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                                    SLOT(prepareForSleep(bool)));
}

void KRUsageTracker::endTracking()
{
    // The timer stops first, so no later tick can queue a recording behind the final one.
    mRecordTimer.stop();
    if (mWatchesSleep) {
        QDBusConnection::systemBus().disconnect(QStringLiteral("org.freedesktop.login1"),
                                                QStringLiteral("/org/freedesktop/login1"),
                                                QStringLiteral("org.freedesktop.login1.Manager"),
                                                QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)));
        mWatchesSleep = false;
    }
    const QDateTime now = KRAnalyticsClock::now();
    enqueue([this, now] { recordSession(now); });
    waitForPendingWork();
}

// The argument is true just before the system sleeps and false once it has woken.
void KRUsageTracker::prepareForSleep(bool start)
{
    if (start)
        systemWillSleep();
    else
        systemDidWake();
}

void KRUsageTracker::recordTimerFired()
{
    const QDateTime now = KRAnalyticsClock::now();
    enqueue([this, now] { recordSession(now); });
}

void KRUsageTracker::systemWillSleep()
{
    mRecordTimer.stop();
    recordTimerFired();
}

void KRUsageTracker::systemDidWake()
{
    const QDateTime now = KRAnalyticsClock::now();
    // Moving the start to the wake time keeps the sleep out of the sessions: recorded at 12:00 and
    // woken at 13:00, the next session starts at 13:00.
    enqueue([this, now] { mSessionStartDate = now; });
    mRecordTimer.start();
}

void KRUsageTracker::recordSession(const QDateTime& now)
{
    if (!mSessionStartDate.isValid())
        return;  // tracking never started: no session runs
    const QDateTime start = mSessionStartDate;
    const QString startDay = start.toString(dayFormat);
    const QString today = now.toString(dayFormat);
    KRConfig::updateDailyUsageData([&](QVariantMap days) {
        const auto append = [&days](const QString& day, const QVariantMap& newSession) {
            KRDayUsageData data = KRDayUsageData::initWithDayData(days.value(day).toMap());
            data.addSession(newSession);
            days.insert(day, data.dictionaryRepresentation());
        };
        // A session belongs to one calendar day, so one that crossed midnight is split. Started at
        // 23:50 and recorded at 00:05, it becomes 23:50:00 to 23:59:59 on the old day and 00:00:00
        // to 00:05:00 on the new one.
        if (startDay == today) {
            append(today, session(start.toString(timeFormat), now.toString(timeFormat)));
        } else {
            append(startDay, session(start.toString(timeFormat), QStringLiteral("23:59:59")));
            append(today, session(QStringLiteral("00:00:00"), now.toString(timeFormat)));
        }
        return days;
    });
    // Runs after the session is stored, so the part before midnight is in the old day's record
    // before that day is taken out and sent.
    reportFinishedDays(now);
    // The next session begins at the instant this one ended, so successive recordings neither
    // overlap nor leave a gap.
    mSessionStartDate = now;
}

void KRUsageTracker::incrementTodayUsagePV(quint64 sheets)
{
    // The day is fixed at the time of the call, so sheets printed just before midnight stay on
    // that day even if the job runs after it.
    const QString today = KRAnalyticsClock::now().toString(dayFormat);
    enqueue([today, sheets] {
        KRConfig::updateDailyUsageData([&](QVariantMap days) {
            KRDayUsageData data = KRDayUsageData::initWithDayData(days.value(today).toMap());
            data.setPV(data.pv() + sheets);
            days.insert(today, data.dictionaryRepresentation());
            return days;
        });
    });
}

void KRUsageTracker::sendUnsentDailyUsage()
{
    const QDateTime now = KRAnalyticsClock::now();
    enqueue([this, now] { reportFinishedDays(now); });
}

// Queue sendUnsentDailyUsage() before this. A month's last days reach its total only through
// reportFinishedDays(); in the reverse order the month would be sent without them.
void KRUsageTracker::sendUnsentMonthlyUsage()
{
    const QDateTime now = KRAnalyticsClock::now();
    enqueue([this, now] { reportFinishedMonths(now); });
}

// Takes the finished days out of the daily record, adds them to their months, then sends a summary
// of each. Because they are removed first, the next run does not find them again and count them
// twice.
void KRUsageTracker::reportFinishedDays(const QDateTime& now)
{
    QVariantMap finished;
    KRConfig::updateDailyUsageData([&](QVariantMap days) {
        for (auto day = days.begin(); day != days.end();) {
            const QDate date = QDate::fromString(day.key(), dayFormat);
            // Keys that do not parse as a day, today, and days ahead of the clock stay stored.
            if (date.isValid() && date < now.date()) {
                finished.insert(day.key(), day.value());
                // erase() invalidates the current iterator and returns the next entry, so this
                // branch must not increment as well.
                day = days.erase(day);
            } else {
                ++day;
            }
        }
        return days;
    });
    if (finished.isEmpty())
        return;
    KRConfig::updateMonthlyUsageData([&](QVariantMap months) {
        for (auto day = finished.cbegin(); day != finished.cend(); ++day) {
            const QString month = QDate::fromString(day.key(), dayFormat).toString(monthFormat);
            KRMonthUsageData data = KRMonthUsageData::initWithMonthData(months.value(month).toMap());
            // A finished day adds one running day however many sessions it has, even if it holds
            // only printed sheets. Two days with 3 and 5 sheets take a month from 4 days and 10
            // sheets to 6 days and 18 sheets.
            data.setRunningDays(data.runningDays() + 1);
            data.setPV(data.pv() + KRDayUsageData::initWithDayData(day.value().toMap()).pv());
            months.insert(month, data.dictionaryRepresentation());
        }
        return months;
    });
    for (auto day = finished.cbegin(); day != finished.cend(); ++day) {
        if (const auto info = createDayInfo(day.key(), KRDayUsageData::initWithDayData(day.value().toMap())))
            KRAnalytics4Manager::sharedManager().sendDayUsage(*info);
    }
}

void KRUsageTracker::reportFinishedMonths(const QDateTime& now)
{
    QVariantMap finished;
    const QString currentMonth = now.toString(monthFormat);
    KRConfig::updateMonthlyUsageData([&](QVariantMap months) {
        for (auto month = months.begin(); month != months.end();) {
            // The comparison is on the text of the key, so a readable month other than the current
            // one is taken out; unreadable keys stay.
            if (QDate::fromString(month.key(), monthFormat).isValid() && month.key() != currentMonth) {
                finished.insert(month.key(), month.value());
                month = months.erase(month);
            } else {
                ++month;
            }
        }
        return months;
    });
    for (auto month = finished.cbegin(); month != finished.cend(); ++month) {
        const KRMonthUsageData data = KRMonthUsageData::initWithMonthData(month.value().toMap());
        KRAnalytics4Manager::sharedManager().sendMonthlyUsage(month.key(), data.pv(), data.runningDays());
    }
}

std::optional<KRDayUsageInfo> KRUsageTracker::createDayInfo(const QString& day, const std::optional<KRDayUsageData>& data)
{
    if (!data)
        return std::nullopt;
    KRDayUsageInfo info;
    info.date = day;
    info.pv = data->pv();
    const QVariantList& sessions = data->sessions();
    // A day can have printed sheets but no session; its summary then carries the date and the
    // sheets, and the times are left as constructed.
    if (sessions.isEmpty())
        return info;
    // The first and last entries give the day's start and end, which relies on the list being in
    // order of time.
    info.startTime = quarterHourText(timeOnDay(day, sessions.first().toMap().value(startKey)));
    info.endTime = quarterHourText(timeOnDay(day, sessions.last().toMap().value(endKey)));
    qint64 seconds = 0;
    for (const QVariant& stored : sessions) {
        const QVariantMap each = stored.toMap();
        const QDateTime start = timeOnDay(day, each.value(startKey));
        const QDateTime end = timeOnDay(day, each.value(endKey));
        // A session with an unreadable time, or one that does not end after it starts, adds
        // nothing to the running time.
        if (start.isValid() && end.isValid() && start.secsTo(end) > 0)
            seconds += start.secsTo(end);
    }
    // Rounds the total up to whole quarter hours and gives it in minutes: 900 seconds give 15,
    // 1000 seconds give (1000 + 899) / 900 = 2 quarters, so 30, and 0 stays 0.
    info.runtime = quint64((seconds + quarterHourSeconds - 1) / quarterHourSeconds * 15);
    return info;
}

std::optional<QString> KRUsageTracker::currentPageID() const
{
    QMutexLocker locker(&mMemoryMutex);
    return mCurrentPageID;
}

void KRUsageTracker::setCurrentPageID(const std::optional<QString>& pageID)
{
    QMutexLocker locker(&mMemoryMutex);
    mCurrentPageID = pageID;
    // Going to no page clears the current id but leaves the history alone, so Edit, none, Edit
    // reads as one stay on Edit.
    if (!pageID || (!mTransitionHistory.isEmpty() && mTransitionHistory.last() == *pageID))
        return;
    mTransitionHistory.append(*pageID);
    // Four entries are enough because the longest pattern has four pages; a longer pattern could
    // not match without raising this limit.
    if (mTransitionHistory.size() > 4)
        mTransitionHistory.removeFirst();
    for (const TransitionPattern& pattern : transitionPatterns()) {
        // Only the newest pages are compared, so a walk counts at the step that completes it.
        // Edit, PhotoSelect, FrameSelect, Edit raises design_edit_cycle_2; going on to FrameSelect
        // and Edit raises design_edit_cycle, since the closing Edit also opens the next walk.
        if (mTransitionHistory.size() >= pattern.pages.size()
            && mTransitionHistory.mid(mTransitionHistory.size() - pattern.pages.size()) == pattern.pages) {
            const QString name = QString::fromLatin1(pattern.name);
            mTransitionCounters.insert(name, mTransitionCounters.value(name).toLongLong() + 1);
        }
    }
}

quint64 KRUsageTracker::photoSelectCount() const
{
    QMutexLocker locker(&mMemoryMutex);
    return mPhotoSelectCount;
}

void KRUsageTracker::setPhotoSelectCount(quint64 count)
{
    QMutexLocker locker(&mMemoryMutex);
    mPhotoSelectCount = count;
}

QVariantMap KRUsageTracker::transitionCounters() const
{
    QMutexLocker locker(&mMemoryMutex);
    return mTransitionCounters;
}
