/*
 * Lets one process own a bus name and others pass their requests to it. A claim first tries to
 * take the name and, failing that, calls the hand-over method of the owner. Once owned, object and
 * name stay registered until the channel is destroyed.
 */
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
    // Repeating a claim after success changes nothing, and the new requests are not sent anywhere.
    if (mRegistered)
        return Owner;
    if (!bus.isConnected() || !bus.interface())
        return NoBus;
    if (own(bus))
        return Owner;
    if (requests.isEmpty() && !handsOverWithoutRequests())
        return AlreadyRunning;
    return handOver(requests, bus);
}

bool KRBusChannel::own(const QDBusConnection& bus)
{
    if (mRegistered)
        return true;
    QDBusConnection connection = bus;
    // The object is registered before the name, so whoever sees the name can already reach the
    // object. If the name is refused, the object is withdrawn again.
    if (!connection.registerObject(mPath, this, QDBusConnection::ExportScriptableSlots))
        return false;
    // Without queueing, a refused name is not granted later, when this channel would no longer
    // expect it.
    const auto reply = connection.interface()->registerService(mService, QDBusConnectionInterface::DontQueueService,
                                                               QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        connection.unregisterObject(mPath);
        return false;
    }
    mRegistered = true;
    mBus = connection;
    listen(mBus);
    return true;
}

bool KRBusChannel::isOwnedElsewhere(const QDBusConnection& bus) const
{
    return !mRegistered && bus.interface() && bus.interface()->isServiceRegistered(mService).value();
}

KRBusChannel::Outcome KRBusChannel::handOver(const QStringList& requests, const QDBusConnection& bus)
{
    QDBusMessage call = QDBusMessage::createMethodCall(mService, mPath, QLatin1String(KRClipHandOff::kInterface), mHandOverMethod);
    call << requests;
    // Waits up to 10 seconds for the answer while the event loop keeps running.
    const QDBusMessage answer = bus.call(call, QDBus::BlockWithGui, 10000);
    if (answer.type() == QDBusMessage::ReplyMessage)
        return Forwarded;
    // Every error but the quitting one, a timeout included, counts as AlreadyRunning.
    return answer.errorName() == QLatin1String(KRClipHandOff::kQuittingError) ? Quitting : AlreadyRunning;
}
