#include "KRRunHome.h"

#include "KRLocalization.h"
#include "WNLog.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names the stand-in to the programs this run starts, which inherit it with HOME.
constexpr char standInVariable[] = "LUMICRAFT_STAND_IN_HOME";
// The home of a run that has no private place: nothing can be made under a device.
constexpr char noHome[] = "/dev/null";
// The XDG folders that follow the home when they are not set.
constexpr const char* homeFollowers[] = {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"};

// The run's home as settle() decided it, for what later asks why it has none.
std::optional<KRRunHome>& settledHome()
{
    static std::optional<KRRunHome> settled;
    return settled;
}

// The folder "home" of the private temporary root, made 0700 when missing; empty, with *error the
// cause, when what stands there is no folder of the user's or cannot be made.
QString standInHome(const QString& root, int* error)
{
    const QString home = root + QStringLiteral("/home");
    const QByteArray native = QFile::encodeName(home);
    struct stat info
    {
    };
    if ((::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) || ::lstat(native.constData(), &info) != 0) {
        *error = errno;
        return {};
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
        *error = S_ISDIR(info.st_mode) ? EACCES : ENOTDIR;
        return {};
    }
    return home;
}

}  // namespace

KRRunHome KRRunHome::settle()
{
    KRRunHome run;
    // Why the variable is not used (unset, relative, or a folder its opens reach that does not serve
    // as the user's own); none when it is used.
    const auto refusal = [](const char* name) -> std::optional<Refused> {
        Refused variable{QString::fromLatin1(name), qEnvironmentVariable(name), false, {}};
        if (variable.value.isEmpty() || !QDir::isAbsolutePath(variable.value)) {
            variable.relative = !variable.value.isEmpty();
            return variable;
        }
        variable.judgement = KRUsersFolder::judgeFolder(variable.value);
        if (variable.judgement.verdict == KRUsersFolder::Judgement::Verdict::usersOwn)
            return std::nullopt;
        return variable;
    };
    for (const char* name : homeFollowers) {
        if (qEnvironmentVariableIsEmpty(name))
            continue;
        if (std::optional<Refused> refused = refusal(name)) {
            run.mNotFollowed.append(*refused);
            qunsetenv(name);
        }
    }
    run.mHome = refusal("HOME");
    if (run.mHome) {
        run.mRoot = KRPrivateTemporaryRoot::choose();
        if (!run.mRoot.path.isEmpty())
            run.mStandIn = standInHome(run.mRoot.path, &run.mStandInError);
        if (run.mStandIn.isEmpty())
            run.mStandIn = QString::fromLatin1(noHome);
        qputenv("HOME", QFile::encodeName(run.mStandIn));
        qputenv(standInVariable, QFile::encodeName(run.mStandIn));
    }
    settledHome() = run;
    return run;
}

bool KRRunHome::isStandIn()
{
    const QByteArray standIn = qgetenv(standInVariable);
    return !standIn.isEmpty() && standIn == qgetenv("HOME");
}

QString KRRunHome::lackedHomeCause(const QString& path)
{
    const std::optional<KRRunHome>& run = settledHome();
    if (!run || !run->hasNoHome() || !(path == QLatin1String(noHome) || path.startsWith(QLatin1String(noHome) + u'/')))
        return {};
    return run->noHomeCause();
}

bool KRRunHome::hasNoHome() const
{
    return mStandIn == QLatin1String(noHome);
}

QString KRRunHome::noHomeCause() const
{
    return KRLocalizedString(QStringLiteral("run_home_none")).arg(causeOf(*mHome), standInFailure());
}

QString KRRunHome::causeOf(const Refused& variable)
{
    using Verdict = KRUsersFolder::Judgement::Verdict;
    const QString value = QDir::toNativeSeparators(variable.value);
    const QString item = QDir::toNativeSeparators(variable.judgement.item);
    const auto cause = [](const char* key) { return KRLocalizedString(QLatin1String(key)); };
    if (variable.value.isEmpty())
        return cause("run_home_variable_unset").arg(variable.name);
    if (variable.relative)
        return cause("run_home_variable_relative").arg(variable.name, value);
    switch (variable.judgement.verdict) {
    case Verdict::usersOwn: break;
    case Verdict::anotherUsers:
        return cause("run_home_variable_other_user")
            .arg(variable.name, value, item, KRUsersFolder::userName(variable.judgement.owner));
    case Verdict::notAFolder: return cause("run_home_variable_not_folder").arg(variable.name, value, item);
    case Verdict::unreachable:
        return cause("run_home_variable_unreachable").arg(variable.name, value, qt_error_string(variable.judgement.error));
    }
    return {};
}

QString KRRunHome::standInFailure() const
{
    if (mRoot.path.isEmpty())
        return mRoot.failureReason();
    return KRLocalizedString(QStringLiteral("temporary_folder_refused"))
        .arg(QDir::toNativeSeparators(mRoot.path), qt_error_string(mStandInError));
}

void KRRunHome::log() const
{
    WNLog& log = WNLog::sharedObject();
    for (const Refused& variable : mNotFollowed)
        log.writeLog(QStringLiteral("W:%1; it follows the home").arg(causeOf(variable)));
    if (!mHome)
        return;
    if (hasNoHome())
        log.writeLog(QStringLiteral("W:") + noHomeCause());
    else
        log.writeLog(
            QStringLiteral("W:%1: this run keeps its settings, caches and data in %2 instead").arg(causeOf(*mHome), mStandIn));
}
