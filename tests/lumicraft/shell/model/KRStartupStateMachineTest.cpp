/*
 * Drives the startup state machine through whole sequences with recording handlers in place of
 * real work. start() sets the handlers going on a worker thread, and each one moves the sequence
 * on with next(), ends it with stop() or leaves it standing. The test thread meanwhile polls
 * state() or feeds the bar value through updateProgress(), so what the handlers record is shared
 * between threads under a mutex.
 */
#include "KRStartupStateMachine.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QThread>

#include <thread>

namespace {

// Records the handlers in the order they ran and on which thread.
class StartupRun
{
public:
    explicit StartupRun(KRStartupStateMachine& machine)
        : mMachine(machine)
    {
        // The handlers capture this, so a StartupRun must outlive the last handler call.
        for (qint64 state = KRStartupStateMachine::stateCheckStartup;
             state <= KRStartupStateMachine::stateConfirmArtwellTemplates; ++state)
            machine.setHandler(state, [this, state] {
                // Recorded before next(): a test that sees the following state must already find
                // this visit in the list.
                record(state);
                if (!failures.contains(state))
                    mMachine.next();
                else if (failures.value(state))
                    mMachine.stop();
            });
    }

    void record(qint64 state)
    {
        QMutexLocker lock(&mMutex);
        visited.append(state);
        threads.insert(QThread::currentThread());
    }
    QList<qint64> visitedStates()
    {
        QMutexLocker lock(&mMutex);
        return visited;
    }

    // state -> whether the failure stops (true) or stalls (false) the sequence
    QMap<qint64, bool> failures;
    QList<qint64> visited;
    // Has no locked reader, unlike visited: read it only once the last handler has recorded.
    QSet<QThread*> threads;

private:
    KRStartupStateMachine& mMachine;
    QMutex mMutex;
};

enum class Expect { end, standStill };

// Runs the progress loop as the splash does and answers the final bar value. Expecting the end, it
// runs until the splash ends (a minute at most: handlers finishing on other threads may be late
// on a busy machine); otherwise until the bar and the state have stood still for 100 ticks.
qint64 runProgress(KRStartupStateMachine& machine, bool* closed, Expect expect)
{
    qint64 value = 0;
    const QDeadlineTimer deadline(60000);
    for (int quietTicks = 0; expect == Expect::end ? !deadline.hasExpired() : quietTicks < 100;) {
        // Read before the step, so a state change during the step or the sleep also counts as
        // movement.
        const qint64 before = machine.state();
        const auto step = machine.updateProgress(value, 100);
        EXPECT_GE(step.value, value) << "the bar never moves back";
        const bool moved = step.value != value;
        value = step.value;
        if (step.ended) {
            *closed = step.close;
            return value;
        }
        QThread::msleep(1);
        // Any movement starts the count again, so a standstill means 100 unbroken ticks of at
        // least 1 ms each.
        quietTicks = moved || machine.state() != before ? 0 : quietTicks + 1;
    }
    *closed = false;
    return value;
}

void waitForState(KRStartupStateMachine& machine, qint64 state)
{
    QDeadlineTimer deadline(60000);
    while (machine.state() != state && !deadline.hasExpired())
        QThread::msleep(1);
    // A fatal assertion leaves only this helper; the calling test runs on after a timeout.
    ASSERT_EQ(machine.state(), state);
}

}  // namespace

TEST(KRStartupStateMachine, followsTheNextStateTable)
{
    QList<qint64> successors;
    for (qint64 state = 1; state <= 10; ++state)
        successors.append(KRStartupStateMachine::nextState(state));
    // 0 and 11 lie outside the sequence and answer themselves, as the resting states 9 and 10 do.
    successors << KRStartupStateMachine::nextState(0) << KRStartupStateMachine::nextState(11);
    EXPECT_EQ(successors, (QList<qint64>{2, 3, 4, 6, 7, 5, 8, 9, 9, 10, 0, 11}));
    EXPECT_EQ(KRStartupStateMachine::progressTargetOfState(9), 99);
    EXPECT_EQ(KRStartupStateMachine::progressTargetOfState(10), 0);
    EXPECT_EQ(KRStartupStateMachine::progressTargetOfState(1), 0);
}

TEST(KRStartupStateMachine, runsTheHandlersInOrderOnOneWorkerAndClosesAtTheEnd)
{
    KRStartupStateMachine machine;
    StartupRun run(machine);
    machine.start();
    waitForState(machine, KRStartupStateMachine::stateDone);
    // States do not run in numeric order: the table leads from 4 to 6, back to 5, then on to 7.
    EXPECT_EQ(run.visitedStates(), (QList<qint64>{3, 4, 6, 5, 7, 8}));
    EXPECT_EQ(run.threads.size(), 1u);
    EXPECT_FALSE(run.threads.contains(QThread::currentThread()));
    bool closed = false;
    EXPECT_EQ(runProgress(machine, &closed, Expect::end), 100);
    EXPECT_TRUE(closed);
}

TEST(KRStartupStateMachine, stopsOrStallsOnFailure)
{
    struct Case
    {
        qint64 failing;
        bool stops;
        qint64 finalState;
        QList<qint64> visited;
    };
    const Case cases[] = {
        {3, true, 10, {3}},
        {4, true, 10, {3, 4}},
        {5, false, 5, {3, 4, 6, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        KRStartupStateMachine machine;
        StartupRun run(machine);
        // Must come before start(), because the handlers read failures on the worker without the
        // lock.
        run.failures.insert(c.failing, c.stops);
        machine.start();
        waitForState(machine, c.finalState);
        // Starts as true so that the check below proves runProgress() cleared it.
        bool closed = true;
        // State 5 can show before its handler has recorded, so the visits are compared only after
        // the standstill.
        const qint64 bar = runProgress(machine, &closed, Expect::standStill);
        EXPECT_EQ(run.visitedStates(), c.visited);
        EXPECT_FALSE(closed) << "the splash stays until the user quits through the alert";
        EXPECT_LE(bar, 90);
        if (!c.stops) {
            EXPECT_EQ(bar, 55) << "the bar waits at the stalled state's target";
        }
        if (c.stops) {
            machine.next();
            EXPECT_EQ(machine.state(), KRStartupStateMachine::stateStopped) << "a stopped sequence stays stopped";
        }
    }
}

TEST(KRStartupStateMachine, lateCompletionsStillCloseTheSplash)
{
    // The catalogue load and the update check finish on threads of their own, after a delay, and
    // call next() from there.
    KRStartupStateMachine machine;
    StartupRun run(machine);
    // These replace two of the handlers StartupRun has just set, so they must come after it and
    // record their visits themselves.
    for (qint64 state : {KRStartupStateMachine::stateConfirmTemplateUpdate, KRStartupStateMachine::stateLoadTemplate})
        machine.setHandler(state, [&machine, &run, state] {
            run.record(state);
            // The handler returns about 20 ms before next() comes, so the sequence has to wait in
            // this state without a running handler.
            std::thread([&machine] {
                QThread::msleep(20);
                machine.next();
            }).detach();
        });
    machine.start();
    bool closed = false;
    // Runs while the handlers are still working, unlike the in-order test, which waits for
    // stateDone first.
    EXPECT_EQ(runProgress(machine, &closed, Expect::end), 100);
    EXPECT_TRUE(closed);
    EXPECT_EQ(run.visitedStates(), (QList<qint64>{3, 4, 6, 5, 7, 8}));
}
