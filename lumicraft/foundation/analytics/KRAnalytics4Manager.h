#pragma once

#include "KRAnalyticsEditInfo.h"
#include "KRAnalyticsKinds.h"
#include "KRAnalyticsParams.h"
#include "KRAnalyticsPrintAttribute.h"
#include "KRAnalyticsPrinterRecord.h"
#include "KRDayUsageInfo.h"

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

// The application's one analytics component. While the user's analytics consent is on, each event
// becomes one self-contained record (client id, user properties read now, the event) stored as JSON
// text at the end of a queue in the shared settings suite, and the queue is sent record by record,
// oldest first, in passes of up to 50 on a worker thread. The quick-print tool shares the queue.
//
// Queued events return at once; synchronous ones wait until the passes they start have ended
// (each post has short time limits of its own), or at most until the deadline of
// sendWithinDeadline(). A record leaves the queue only once the endpoint has taken it: what failed,
// and everything behind it, stays at the front for a later pass. The queue keeps at most 1,000
// records (the oldest are dropped, logged); a stored value that is not a list is dropped, logged.
// Every queue change is one atomic update of the suite (a pass writes once, for the records it
// sent), and a pass holds isSending and an upload lock shared with the tool, so no record is lost;
// one is sent twice only when the program ends between its post and that write. Without consent
// nothing is built or sent, and a pass stops at the next record once consent is withdrawn.
class KRAnalytics4Manager
{
public:
    static KRAnalytics4Manager& sharedManager();

    // True while an upload pass of this process runs.
    bool isSending() const { return mIsSending.load(); }

    // A launch type the receiver does not know is sent as a normal start.
    void sendAppStart(KRLaunchType launchType);
    void sendInfoLog(const QString& infoID, bool isPopUp, bool isRead, const std::optional<QString>& ridirectURL);
    // Synchronous. runtime in seconds.
    void sendExit(const std::optional<QString>& pageID, const std::optional<QString>& categoryID, double runtime);
    void sendPhotoSelect(quint64 photoCount, quint64 editInfo);
    void sendPrint(const KRAnalyticsPrinterRecord& printer, const KRAnalyticsPrintAttribute& attribute,
                   const std::optional<QStringList>& customParams);
    void sendEditInfo(const std::optional<KRAnalyticsEditInfo>& editInfo);
    // Synchronous: one event and pass per transition id whose count is not 0.
    void sendScreenTransition(const QVariantMap& counters);
    // Synchronous. runtime in seconds.
    void sendAppEnd(KREngagement engagement, double runtime, quint64 photoSelectCount);
    void sendActivity(KRActivityType activityType, const QString& activityParam);
    // Synchronous.
    void sendDayUsage(const KRDayUsageInfo& info);
    // Synchronous. pv: sheets printed in the month.
    void sendMonthlyUsage(const QString& month, quint64 pv, quint64 runningDays);

    // Runs the events with one deadline for every synchronous send among them, for those of other
    // threads the events wait for, and for a pass that was already running: each waits at most
    // until it, and once it has passed the running pass is stopped (its post within about a
    // second) and what was not sent stays queued for a later start. For quitting. Main thread.
    void sendWithinDeadline(std::chrono::milliseconds limit, const std::function<void()>& events);

    // Sends the queue in passes on a worker thread; the completion runs exactly once, at once when
    // consent is off, a pass already runs here or in the tool, or the queue is empty.
    void sendUnsentData(std::function<void()> completion);
    // Forgets every queued record.
    void clearData();

    // The client identifier, made (upper-case UUID) and stored on first use.
    static QString clientID();
    // The JSON text of a record of the event, with the user properties read now.
    static QString recordText(const QString& name, const KRAnalyticsParams& params);

private:
    enum class Mode { Queued, Synchronous };

    KRAnalytics4Manager() = default;
    void sendEvent(const QString& name, const KRAnalyticsParams& params, Mode mode);
    void runPasses();
    // The pass has ended (or none started): isSending turns false and a wait for it ends.
    void endSending();

    std::atomic_bool mIsSending{false};
    std::atomic_bool mStopPass{false};        // asks the running pass to stop
    std::optional<QDeadlineTimer> mDeadline;  // of the synchronous waits, while sendWithinDeadline runs
    std::mutex mPassMutex;                    // with mPassEnded, for a wait until isSending turns false
    std::condition_variable mPassEnded;
};
