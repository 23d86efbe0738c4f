#include "KRInstanceChannel.h"

#include "KRClipHandOff.h"

#include <QDir>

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
