#pragma once

#include <QObject>
#include <QThread>

#include <atomic>
#include <functional>
#include <map>

// The start-up sequence behind the splash: states advance by a fixed next-state table, and the
// handler of each state runs on one dedicated worker thread, one after the other. A handler that
// succeeds calls next(); one that fails either calls stop() (state 10) or returns without
// advancing, which stalls the sequence where it is. The progress bar is driven from the main
// thread through updateProgress(), which closes the splash only once state 9 is reached.
class KRStartupStateMachine
{
public:
    enum State : qint64 {
        stateAbout = 0,
        stateBegin = 1,
        statePassOn = 2,
        stateCheckStartup = 3,
        statePreparePrinter = 4,
        stateLoadTemplate = 5,
        stateConfirmTemplateUpdate = 6,
        stateConfirmInformationURL = 7,
        stateConfirmArtwellTemplates = 8,
        stateDone = 9,
        stateStopped = 10,
    };
    // Runs on the worker thread when its state is entered.
    using Handler = std::function<void()>;

    // What one step of the progress loop decided.
    struct Progress
    {
        qint64 value = 0;    // the bar's new value
        bool close = false;  // the bar is full: close the splash
        bool ended = false;  // the loop ends (closed or stopped)
    };

    static constexpr qint64 progressStep = 5;

    KRStartupStateMachine();
    ~KRStartupStateMachine();
    KRStartupStateMachine(const KRStartupStateMachine&) = delete;
    KRStartupStateMachine& operator=(const KRStartupStateMachine&) = delete;

    // The successor of a state; states without one answer themselves.
    static qint64 nextState(qint64 state);
    // The value the bar moves towards in a state (11 per state, 99 at the end); 0 before any work.
    static qint64 progressTargetOfState(qint64 state);

    void setHandler(qint64 state, Handler handler);

    // Enters state 1 and starts the chain.
    void start();
    // Queues the step to the next state on the worker thread; nothing once stopped.
    void next();
    // Stops the sequence after an error (state 10).
    void stop();
    qint64 state() const { return mState.load(); }

    // Main thread: one step of the bar towards the current state's target. The target is only ever
    // raised, so the bar never waits for a value below one it has passed.
    Progress updateProgress(qint64 barValue, qint64 barMaximum);
    qint64 indicatorValue() const { return mIndicatorValue; }

private:
    void prepareFunction();

    QThread mWorker;
    QObject* mWorkerContext = nullptr;
    std::map<qint64, Handler> mHandlers;
    std::atomic<qint64> mState{stateAbout};
    qint64 mIndicatorValue = 0;
};
