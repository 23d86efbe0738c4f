/*
 * Keeps at most one clip in a slot and tries to deliver it whenever something may have unblocked
 * it: a new clip, the ready call, or the end of the watched modal window. Each of these ends in
 * deliverWhenPossible(), which delivers or hooks onto the modal window now open.
 */
#include "KRToolClipReceiver.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

KRToolClipReceiver::KRToolClipReceiver(Delivery deliver, QObject* parent)
    : QObject(parent)
    , mDeliver(std::move(deliver))
{
}

void KRToolClipReceiver::receive(const QString& imagePath, const QString& clipLabel)
{
    mWaiting = Clip{imagePath, clipLabel};
    deliverWhenPossible();
}

void KRToolClipReceiver::setReady()
{
    mReady = true;
    deliverWhenPossible();
}

void KRToolClipReceiver::deliverWhenPossible()
{
    if (!mWaiting || !mReady)
        return;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        watchModalWindow(modal);
        return;
    }
    // The slot is emptied before the callback runs, so a clip received during it is kept.
    const Clip clip = *std::exchange(mWaiting, std::nullopt);
    mDeliver(clip.imagePath, clip.clipLabel);
}

void KRToolClipReceiver::watchModalWindow(QWidget* modal)
{
    if (mModalWindow == modal)
        return;
    if (mModalWindow)
        mModalWindow->removeEventFilter(this);
    mModalWindow = modal;
    modal->installEventFilter(this);
    // Queued, so that the check runs after the window's destructor has finished.
    connect(modal, &QObject::destroyed, this, &KRToolClipReceiver::deliverWhenPossible, Qt::QueuedConnection);
}

bool KRToolClipReceiver::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mModalWindow && event->type() == QEvent::Hide) {
        mModalWindow->removeEventFilter(this);
        mModalWindow = nullptr;
        // Once the window has gone: another modal window may follow it.
        QTimer::singleShot(0, this, &KRToolClipReceiver::deliverWhenPossible);
    }
    return QObject::eventFilter(watched, event);
}
