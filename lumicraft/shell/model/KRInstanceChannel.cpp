#include "KRInstanceChannel.h"

#include "KRClipHandOff.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>

namespace {

QString applicationService()
{
    return QLatin1String(KRClipHandOff::kApplicationService);
}

QString applicationPath()
{
    return QLatin1String(KRClipHandOff::kApplicationPath);
}

}  // namespace

KRInstanceChannel::KRInstanceChannel(QObject* parent)
    : QObject(parent)
{
}

KRInstanceChannel::~KRInstanceChannel()
{
    if (!mRegistered)
        return;
    mBus.unregisterObject(applicationPath());
    mBus.unregisterService(applicationService());
}

KRInstanceChannel::Outcome KRInstanceChannel::claim(const QStringList& requests)
{
    return claim(requests, QDBusConnection::sessionBus());
}

KRInstanceChannel::Outcome KRInstanceChannel::claim(const QStringList& requests, QDBusConnection bus)
{
    if (mRegistered)
        return Owner;
    if (!bus.isConnected() || !bus.interface())
        return NoBus;
    if (bus.registerObject(applicationPath(), this, QDBusConnection::ExportScriptableSlots)) {
        const auto reply = bus.interface()->registerService(applicationService(), QDBusConnectionInterface::DontQueueService,
                                                            QDBusConnectionInterface::DontAllowReplacement);
        if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
            mRegistered = true;
            mBus = bus;
            // Only the owner of the tool's name is heard; Qt follows that name's owner.
            bus.connect(QLatin1String(KRClipHandOff::kToolService), QLatin1String(KRClipHandOff::kToolPath),
                        QLatin1String(KRClipHandOff::kInterface), QLatin1String(KRClipHandOff::kClipImageSignal), this,
                        SLOT(receiveClipImage(QVariantMap)));
            return Owner;
        }
        bus.unregisterObject(applicationPath());
    }
    if (requests.isEmpty())
        return AlreadyRunning;
    QDBusMessage call
        = QDBusMessage::createMethodCall(applicationService(), applicationPath(), QLatin1String(KRClipHandOff::kInterface),
                                         QLatin1String(KRClipHandOff::kOpenMethod));
    call << requests;
    const QDBusMessage answer = bus.call(call, QDBus::BlockWithGui, 10000);
    return answer.type() == QDBusMessage::ReplyMessage ? Forwarded : AlreadyRunning;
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

void KRInstanceChannel::Open(const QStringList& requests)
{
    // Answered at once: the requests may wait for a question to the user.
    QMetaObject::invokeMethod(
        this, [this, requests] { emit openRequested(requests); }, Qt::QueuedConnection);
}

void KRInstanceChannel::receiveClipImage(const QVariantMap& userInfo)
{
    emit clipImageReceived(userInfo.value(QLatin1String(KRClipHandOff::kImagePathKey)).toString(),
                           userInfo.value(QLatin1String(KRClipHandOff::kClipLabelKey)).toString());
}
