#include "KRPrivateTemporaryRoot.h"

#include "ConfinedChild.h"
#include "EnvironmentScope.h"
#include "KRLocalization.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t otherUser = 65534;

struct stat statOf(const QString& path)
{
    struct stat info
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

// A real folder of the user's, mode 0700.
bool isPrivateFolderOfTheUser(const QString& path)
{
    const struct stat info = statOf(path);
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 07777) == 0700;
}

bool setOwner(const QString& path, uid_t uid)
{
    return ::lchown(QFile::encodeName(path).constData(), uid, uid) == 0;
}

bool setMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

QString userName(uid_t uid)
{
    const passwd* entry = ::getpwuid(uid);
    return entry != nullptr ? QString::fromLocal8Bit(entry->pw_name) : QString::number(uid);
}

QString fallbackPrefix(const QString& temporary)
{
    return temporary + QStringLiteral("/varnel-%1.").arg(::getuid());
}

}  // namespace

// After one run as root keeping the user's HOME, the user's cache holds root's private root: the
// user's runs pass it over for a private folder of their own in the temporary folder (the same one
// on every call), and where none can be made either they are told which folder stands in the way
// and whose it is.
TEST(KRPrivateTemporaryRoot, aRootLeftInTheCacheByRootIsPassedOverForAFolderOfTheUsers)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "a folder of another user is made by root";
    QTemporaryDir home;
    QTemporaryDir temporary;
    const QString rootsRoot = home.path() + "/.cache/Varnel/tmp";
    ASSERT_TRUE(QDir().mkpath(rootsRoot));
    ASSERT_TRUE(setMode(rootsRoot, 0700));
    for (const QString& usersFolder : {home.path(), home.path() + "/.cache", home.path() + "/.cache/Varnel"})
        ASSERT_TRUE(setOwner(usersFolder, otherUser));
    ASSERT_TRUE(setMode(temporary.path(), 01777));
    QTemporaryDir unwritable;  // root's, 0700: a temporary folder the user cannot write
    EnvironmentScope environment({{"XDG_RUNTIME_DIR", QByteArray()},
                                  {"XDG_CACHE_HOME", QByteArray()},
                                  {"HOME", QFile::encodeName(home.path())},
                                  {"TMPDIR", QFile::encodeName(temporary.path())}});
    EXPECT_EXIT(
        {
            if (::setgid(otherUser) != 0 || ::setuid(otherUser) != 0)
                std::_Exit(2);
            const KRPrivateTemporaryRoot chosen = KRPrivateTemporaryRoot::choose();
            if (!chosen.path.startsWith(fallbackPrefix(temporary.path())) || !isPrivateFolderOfTheUser(chosen.path))
                std::_Exit(3);
            if (KRPrivateTemporaryRoot::choose().path != chosen.path || chosen.passedOver.folder != rootsRoot)
                std::_Exit(4);
            qputenv("TMPDIR", QFile::encodeName(unwritable.path()));
            const KRPrivateTemporaryRoot none = KRPrivateTemporaryRoot::choose();
            const QString reason = none.failureReason();
            if (!none.path.isEmpty() || !reason.contains(rootsRoot) || !reason.contains(userName(0)))
                std::_Exit(5);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(QDir(rootsRoot).isEmpty()) << "root's folder is left as it is";
}

// Every folder on the way to the root is the user's own and writable by no one else, a link to
// one followed; the root itself is the user's, 0700, and writable; relative variables are ignored.
TEST(KRPrivateTemporaryRoot, everyFolderOnTheWayIsTheUsersAloneOrTheRootIsPassedOver)
{
    enum class Expect { runtimeRoot, cacheRoot, fallback };
    struct Case
    {
        const char* name;
        bool needsOtherUser;
        std::function<void(const QString& runtime, const QString& cache)> arrange;
        Expect expected;
    };
    const auto makeVarnel
        = [](const QString& cache) { return QDir().mkpath(cache + "/Varnel") ? cache + "/Varnel" : QString(); };
    const Case cases[] = {
        {"runtime folder and cache usable", false, [](const QString&, const QString&) {}, Expect::runtimeRoot},
        {"runtime folder of mode 0777", false, [](const QString& runtime, const QString&) { setMode(runtime, 0777); },
         Expect::cacheRoot},
        {"runtime root of mode 0500 is made writable", false,
         [](const QString& runtime, const QString&) {
             QDir().mkpath(runtime + "/varnel");
             setMode(runtime + "/varnel", 0500);
         },
         Expect::runtimeRoot},
        {"cache of mode 0777", false,
         [](const QString& runtime, const QString& cache) {
             setMode(runtime, 0777);
             setMode(cache, 0777);
         },
         Expect::fallback},
        {"cache another user's", true,
         [](const QString& runtime, const QString& cache) {
             setMode(runtime, 0777);
             setOwner(cache, otherUser);
         },
         Expect::fallback},
        {"cache's Varnel another user's, mode 0777", true,
         [&](const QString& runtime, const QString& cache) {
             setMode(runtime, 0777);
             const QString varnel = makeVarnel(cache);
             setOwner(varnel, otherUser);
             setMode(varnel, 0777);
         },
         Expect::fallback},
        {"cache's Varnel a link to a folder of mode 0777", false,
         [](const QString& runtime, const QString& cache) {
             setMode(runtime, 0777);
             QDir().mkpath(cache + "/open");
             setMode(cache + "/open", 0777);
             QFile::link(cache + "/open", cache + "/Varnel");
         },
         Expect::fallback},
        {"cache's Varnel a link to a folder of the user's", false,
         [](const QString& runtime, const QString& cache) {
             setMode(runtime, 0777);
             QDir().mkpath(cache + "/own");
             QFile::link("own", cache + "/Varnel");
         },
         Expect::cacheRoot},
        {"cache root of mode 0500 is made writable", false,
         [&](const QString& runtime, const QString& cache) {
             setMode(runtime, 0777);
             QDir().mkpath(makeVarnel(cache) + "/tmp");
             setMode(cache + "/Varnel/tmp", 0500);
         },
         Expect::cacheRoot},
        {"cache root a link", false,
         [&](const QString& runtime, const QString& cache) {
             setMode(runtime, 0777);
             QDir().mkpath(cache + "/elsewhere");
             QFile::link(cache + "/elsewhere", makeVarnel(cache) + "/tmp");
         },
         Expect::fallback},
    };
    for (const Case& c : cases) {
        if (c.needsOtherUser && ::getuid() != 0)
            continue;  // a folder of another user is made by root
        QTemporaryDir runtime;
        QTemporaryDir cache;
        QTemporaryDir temporary;
        c.arrange(runtime.path(), cache.path());
        EnvironmentScope environment({{"XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())},
                                      {"XDG_CACHE_HOME", QFile::encodeName(cache.path())},
                                      {"TMPDIR", QFile::encodeName(temporary.path())}});
        const QString root = KRPrivateTemporaryRoot::choose().path;
        switch (c.expected) {
        case Expect::runtimeRoot: EXPECT_EQ(root, runtime.path() + "/varnel") << c.name; break;
        case Expect::cacheRoot: EXPECT_EQ(root, cache.path() + "/Varnel/tmp") << c.name; break;
        case Expect::fallback:
            EXPECT_TRUE(root.startsWith(fallbackPrefix(temporary.path()))) << c.name << ": " << qPrintable(root);
            break;
        }
        EXPECT_TRUE(isPrivateFolderOfTheUser(root)) << c.name;
        EXPECT_EQ(::access(QFile::encodeName(root).constData(), W_OK | X_OK), 0) << c.name;
        setMode(runtime.path(), 0700);
    }
}

// Without /proc (some containers), on a kernel with fchmodat2 and an older one without, a root of
// another mode is still given 0700 and serves.
TEST(KRPrivateTemporaryRoot, aRootOfAnotherModeIsMadePrivateWithoutProc)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a mount namespace without /proc needs root";
    for (const bool fchmodat2 : {true, false}) {
        SCOPED_TRACE(fchmodat2 ? "without /proc" : "without /proc, an older kernel");
        QTemporaryDir runtime;
        const QString root = runtime.path() + "/varnel";
        ASSERT_TRUE(QDir().mkdir(root) && setMode(root, 0500));
        ASSERT_TRUE(setOwner(runtime.path(), otherUser) && setOwner(root, otherUser));
        // No other root can be made: one passed over is not left in the system's temporary folder.
        const EnvironmentScope environment({{"XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())},
                                            {"XDG_CACHE_HOME", QFile::encodeName(runtime.path() + "/none")},
                                            {"TMPDIR", QFile::encodeName(runtime.path() + "/none")}});
        const auto prepare = [&] { return ConfinedChild::withoutProc() && (fchmodat2 || ConfinedChild::withoutFchmodat2()); };
        const auto check = [&]() -> std::string {
            const QString chosen = KRPrivateTemporaryRoot::choose().path;
            return chosen == root && isPrivateFolderOfTheUser(root) ? std::string() : "chosen: " + chosen.toStdString();
        };
        EXPECT_EXIT(ConfinedChild::run(prepare, check, otherUser), ::testing::ExitedWithCode(0), "");
    }
}

TEST(KRPrivateTemporaryRoot, relativeCacheVariableIsIgnoredAndTheFallbackIsShared)
{
    QTemporaryDir home;
    QTemporaryDir temporary;
    QTemporaryDir work;
    const QString earlier = fallbackPrefix(temporary.path()) + "Ab3dE9";
    ASSERT_TRUE(QDir().mkdir(earlier) && setMode(earlier, 0700));
    const QString loose = fallbackPrefix(temporary.path()) + "AAAAAA";  // sorts first, open to others
    ASSERT_TRUE(QDir().mkdir(loose) && setMode(loose, 0777));
    const QString savedFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    {
        EnvironmentScope environment({{"XDG_RUNTIME_DIR", QByteArray("relative/runtime")},
                                      {"XDG_CACHE_HOME", QByteArray("relative/cache")},
                                      {"HOME", QFile::encodeName(home.path())},
                                      {"TMPDIR", QFile::encodeName(temporary.path())}});
        EXPECT_EQ(KRPrivateTemporaryRoot::choose().path, home.path() + "/.cache/Varnel/tmp");
        EXPECT_TRUE(QDir(work.path()).isEmpty()) << "nothing is made in the current folder";
        // Where the cache cannot serve, the user's private folder that is there already serves,
        // as it does for the other program and later runs.
        ASSERT_TRUE(setMode(home.path() + "/.cache", 0777));
        EXPECT_EQ(KRPrivateTemporaryRoot::choose().path, earlier);
    }
    QDir::setCurrent(savedFolder);
}

// A root run makes nothing on a way another user can change: that user could swap a folder of it
// for a link to a folder of their choice, or link one there from the start.
TEST(KRPrivateTemporaryRoot, aRootRunPassesOverEveryWayThroughAnotherUsersFolder)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "a folder of another user is made by root";
    enum class Expect { cacheRoot, fallback };
    struct Case
    {
        const char* name;
        const char* variable;            // the one that leads through the other user's folder
        bool link;                       // a link to a folder of their choosing (root's), else a folder of root's
        std::optional<Expect> expected;  // none: no root can be made
    };
    const Case cases[] = {
        {"runtime folder of root's", "XDG_RUNTIME_DIR", false, Expect::cacheRoot},
        {"runtime folder a link", "XDG_RUNTIME_DIR", true, Expect::cacheRoot},
        {"cache a link", "XDG_CACHE_HOME", true, Expect::fallback},
        {"temporary folder a link", "TMPDIR", true, std::nullopt},
    };
    for (const Case& c : cases) {
        QTemporaryDir others;
        QTemporaryDir chosenByThem;
        QTemporaryDir cache;
        QTemporaryDir temporary;
        const QString leading = others.path() + "/way";
        if (c.link) {
            ASSERT_TRUE(QFile::link(chosenByThem.path(), leading) && setOwner(leading, otherUser)) << c.name;
        } else {
            ASSERT_TRUE(QDir().mkdir(leading) && setMode(leading, 0700)) << c.name;
        }
        ASSERT_TRUE(setOwner(others.path(), otherUser));
        const auto valueOf = [&](const char* variable, const QString& otherwise) {
            return QFile::encodeName(std::strcmp(c.variable, variable) == 0 ? leading : otherwise);
        };
        if (std::strcmp(c.variable, "TMPDIR") == 0) {
            ASSERT_TRUE(setMode(cache.path(), 0777));  // no cache root either
        }
        EnvironmentScope environment({{"XDG_RUNTIME_DIR", valueOf("XDG_RUNTIME_DIR", QString())},
                                      {"XDG_CACHE_HOME", valueOf("XDG_CACHE_HOME", cache.path())},
                                      {"TMPDIR", valueOf("TMPDIR", temporary.path())}});
        const KRPrivateTemporaryRoot chosen = KRPrivateTemporaryRoot::choose();
        if (!c.expected) {
            EXPECT_TRUE(chosen.path.isEmpty()) << c.name << ": " << qPrintable(chosen.path);
            EXPECT_TRUE(chosen.failureReason().contains(userName(otherUser))) << qPrintable(chosen.failureReason());
        } else if (*c.expected == Expect::cacheRoot) {
            EXPECT_EQ(chosen.path.toStdString(), (cache.path() + "/Varnel/tmp").toStdString()) << c.name;
        } else {
            EXPECT_TRUE(chosen.path.startsWith(fallbackPrefix(temporary.path()))) << c.name << ": " << qPrintable(chosen.path);
        }
        EXPECT_TRUE(QDir(chosenByThem.path()).isEmpty()) << c.name;
        EXPECT_TRUE(c.link || QDir(leading).isEmpty()) << c.name;
    }
}

// When no root can be made, the user is told the folder the last one was to be made in and what
// stopped it, and what was wrong with the first one passed over.
TEST(KRPrivateTemporaryRoot, theFailureNamesTheTemporaryFolderAndWhatStoppedIt)
{
    QTemporaryDir work;
    const QString cacheFile = work.path() + "/cache";  // a file of the user's where the cache should be
    QFile file(cacheFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString open = work.path() + "/open";
    ASSERT_TRUE(QDir().mkdir(open) && setMode(open, 0777));
    struct Case
    {
        QString temporary;
        QString cause;
    };
    const Case cases[] = {
        {work.path() + "/missing", qt_error_string(ENOENT)},
        {open, KRLocalizedString(QStringLiteral("temporary_folder_cause_writable"))},
    };
    for (const Case& c : cases) {
        EnvironmentScope environment({{"XDG_RUNTIME_DIR", QByteArray()},
                                      {"XDG_CACHE_HOME", QFile::encodeName(cacheFile)},
                                      {"TMPDIR", QFile::encodeName(c.temporary)}});
        const KRPrivateTemporaryRoot none = KRPrivateTemporaryRoot::choose();
        ASSERT_TRUE(none.path.isEmpty()) << qPrintable(c.temporary) << ": " << qPrintable(none.path);
        const QString reason = none.failureReason();
        EXPECT_TRUE(reason.contains(QStringLiteral("“%1”").arg(c.temporary)) && reason.contains(c.cause)) << qPrintable(reason);
        EXPECT_TRUE(reason.contains(cacheFile) && reason.contains(qt_error_string(ENOTDIR))) << qPrintable(reason);
        EXPECT_FALSE(reason.contains(userName(::getuid()))) << qPrintable(reason);
    }
}
