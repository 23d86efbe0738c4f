#include "KRRunHome.h"

#include "KRPrivateTemporaryRoot.h"
#include "KRUsersFolder.h"
#include "WNLog.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names the stand-in to the programs this run starts, which inherit it with HOME.
constexpr char standInVariable[] = "LUMICRAFT_STAND_IN_HOME";
// The home of a run that has no private place: nothing can be made under a device.
constexpr char noHome[] = "/dev/null";
// The XDG folders that follow the home when they are not set.
constexpr const char* homeFollowers[] = {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"};

// The folder "home" of the user's private temporary root, made 0700 when missing; /dev/null when
// there is no such root or what stands there is no folder of the user's.
QString standInHome()
{
    const QString root = KRPrivateTemporaryRoot::choose().path;
    if (root.isEmpty())
        return QString::fromLatin1(noHome);
    const QString home = root + QStringLiteral("/home");
    const QByteArray native = QFile::encodeName(home);
    struct stat info
    {
    };
    if ((::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) || ::lstat(native.constData(), &info) != 0
        || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return QString::fromLatin1(noHome);
    return home;
}

}  // namespace

KRRunHome KRRunHome::settle()
{
    KRRunHome run;
    for (const char* name : homeFollowers) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty() && (!QDir::isAbsolutePath(value) || KRUsersFolder::belongsToAnotherUser(value))) {
            run.mNotFollowed.append(QStringLiteral("%1=%2").arg(QLatin1String(name), value));
            qunsetenv(name);
        }
    }
    run.mGivenHome = qEnvironmentVariable("HOME");
    if (run.mGivenHome.isEmpty())
        run.mGiven = Given::none;
    else if (!QDir::isAbsolutePath(run.mGivenHome))
        run.mGiven = Given::relative;
    else if (KRUsersFolder::belongsToAnotherUser(run.mGivenHome))
        run.mGiven = Given::anotherUsers;
    if (run.mGiven != Given::usersOwn) {
        run.mStandIn = standInHome();
        qputenv("HOME", QFile::encodeName(run.mStandIn));
        qputenv(standInVariable, QFile::encodeName(run.mStandIn));
    }
    return run;
}

bool KRRunHome::isStandIn()
{
    const QByteArray standIn = qgetenv(standInVariable);
    return !standIn.isEmpty() && standIn == qgetenv("HOME");
}

void KRRunHome::log() const
{
    WNLog& log = WNLog::sharedObject();
    for (const QString& variable : mNotFollowed)
        log.writeLog(QStringLiteral("W:%1 is not used: it names a relative path or a folder of another user's").arg(variable));
    QString reason;
    switch (mGiven) {
    case Given::usersOwn: return;
    case Given::anotherUsers:
        reason = QStringLiteral("HOME %1 belongs to %2").arg(mGivenHome, KRUsersFolder::ownerName(mGivenHome));
        break;
    case Given::relative: reason = QStringLiteral("HOME \"%1\" is no absolute path").arg(mGivenHome); break;
    case Given::none: reason = QStringLiteral("HOME is not set"); break;
    }
    if (mStandIn == QLatin1String(noHome))
        log.writeLog(
            QStringLiteral("W:%1, and no private folder can be made: this run keeps no settings, caches or data").arg(reason));
    else
        log.writeLog(QStringLiteral("W:%1: this run keeps its settings, caches and data in %2 instead").arg(reason, mStandIn));
}
