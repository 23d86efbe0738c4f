/*
 * Tests how running time and page views are recorded per day, folded into months and reported once
 * a day or month is finished. Each test sets a clock by hand, calls the tracker as the program
 * would, then reads the stored day and month maps and the events that reached the loopback server.
 * The maps are stored settings, so they can be filled beforehand to stand for earlier runs. Stored
 * results are read after endTracking() or waitForPendingWork(), which bring the tracker's work to
 * its end.
 */
#include "AnalyticsEndpoint.h"

#include "analytics/KRAnalyticsClock.h"
#include "analytics/KRUsageTracker.h"

#include <thread>

namespace {

// A clock the test sets, installed for the length of a test.
class TestClock
{
public:
    TestClock()
    {
        // The function keeps a pointer to this object, so the clock must stay where it is until
        // the destructor has taken the function out again.
        KRAnalyticsClock::setNowFunction([this] { return now(); });
    }
    ~TestClock() { KRAnalyticsClock::setNowFunction({}); }
    void set(const QString& text)
    {
        std::lock_guard lock(mMutex);
        // A text that does not fit the format gives an invalid QDateTime, as does reading the
        // clock before the first set(). Tests therefore set a time before they start tracking.
        mNow = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    QDateTime now() const
    {
        std::lock_guard lock(mMutex);
        return mNow;
    }

private:
    // The tracker can ask for the time from more than one thread, as the last test does, while the
    // test sets it. It is mutable because now() is const and still has to lock.
    mutable std::mutex mMutex;
    QDateTime mNow;
};

// Has the shape in which a session is stored, so it serves both as input and as the expected
// value.
QVariantMap sessionOf(const char* start, const char* end)
{
    return {{"Start", start}, {"End", end}};
}

// Nothing stored and an empty map look the same here, which spares the tests from unpacking an
// optional.
QVariantMap daily()
{
    return KRConfig::dailyUsageData().value_or(QVariantMap());
}

QVariantMap monthly()
{
    return KRConfig::monthlyUsageData().value_or(QVariantMap());
}

class KRUsageTrackerTest : public AnalyticsEndpointTest
{
protected:
    // Filters by name because a single step may post both day and month events. The parameters
    // come back in the order of posting.
    QList<QJsonObject> eventsNamed(const QString& name) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& event : postedEvents())
            if (event.value("name").toString() == name)
                found << event.value("params").toObject();
        return found;
    }

    // Belongs to the fixture, so it outlives the trackers, which are local to the test bodies, and
    // is still installed while TearDown() drains the queue.
    TestClock clock;
};

}  // namespace

TEST(KRUsageTracker, daySummaryRoundsToQuarterHours)
{
    KRDayUsageData twoSessions;
    twoSessions.addSession(sessionOf("09:07:10", "09:22:10"));
    twoSessions.addSession(sessionOf("09:22:10", "09:30:00"));
    twoSessions.setPV(3);
    KRDayUsageData oneSecond;
    oneSecond.addSession(sessionOf("10:00:00", "10:00:01"));
    KRDayUsageData unreadable;
    unreadable.addSession(sessionOf("9 o'clock", "10:20:00"));
    const struct
    {
        KRDayUsageData data;
        std::optional<QString> start, end;
        quint64 runtime;
    } cases[] = {
        {twoSessions, "09:00:00", "09:30:00", 30},
        {oneSecond, "10:00:00", "10:00:00", 15},
        {unreadable, "None", "10:15:00", 0},
        {KRDayUsageData(), std::nullopt, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const auto info = KRUsageTracker::createDayInfo("2026-04-01", c.data);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->startTime, c.start);
        EXPECT_EQ(info->endTime, c.end);
        EXPECT_EQ(info->runtime, c.runtime);
        EXPECT_EQ(info->pv, c.data.pv());
    }
    // A day without data gives no summary at all, unlike a day whose data holds no session, which
    // gives one without times.
    EXPECT_FALSE(KRUsageTracker::createDayInfo("2026-04-01", std::nullopt));
    KRDayUsageInfo info = *KRUsageTracker::createDayInfo("2026-04-01", twoSessions);
    EXPECT_EQ(info.sendParams(),
              (KRAnalyticsParams{{"daily_starttime", "09:00:00"},
                                 {"daily_endtime", "09:30:00"},
                                 {"daily_runtime", "30"},
                                 {"daily_pv", "3"},
                                 {"usage_date", "2026-04-01"}}));
}

