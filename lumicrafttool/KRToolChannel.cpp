/*
 * Passes clip images from the tool to the main program over D-Bus and turns incoming bus calls
 * into Qt signals for the tool. A hand-off disables the clip commands, then signals a running main
 * program or launches one. The commands come back on the main program's load signal, on its name
 * leaving the bus, on the reply timeout, or at once when nothing could be sent or launched.
 */
#include "KRToolChannel.h"

#include "KRClipHandOff.h"
#include "KRPath.h"
#include "KRToolUtility.h"

#include <QDBusMessage>
#include <QDBusServiceWatcher>

KRToolChannel::KRToolChannel(QObject* parent)
    : KRBusChannel(QLatin1String(KRClipHandOff::kToolService), QLatin1String(KRClipHandOff::kToolPath),
                   QLatin1String(KRClipHandOff::kOpenFilesMethod), parent)
    , mLumicraftExecutable(KRPath::lumicraftExecutableFilePath())
{
    // Bounds the wait for an answer, so that a main program that hangs cannot leave the clip
    // commands disabled.
    mReplyTimer.setSingleShot(true);
    mReplyTimer.setInterval(kDefaultReplyTimeoutMs);
    connect(&mReplyTimer, &QTimer::timeout, this, [this] { setClipCommandsEnabled(true); });
}

void KRToolChannel::listen(QDBusConnection& bus)
{
    // The reply counts only from the main program's name; Qt follows that name's owner.
    bus.connect(QLatin1String(KRClipHandOff::kApplicationService), QLatin1String(KRClipHandOff::kApplicationPath),
                QLatin1String(KRClipHandOff::kInterface), QLatin1String(KRClipHandOff::kDidFinishLoadSignal), this,
                SLOT(endHandOff()));
    // Anyone may bring up the clip view: it changes nothing but what the window shows.
    bus.connect(QString(), QString(), QString(), QLatin1String(KRClipHandOff::kShowClipViewSignal), this,
                SLOT(receiveShowClipView()));
    // A main program that ends (or crashes) never answers: its name losing its owner says so.
    auto* lumicraftWatcher = new QDBusServiceWatcher(QLatin1String(KRClipHandOff::kApplicationService), bus,
                                                     QDBusServiceWatcher::WatchForUnregistration, this);
    connect(lumicraftWatcher, &QDBusServiceWatcher::serviceUnregistered, this, &KRToolChannel::endHandOff);
}

void KRToolChannel::handOffClip(const QString& imagePath, KRClipType clipType)
{
    const QString label = KRToolUtility::clipLabelWithType(clipType);
    setClipCommandsEnabled(false);
    if (KRToolUtility::isLumicraftAlreadyStarted(bus())) {
        QDBusMessage signal
            = QDBusMessage::createSignal(QLatin1String(KRClipHandOff::kToolPath), QLatin1String(KRClipHandOff::kInterface),
                                         QLatin1String(KRClipHandOff::kClipImageSignal));
        signal << QVariantMap{{QLatin1String(KRClipHandOff::kImagePathKey), imagePath},
                              {QLatin1String(KRClipHandOff::kClipLabelKey), label}};
        // True means only that the message was queued, not that it was received, so the timer
        // still guards the wait. A failed send does not fall back to launching: it drops to the
        // end, which enables the commands again.
        if (bus().send(signal)) {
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
        this,
        [this, files] {
            // A call without files asks only for the window; the list was captured by value
            // because this runs after OpenFiles has returned.
            if (files.isEmpty())
                emit showWindowRequested();
            else
                emit openFilesRequested(files);
        },
        Qt::QueuedConnection);
}

// Also runs when no hand-off is pending, as when the main program simply quits: stopping an idle
// timer and setting an unchanged state then do nothing.
void KRToolChannel::endHandOff()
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
