/*
 * Advances a start-up sequence by queueing each step on one worker thread, where the handler of
 * the new state then runs and calls next() to go on. The atomic state is shared with the thread
 * that draws the progress bar; a step still queued when the state becomes stopped does nothing.
 * Handlers must be set before start(), because their map has no lock.
 */
#include "KRStartupStateMachine.h"

#include <array>

namespace {
// The successors of states 1 to 8: the template update is checked before the catalogue loads.
constexpr std::array<qint64, 8> kNextStates{2, 3, 4, 6, 7, 5, 8, 9};
}  // namespace

KRStartupStateMachine::KRStartupStateMachine()
    : mWorkerContext(new QObject)
{
    mWorker.setObjectName(QStringLiteral("Start-up"));
    // Calls queued with this object as context run on the worker, in the order they were queued.
    mWorkerContext->moveToThread(&mWorker);
    QObject::connect(&mWorker, &QThread::finished, mWorkerContext, &QObject::deleteLater);
    mWorker.start();
}

KRStartupStateMachine::~KRStartupStateMachine()
{
    mState = stateStopped;
    mWorker.quit();
    // Waits for a handler already running, since queued steps use this object through the captured
    // pointer.
    mWorker.wait();
}

qint64 KRStartupStateMachine::nextState(qint64 state)
{
    // From 1 the table leads through 2, 3, 4, 6, 5, 7, 8 to 9.
    if (state >= stateBegin && state <= stateConfirmArtwellTemplates)
        return kNextStates[static_cast<size_t>(state - 1)];
    return state;
}

qint64 KRStartupStateMachine::progressTargetOfState(qint64 state)
{
    return state >= statePassOn && state <= stateDone ? state * 11 : 0;
}

void KRStartupStateMachine::setHandler(qint64 state, Handler handler)
{
    mHandlers[state] = std::move(handler);
}

void KRStartupStateMachine::start()
{
    mState = stateBegin;
    next();
}

void KRStartupStateMachine::next()
{
    if (mState.load() == stateStopped)
        return;
    QMetaObject::invokeMethod(mWorkerContext, [this] {
        qint64 current = mState.load();
        // A stop from another thread wins over the step.
        while (current != stateStopped && !mState.compare_exchange_weak(current, nextState(current))) { }
        prepareFunction();
    });
}

void KRStartupStateMachine::stop()
{
    mState = stateStopped;
}

void KRStartupStateMachine::prepareFunction()
{
    const qint64 entered = mState.load();
    if (entered == stateStopped)
        return;
    if (entered == statePassOn) {
        next();
        return;
    }
    const auto handler = mHandlers.find(entered);
    if (handler != mHandlers.end() && handler->second)
        handler->second();
}

KRStartupStateMachine::Progress KRStartupStateMachine::updateProgress(qint64 barValue, qint64 barMaximum)
{
    const qint64 current = mState.load();
    if (current == stateStopped)
        return {barValue, false, true};
    if (barValue >= barMaximum)
        return {barValue, true, true};
    // State 6 comes before 5, so the target would fall from 66 to 55; the maximum holds it at 66.
    mIndicatorValue = std::max(mIndicatorValue, progressTargetOfState(current));
    const qint64 value = mIndicatorValue > barValue ? std::min(barValue + progressStep, barMaximum) : barValue;
    return {value, false, false};
}