TEST(KRUsageTracker, countsWalksThroughScreens)
{
    // A repeated page is no step, so "Edit", "Edit", "Top" counts one walk. The walk to "Top"
    // counts on arrival, which is why the fourth case has two although it ends there. A detour
    // through both select pages has a counter of its own, and walks that did not start at "Edit"
    // count nothing.
    const struct
    {
        QStringList pages;
        QVariantMap counters;
    } cases[] = {
        {{"Edit", "FrameSelect", "Edit"}, {{"design_edit_cycle", 1}}},
        {{"Edit", "Edit", "Top"}, {{"edit_top_cycle", 1}}},
        {{"Edit", "PhotoSelect", "FrameSelect", "Edit"}, {{"design_edit_cycle_2", 1}}},
        {{"Edit", "PhotoSelect", "Edit", "Top", "Edit", "Top"}, {{"edit_photoselect_cycle", 1}, {"edit_top_cycle", 2}}},
        {{"Top", "FrameSelect", "Print"}, {}},
    };
    for (const auto& c : cases) {
        KRUsageTracker tracker;
        for (const QString& page : c.pages)
            tracker.setCurrentPageID(page);
        // Leaving the last page clears the current page but must neither add to the counters nor
        // clear them.
        tracker.setCurrentPageID(std::nullopt);
        EXPECT_EQ(tracker.transitionCounters(), c.counters) << c.pages.join(',').toStdString();
        EXPECT_EQ(tracker.currentPageID(), std::nullopt);
    }
}

TEST_F(KRUsageTrackerTest, sessionOverMidnightIsSplitAndTheFinishedDayReported)
{
    KRUsageTracker tracker;
    clock.set("2026-03-01 23:50:00");
    tracker.startTracking();
    clock.set("2026-03-02 00:10:00");
    tracker.endTracking();

    // The finished day has left the daily map, and just the part after midnight remains as a
    // session that starts at 00:00:00.
    EXPECT_EQ(
        daily(),
        (QVariantMap{{"2026-03-02", QVariantMap{{"Session", QVariantList{sessionOf("00:00:00", "00:10:00")}}, {"PV", 0}}}}));
    EXPECT_EQ(monthly(), (QVariantMap{{"2026-03", QVariantMap{{"RunningDays", 1}, {"PV", 0}}}}));
    const auto days = eventsNamed("daily_usage");
    ASSERT_EQ(days.size(), 1);
    // The ten minutes before midnight are sent as 15. The end also reads 23:45:00, because the
    // first part ends before midnight and is taken down to the quarter hour.
    EXPECT_EQ(days[0],
              (QJsonObject{{"usage_date", "2026-03-01"},
                           {"daily_starttime", "23:45:00"},
                           {"daily_endtime", "23:45:00"},
                           {"daily_runtime", "15"},
                           {"daily_pv", "0"}}));
}

TEST_F(KRUsageTrackerTest, sleepEndsASessionAndWakeStartsOne)
{
    KRUsageTracker tracker;
    clock.set("2026-03-02 09:00:00");
    tracker.startTracking();
    clock.set("2026-03-02 09:10:00");
    tracker.systemWillSleep();
    clock.set("2026-03-02 11:00:00");
    tracker.systemDidWake();
    // The views arrive after waking but belong to the same day, so they are added to the day's one
    // entry. The time asleep, 09:10 to 11:00, lies in neither session.
    tracker.incrementTodayUsagePV(4);
    clock.set("2026-03-02 11:05:00");
    tracker.endTracking();
    EXPECT_EQ(daily().value("2026-03-02").toMap(),
              (QVariantMap{{"Session", QVariantList{sessionOf("09:00:00", "09:10:00"), sessionOf("11:00:00", "11:05:00")}},
                           {"PV", 4}}));
}

