#include "KRHandOffReceiver.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace {

const QEvent::Type kDeliverEvent = QEvent::Type(QEvent::registerEventType());

}  // namespace

KRHandOffReceiver::KRHandOffReceiver(Keeping keeping, QObject* parent)
    : QObject(parent)
    , mKeeping(keeping)
{
}

void KRHandOffReceiver::receive(Delivery delivery, Refusal refusal)
{
    if (mKeeping == Keeping::latestOnly)
        mWaiting.clear();
    mWaiting.push_back({std::move(delivery), std::move(refusal)});
    if (mWaiting.size() == 1)
        deliverWhenPossible();
}

void KRHandOffReceiver::refuseWaiting()
{
    while (!mWaiting.empty()) {
        const HandOff handOff = std::move(mWaiting.front());
        mWaiting.pop_front();
        if (handOff.refusal)
            handOff.refusal();
    }
}

void KRHandOffReceiver::setReady()
{
    mReady = true;
    deliverWhenPossible();
}

void KRHandOffReceiver::deliverWhenPossible()
{
    if (mWaiting.empty() || !mReady)
        return;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        watchModalWindow(modal);
        return;
    }
    if (isHeld())
        return;
    const Delivery delivery = std::move(mWaiting.front().delivery);
    mWaiting.pop_front();
    delivery();
    // The next one takes its turn after what this one started (its question, its page) has gone on.
    if (!mWaiting.empty())
        deliverAfterQueuedEvents();
}

bool KRHandOffReceiver::isHeld()
{
    if (mHeld)
        return true;
    QPointer<KRHandOffReceiver> self(this);
    const auto resume = [self] {
        if (!self)
            return;
        self->mHeld = false;
        self->deliverAfterQueuedEvents();
    };
    mHeld = mHold && mHold(resume);
    return mHeld;
}

void KRHandOffReceiver::watchModalWindow(QWidget* modal)
{
    if (mModalWindow == modal)
        return;
    if (mModalWindow)
        mModalWindow->removeEventFilter(this);
    mModalWindow = modal;
    modal->installEventFilter(this);
    connect(modal, &QObject::destroyed, this, &KRHandOffReceiver::deliverAfterQueuedEvents);
}

void KRHandOffReceiver::deliverAfterQueuedEvents()
{
    // At low priority it comes after the events of normal priority posted before the queue is next
    // worked through, the answer a closing sheet hands on among them.
    QCoreApplication::postEvent(this, new QEvent(kDeliverEvent), Qt::LowEventPriority);
}

bool KRHandOffReceiver::event(QEvent* event)
{
    if (event->type() != kDeliverEvent)
        return QObject::event(event);
    deliverWhenPossible();
    return true;
}

bool KRHandOffReceiver::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mModalWindow && event->type() == QEvent::Hide) {
        mModalWindow->removeEventFilter(this);
        mModalWindow = nullptr;
        // Once the window has gone and its answer has been handed on: another modal window may follow it.
        deliverAfterQueuedEvents();
    }
    return QObject::eventFilter(watched, event);
}
