#pragma once

#include "KRDayUsageData.h"
#include "KRDayUsageInfo.h"

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <optional>

// Records when the application is in use, per calendar day, as sessions of at most 15 minutes, and
// the sheets printed each day, in the shared settings suite; reports each finished day once as a
// "daily_usage" event and folds it into its month, and reports each finished month once. In memory
// it counts walks through the screens and confirmed photo selections, read at application end.
//
// Every stored change (timer recording, sleep, end, printed sheets, reports) runs in order on one
// serial worker, through atomic updates of the suite: calls from the interface queue their work
// and return, only endTracking() waits. Recording goes on without analytics consent; only the
// events are not sent then. Made and driven on the main thread.
class KRUsageTracker : public QObject
{
    Q_OBJECT

public:
    explicit KRUsageTracker(QObject* parent = nullptr);
    ~KRUsageTracker() override;

    // Starts a session now, records it every 15 minutes and around system sleep.
    void startTracking();
    // Stops the timer, records the running session, and waits until every queued change is stored.
    void endTracking();

    std::optional<QString> currentPageID() const;
    // Stores the page and counts the walks through screens it completes; a repeated page counts nothing.
    void setCurrentPageID(const std::optional<QString>& pageID);
    quint64 photoSelectCount() const;
    void setPhotoSelectCount(quint64 count);
    // Pattern name to count, for the screen-transition events.
    QVariantMap transitionCounters() const;

    // Adds printed sheets to today's record.
    void incrementTodayUsagePV(quint64 sheets);
    // Report and remove the finished days (folded into their months) and the finished months.
    void sendUnsentDailyUsage();
    void sendUnsentMonthlyUsage();

    // What the recording timer and the system's sleep and wake signals call.
    void recordTimerFired();
    void systemWillSleep();
    void systemDidWake();
    // Waits until every queued change has been stored.
    void waitForPendingWork();

    // The summary of a day's record; none without a record.
    static std::optional<KRDayUsageInfo> createDayInfo(const QString& day, const std::optional<KRDayUsageData>& data);

private slots:
    void prepareForSleep(bool start);

private:
    void enqueue(std::function<void()> work);
    // Worker only.
    void recordSession(const QDateTime& now);
    void reportFinishedDays(const QDateTime& now);
    void reportFinishedMonths(const QDateTime& now);

    QThreadPool mWorker;
    QTimer mRecordTimer;
    bool mWatchesSleep = false;
    QDateTime mSessionStartDate;  // worker only

    mutable QMutex mMemoryMutex;
    std::optional<QString> mCurrentPageID;
    QStringList mTransitionHistory;  // the last page ids, at most 4
    QVariantMap mTransitionCounters;
    quint64 mPhotoSelectCount = 0;
};