TEST_F(KRUsageTrackerTest, finishedDaysFoldIntoMonthsAndFinishedMonthsAreReported)
{
    // Around the clock's date, 2026-03-05, there are two earlier days, the day itself, a later one
    // and a key that is no date. Just the two earlier ones are finished; the others must stay as
    // they are.
    KRConfig::setDailyUsageDate(QVariantMap{
        {"2026-02-27", QVariantMap{{"Session", QVariantList{sessionOf("08:00:00", "08:20:00")}}, {"PV", 3}}},
        {"2026-03-01", QVariantMap{{"PV", 12}}},
        {"2026-03-05", QVariantMap{{"PV", 1}}},
        {"2026-03-09", QVariantMap{{"PV", 1}}},
        {"not a day", QVariantMap{{"PV", 1}}},
    });
    KRConfig::setMonthlyUsageDate(QVariantMap{
        {"2026-01", QVariantMap{{"RunningDays", 4}, {"PV", 120}}},
        {"2026-03", QVariantMap{{"RunningDays", 2}, {"PV", 5}}},
        {"2027-01", QVariantMap{{"RunningDays", 1}, {"PV", 1}}},
        {"bad", QVariantMap{{"RunningDays", 1}}},
    });
    clock.set("2026-03-05 12:00:00");
    KRUsageTracker tracker;
    // The order matters: folding the days first creates the month 2026-02 out of 2026-02-27, and
    // the second call can then report it.
    tracker.sendUnsentDailyUsage();
    tracker.sendUnsentMonthlyUsage();
    tracker.waitForPendingWork();

    EXPECT_EQ(daily().keys(), (QStringList{"2026-03-05", "2026-03-09", "not a day"}));
    // March is still running, so it is kept and grows by the one finished day: 2 + 1 running days
    // and 5 + 12 views. The unreadable month is neither sent nor removed.
    EXPECT_EQ(
        monthly(),
        (QVariantMap{{"2026-03", QVariantMap{{"RunningDays", 3}, {"PV", 17}}}, {"bad", QVariantMap{{"RunningDays", 1}}}}));
    const auto days = eventsNamed("daily_usage");
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[0].value("usage_date"), "2026-02-27");
    // 20 minutes of running time go up to 30, and the 12 views of the next day to the step of 20.
    EXPECT_EQ(days[0].value("daily_runtime"), "30");
    EXPECT_EQ(days[1].value("daily_pv"), "20");
    const auto months = eventsNamed("monthly_usage");
    ASSERT_EQ(months.size(), 3);
    EXPECT_EQ(months[0], (QJsonObject{{"usage_month", "2026-01"}, {"monthly_pv", "200"}, {"monthly_running_days", "4"}}));
    EXPECT_EQ(months[1], (QJsonObject{{"usage_month", "2026-02"}, {"monthly_pv", "10"}, {"monthly_running_days", "1"}}));
    // A month later than the clock's is reported and removed as well, whereas a later day stays
    // stored.
    EXPECT_EQ(months[2].value("usage_month"), "2027-01");
}

TEST_F(KRUsageTrackerTest, recordingGoesOnWithoutConsentButSendsNothing)
{
    KRConfig::usageSituationSurveyEnabled(false);
    KRConfig::setDailyUsageDate(QVariantMap{{"2026-03-01", QVariantMap{{"PV", 2}}}});
    clock.set("2026-03-02 10:00:00");
    KRUsageTracker tracker;
    tracker.startTracking();
    tracker.endTracking();
    // The finished day is still folded into its month without consent; only the events are held
    // back.
    EXPECT_EQ(daily().keys(), QStringList{"2026-03-02"});
    EXPECT_EQ(monthly().value("2026-03").toMap().value("PV"), 2);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(KRUsageTrackerTest, timerAndInterfaceAtOnceLoseNothing)
{
    // Consent is off so that no posts take part and the test is about the stored counts alone.
    KRConfig::usageSituationSurveyEnabled(false);
    clock.set("2026-03-02 10:00:00");
    KRUsageTracker tracker;
    tracker.startTracking();
    constexpr int rounds = 150;
    // Each firing closes the running session and opens the next. The clock stands still, so these
    // sessions have no length, yet they must still be stored.
    std::thread timer([&tracker] {
        for (int round = 0; round < rounds; ++round)
            tracker.recordTimerFired();
    });
    for (int round = 0; round < rounds; ++round)
        tracker.incrementTodayUsagePV(2);
    // The thread must be done before tracking ends, so that the last session is closed after the
    // final firing.
    timer.join();
    tracker.endTracking();
    const QVariantMap today = daily().value("2026-03-02").toMap();
    // 150 firings close 150 sessions and endTracking() closes one more, which makes 151. An update
    // overwritten by the other thread would leave fewer sessions or fewer than 300 views.
    EXPECT_EQ(today.value("Session").toList().size(), rounds + 1);
    EXPECT_EQ(today.value("PV").toInt(), 2 * rounds);
}
