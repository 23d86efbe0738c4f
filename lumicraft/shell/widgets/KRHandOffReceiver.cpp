#include "KRHandOffReceiver.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

KRHandOffReceiver::KRHandOffReceiver(QObject* parent)
    : QObject(parent)
{
}

void KRHandOffReceiver::receive(Delivery delivery)
{
    mWaiting = std::move(delivery);
    deliverWhenPossible();
}

void KRHandOffReceiver::setReady()
{
    mReady = true;
    deliverWhenPossible();
}

void KRHandOffReceiver::deliverWhenPossible()
{
    if (!mWaiting || !mReady)
        return;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        watchModalWindow(modal);
        return;
    }
    const Delivery delivery = *std::exchange(mWaiting, std::nullopt);
    delivery();
}

void KRHandOffReceiver::watchModalWindow(QWidget* modal)
{
    if (mModalWindow == modal)
        return;
    if (mModalWindow)
        mModalWindow->removeEventFilter(this);
    mModalWindow = modal;
    modal->installEventFilter(this);
    connect(modal, &QObject::destroyed, this, &KRHandOffReceiver::deliverWhenPossible, Qt::QueuedConnection);
}

bool KRHandOffReceiver::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mModalWindow && event->type() == QEvent::Hide) {
        mModalWindow->removeEventFilter(this);
        mModalWindow = nullptr;
        // Once the window has gone: another modal window may follow it.
        QTimer::singleShot(0, this, &KRHandOffReceiver::deliverWhenPossible);
    }
    return QObject::eventFilter(watched, event);
}
