#include "KRInstanceChannel.h"

#include "KRClipHandOff.h"
#include "WNLog.h"
#include "WNProcessManager.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <utility>

namespace {

// The pause between two looks at the lock and the name while a start waits.
constexpr unsigned long kRetryPauseMs = 50;

}  // namespace

KRInstanceChannel::KRInstanceChannel(QObject* parent)
    : KRBusChannel(QLatin1String(KRClipHandOff::kApplicationService), QLatin1String(KRClipHandOff::kApplicationPath),
                   QLatin1String(KRClipHandOff::kOpenMethod), parent)
{
}

void KRInstanceChannel::listen(QDBusConnection& bus)
{
    // Only the owner of the tool's name is heard; Qt follows that name's owner.
    bus.connect(QLatin1String(KRClipHandOff::kToolService), QLatin1String(KRClipHandOff::kToolPath),
                QLatin1String(KRClipHandOff::kInterface), QLatin1String(KRClipHandOff::kClipImageSignal), this,
                SLOT(receiveClipImage(QVariantMap)));
}

QStringList KRInstanceChannel::requestsInArguments(const QStringList& arguments, const QString& workingDirectory)
{
    QStringList requests;
    const QDir base(workingDirectory);
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments.at(index);
        if (argument == QLatin1String(KRClipHandOff::kToolFlag) || argument == QLatin1String(KRClipHandOff::kClipPrintFlag))
            break;
        if (argument.isEmpty() || argument.startsWith(QLatin1Char('-')))
            continue;
        if (argument.contains(QLatin1String(":/")))
            requests.append(argument);  // a link (or a file URL), taken as it stands
        else
            requests.append(QDir::cleanPath(base.absoluteFilePath(argument)));
    }
    return requests;
}

KRBusChannel::Outcome KRInstanceChannel::start(const QStringList& requests, const QString& identifier)
{
    return start(requests, identifier, QDBusConnection::sessionBus());
}

KRBusChannel::Outcome KRInstanceChannel::start(const QStringList& requests, const QString& identifier, QDBusConnection bus)
{
    WNInstanceLockHold hold = WNProcessManager::holdInstanceLock(identifier);
    const bool hasBus = bus.isConnected() && bus.interface();
    const QDeadlineTimer deadline(kLockHolderWaitMs);
    bool toldWaiting = false;
    for (;;) {
        if (hold.fault) {
            mLockFault = hold.fault;
            return LockUnusable;
        }
        if (!hasBus)
            return NoBus;
        // The lock's holder takes the name; one that another copy owns (a copy of another runtime
        // folder) takes its requests as before.
        if (hold.held)
            return claim(requests, bus);
        if (requests.isEmpty())
            return AlreadyRunning;
        if (isOwnedElsewhere(bus)) {
            const Outcome handed = handOver(requests, bus);
            if (handed != AlreadyRunning)
                return handed;
        }
        if (deadline.hasExpired())
            return AlreadyRunning;
        if (!std::exchange(toldWaiting, true))
            WNLog::sharedObject().writeLog(
                QStringLiteral("I:The start waits for the holder of the instance lock to take the session-bus name"));
        QThread::msleep(kRetryPauseMs);
        hold = WNProcessManager::holdInstanceLock(identifier);  // the holder may have ended meanwhile
    }
}

void KRInstanceChannel::Open(const QStringList& requests)
{
    if (mIsQuitting && mIsQuitting() && calledFromDBus()) {
        sendErrorReply(QLatin1String(KRClipHandOff::kQuittingError), QStringLiteral("The program is quitting"));
        return;
    }
    // Answered at once: the requests may wait for a question to the user.
    QMetaObject::invokeMethod(
        this, [this, requests] { emit openRequested(requests); }, Qt::QueuedConnection);
}

void KRInstanceChannel::receiveClipImage(const QVariantMap& userInfo)
{
    emit clipImageReceived(userInfo.value(QLatin1String(KRClipHandOff::kImagePathKey)).toString(),
                           userInfo.value(QLatin1String(KRClipHandOff::kClipLabelKey)).toString());
}
