/*
 * Holds an operation's status and announces each change of it; the work is left to subclasses.
 */
#include "WNOperation.h"

WNOperation::WNOperation(QObject* parent)
    : QObject(parent)
{
}

void WNOperation::start()
{
    setStatus(Executing);
}

QString WNOperation::keyForStatus(qint64 status)
{
    switch (status) {
    case Ready: return QStringLiteral("isReady");
    case Executing: return QStringLiteral("isExecuting");
    case Finished: return QStringLiteral("isFinished");
    default: return QStringLiteral("status");
    }
}

void WNOperation::setStatus(qint64 status)
{
    // Both keys are taken before mStatus changes, as the old one is still needed after the store.
    // Setting the same status again is not skipped: its key is then announced twice before and
    // twice after.
    const QString oldKey = keyForStatus(mStatus);
    const QString newKey = keyForStatus(status);
    emit willChangeValueForKey(oldKey);
    emit willChangeValueForKey(newKey);
    mStatus = status;
    emit didChangeValueForKey(oldKey);
    emit didChangeValueForKey(newKey);
}

void WNOperation::setCompletionBlockWithSuccess(std::function<void()>, std::function<void()>) { }
