#include "KRToolChannel.h"

#include "KRClipHandOff.h"
#include "KRPath.h"
#include "KRToolUtility.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace {

QString toolService()
{
    return QLatin1String(KRClipHandOff::kToolService);
}

QString toolPath()
{
    return QLatin1String(KRClipHandOff::kToolPath);
}

QString interfaceName()
{
    return QLatin1String(KRClipHandOff::kInterface);
}

}  // namespace

KRToolChannel::KRToolChannel(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , mBus(std::move(bus))
    , mLumicraftExecutable(KRPath::lumicraftExecutableFilePath())
{
    mReplyTimer.setSingleShot(true);
    mReplyTimer.setInterval(kDefaultReplyTimeoutMs);
    connect(&mReplyTimer, &QTimer::timeout, this, [this] { setClipCommandsEnabled(true); });
}

KRToolChannel::~KRToolChannel()
{
    if (!mRegistered)
        return;
    mBus.unregisterObject(toolPath());
    mBus.unregisterService(toolService());
}

KRToolChannel::Outcome KRToolChannel::claim(const QStringList& files)
{
    if (mRegistered)
        return Owner;
    if (!mBus.isConnected() || !mBus.interface())
        return NoBus;
    if (mBus.registerObject(toolPath(), this, QDBusConnection::ExportScriptableSlots)) {
        const auto reply = mBus.interface()->registerService(toolService(), QDBusConnectionInterface::DontQueueService,
                                                             QDBusConnectionInterface::DontAllowReplacement);
        if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
            mRegistered = true;
            // The reply counts only from the main program's name; Qt follows that name's owner.
            mBus.connect(QLatin1String(KRClipHandOff::kApplicationService), QLatin1String(KRClipHandOff::kApplicationPath),
                         interfaceName(), QLatin1String(KRClipHandOff::kDidFinishLoadSignal), this,
                         SLOT(receiveDidFinishLoad()));
            // Anyone may bring up the clip view: it changes nothing but what the window shows.
            mBus.connect(QString(), QString(), QString(), QLatin1String(KRClipHandOff::kShowClipViewSignal), this,
                         SLOT(receiveShowClipView()));
            return Owner;
        }
        mBus.unregisterObject(toolPath());
    }
    if (files.isEmpty())
        return AlreadyRunning;
    QDBusMessage call = QDBusMessage::createMethodCall(toolService(), toolPath(), interfaceName(),
                                                       QLatin1String(KRClipHandOff::kOpenFilesMethod));
    call << files;
    const QDBusMessage answer = mBus.call(call, QDBus::BlockWithGui, 10000);
    return answer.type() == QDBusMessage::ReplyMessage ? Forwarded : AlreadyRunning;
}

void KRToolChannel::handOffClip(const QString& imagePath, int clipType)
{
    const QString label = KRToolUtility::clipLabelWithType(clipType);
    setClipCommandsEnabled(false);
    if (KRToolUtility::isLumicraftAlreadyStarted(mBus)) {
        QDBusMessage signal = QDBusMessage::createSignal(toolPath(), interfaceName(),
                                                         QLatin1String(KRClipHandOff::kClipImageSignal));
        signal << QVariantMap{{QLatin1String(KRClipHandOff::kImagePathKey), imagePath},
                              {QLatin1String(KRClipHandOff::kClipLabelKey), label}};
        if (mBus.send(signal)) {
            mReplyTimer.start();
            return;
        }
    } else if (KRToolUtility::launchLumicraft(mLumicraftExecutable, KRToolUtility::clipLaunchArguments(imagePath, label))) {
        mReplyTimer.start();
        return;
    }
    // Nothing will answer.
    setClipCommandsEnabled(true);
}

void KRToolChannel::OpenFiles(const QStringList& files)
{
    // Answered at once: the files may wait for a running print.
    QMetaObject::invokeMethod(
        this, [this, files] { emit openFilesRequested(files); }, Qt::QueuedConnection);
}

void KRToolChannel::receiveDidFinishLoad()
{
    mReplyTimer.stop();
    setClipCommandsEnabled(true);
}

void KRToolChannel::receiveShowClipView()
{
    emit showClipViewRequested();
}

void KRToolChannel::setClipCommandsEnabled(bool enabled)
{
    if (mClipCommandsEnabled == enabled)
        return;
    mClipCommandsEnabled = enabled;
    emit clipCommandsEnabledChanged(enabled);
}
