#include "KRBusChannel.h"

#include "KRClipHandOff.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

KRBusChannel::KRBusChannel(const QString& service, const QString& path, const QString& handOverMethod, QObject* parent)
    : QObject(parent)
    , mService(service)
    , mPath(path)
    , mHandOverMethod(handOverMethod)
{
}

KRBusChannel::~KRBusChannel()
{
    if (!mRegistered)
        return;
    mBus.unregisterObject(mPath);
    mBus.unregisterService(mService);
}

KRBusChannel::Outcome KRBusChannel::claim(const QStringList& requests)
{
    return claim(requests, QDBusConnection::sessionBus());
}

KRBusChannel::Outcome KRBusChannel::claim(const QStringList& requests, QDBusConnection bus)
{
    if (mRegistered)
        return Owner;
    if (!bus.isConnected() || !bus.interface())
        return NoBus;
    if (bus.registerObject(mPath, this, QDBusConnection::ExportScriptableSlots)) {
        const auto reply = bus.interface()->registerService(mService, QDBusConnectionInterface::DontQueueService,
                                                            QDBusConnectionInterface::DontAllowReplacement);
        if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
            mRegistered = true;
            mBus = bus;
            listen(mBus);
            return Owner;
        }
        bus.unregisterObject(mPath);
    }
    if (requests.isEmpty() && !handsOverWithoutRequests())
        return AlreadyRunning;
    QDBusMessage call = QDBusMessage::createMethodCall(mService, mPath, QLatin1String(KRClipHandOff::kInterface), mHandOverMethod);
    call << requests;
    const QDBusMessage answer = bus.call(call, QDBus::BlockWithGui, 10000);
    return answer.type() == QDBusMessage::ReplyMessage ? Forwarded : AlreadyRunning;
}
