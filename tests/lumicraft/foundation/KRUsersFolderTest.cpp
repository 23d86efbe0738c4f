// Folders made for the user at places the environment names, when the run is not that user's: root
// keeping a user's HOME makes nothing in that home (its home is a stand-in), and the user who later
// meets a folder root left there is told whose it is.

#include "EnvironmentScope.h"
#include "KRFileReplacement.h"
#include "KRLocalization.h"
#include "KRPath.h"
#include "KRRunHome.h"
#include "KRUserDefaults.h"
#include "KRUsersFolder.h"
#include "LongPathFolder.h"
#include "WNLog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t otherUser = 65534;

bool giveAway(const QString& path)
{
    return ::chown(QFile::encodeName(path).constData(), otherUser, otherUser) == 0
        && ::chmod(QFile::encodeName(path).constData(), 0755) == 0;
}

// What the run logs of the changes it made, as standard error shows it.
QString loggedChanges(const KRRunHome& run)
{
    WNLog& log = WNLog::sharedObject();
    const unsigned long long level = log.logLevel();
    log.setLogLevel(4);
    testing::internal::CaptureStderr();
    run.log();
    const QString logged = QString::fromStdString(testing::internal::GetCapturedStderr());
    log.setLogLevel(level);
    return logged;
}

// The places a run is given to judge, below a folder of the test's own: the link "link" to the
// folder "inner" of another user's folder ("other"), through which "link/.." is that other user's
// folder though its text names the test's own; a regular file of the test's own; a folder whose
// entries lie past the longest path.
struct JudgedPlaces
{
    QTemporaryDir own;
    QTemporaryDir other;
    QString throughLink = own.filePath("link/..");
    QString file = own.filePath("file");
    QString pastLongestPath;

    bool make()
    {
        QFile made(file);
        pastLongestPath = makeFolderPastTheLongestPath(own.filePath("long"), 4) + "/home";
        return QDir(other.path()).mkdir("inner") && giveAway(other.path()) && giveAway(other.filePath("inner"))
            && QFile::link(other.filePath("inner"), own.filePath("link")) && made.open(QIODevice::WriteOnly)
            && pastLongestPath.size() > PATH_MAX;
    }
};

}  // namespace

TEST(KRUsersFolder, aRunKeepingAnotherUsersHomeMakesNothingThere)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "a home of another user is made by root";
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkdir("Documents"));
    ASSERT_TRUE(giveAway(home.path()));
    ASSERT_TRUE(giveAway(home.filePath("Documents")));

    for (const char* folder : {"Documents/Varnel", ".local/share/Varnel/Lumicraft/Database"}) {
        SCOPED_TRACE(folder);
        EXPECT_FALSE(KRUsersFolder::make(home.filePath(folder)));
        EXPECT_TRUE(KRUsersFolder::belongsToAnotherUser(home.filePath(folder)));
    }
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"Documents"});
    EXPECT_TRUE(QDir(home.filePath("Documents")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(KRUsersFolder::make(home.filePath("Documents")));  // there already, whoever's it is

    QTemporaryDir own;
    const QString made = own.filePath("Documents/Varnel");
    EXPECT_FALSE(KRUsersFolder::belongsToAnotherUser(made));
    EXPECT_TRUE(KRUsersFolder::make(made));
    EXPECT_TRUE(QFileInfo(made).isDir());
}

// An earlier run as root left its own folder for projects in the user's documents: the user's save
// there fails, and the message names the folder and its owner.
TEST(KRUsersFolder, theUserIsToldWhoseFolderStopsASave)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "a folder of root's in another user's home is made by root";
    QTemporaryDir home;
    const QString left = home.filePath("Documents/Varnel");
    ASSERT_TRUE(QDir().mkpath(left));
    ASSERT_TRUE(giveAway(home.path()));
    ASSERT_TRUE(giveAway(home.filePath("Documents")));
    EXPECT_EXIT(
        {
            if (::setgid(otherUser) != 0 || ::setuid(otherUser) != 0)
                std::_Exit(2);
            const QString project = left + "/Trip.lcpx";
            int errorNumber = 0;
            if (KRFileReplacement::replace(
                    project, std::nullopt, [](int) { return true; }, &errorNumber)
                || errorNumber != EACCES)
                std::_Exit(3);
            const QString told = KRLocalizedString("save_failed_folder_of_other_user").arg(left, "root");
            if (KRFileReplacement::failureReason(errorNumber, project) != told)
                std::_Exit(4);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A run that cannot use the HOME it is given (another user's, a relative one, none) keeps its home
// in a stand-in, a folder of the user's alone in its private folder: what it makes lands there, and
// nothing in the home given or in the folder it started in (the user's own, where a relative path
// would land). The stand-in has no documents folder.
TEST(KRRunHome, aHomeTheRunCannotUseGivesWayToAStandIn)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "a home of another user is made by root";
    const struct
    {
        const char* name;
        const char* home;  // empty: the given folder, given to another user; null: no HOME
    } rows[] = {{"another user's HOME", ""}, {"a relative HOME", "home"}, {"no HOME", nullptr}};
    const QString startedIn = QDir::currentPath();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir given;
        QTemporaryDir runtime;
        const bool anotherUsers = row.home && !*row.home;
        ASSERT_TRUE(!anotherUsers || giveAway(given.path()));
        const QByteArray home = anotherUsers ? QFile::encodeName(given.path()) : QByteArray(row.home);
        const EnvironmentScope environment({{"HOME", home},
                                            {"XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())},
                                            {"XDG_CONFIG_HOME", QByteArray()},
                                            {"XDG_CACHE_HOME", QByteArray()},
                                            {"XDG_DATA_HOME", QByteArray()},
                                            {"XDG_STATE_HOME", QByteArray()},
                                            {"LUMICRAFT_STAND_IN_HOME", QByteArray()}});
        ASSERT_TRUE(QDir::setCurrent(given.path()));

        KRRunHome::settle();
        const QString standIn = runtime.filePath("varnel/home");
        EXPECT_EQ(QDir::homePath(), standIn);
        EXPECT_TRUE(KRRunHome::isStandIn());
        struct stat made
        {
        };
        ASSERT_EQ(::lstat(QFile::encodeName(standIn).constData(), &made), 0);
        EXPECT_TRUE(S_ISDIR(made.st_mode));
        EXPECT_EQ(made.st_mode & 07777, 0700U);
        EXPECT_EQ(KRPath::libraryPath(), QString());
        const QString settings = KRUserDefaults::pathForSuite(QStringLiteral("RunHomeTest"));
        EXPECT_TRUE(KRUserDefaults(settings).setObject(true, QStringLiteral("kept")));
        EXPECT_EQ(settings, standIn + "/.config/Varnel/RunHomeTest.plist");
        EXPECT_FALSE(KRUsersFolder::make(QStringLiteral("Documents/Varnel")));  // a relative path is no place
        EXPECT_TRUE(QDir(given.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
        ASSERT_TRUE(QDir::setCurrent(startedIn));
    }
}

// An XDG folder of another user's or a relative one is not followed: it follows the home, which is
// the user's own and kept, as is an XDG folder of the user's own.
TEST(KRRunHome, anXdgFolderOfAnotherUserOrARelativeOneFollowsTheHome)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "a folder of another user is made by root";
    QTemporaryDir home;
    QTemporaryDir othersConfig;
    QTemporaryDir cache;
    ASSERT_TRUE(giveAway(othersConfig.path()));
    const EnvironmentScope environment({{"HOME", QFile::encodeName(home.path())},
                                        {"XDG_CONFIG_HOME", QFile::encodeName(othersConfig.path())},
                                        {"XDG_DATA_HOME", QByteArray("relative/data")},
                                        {"XDG_CACHE_HOME", QFile::encodeName(cache.path())},
                                        {"XDG_STATE_HOME", QByteArray()},
                                        {"LUMICRAFT_STAND_IN_HOME", QByteArray()}});

    KRRunHome::settle();
    EXPECT_EQ(QDir::homePath(), home.path());
    EXPECT_FALSE(KRRunHome::isStandIn());
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_DATA_HOME"));
    EXPECT_EQ(qEnvironmentVariable("XDG_CACHE_HOME"), cache.path());
    EXPECT_EQ(KRUserDefaults::pathForSuite(QStringLiteral("RunHomeTest")), home.filePath(".config/Varnel/RunHomeTest.plist"));
}

// A home is judged by the folder every open of it reaches, not by its text: "<own>/<link to another
// user's folder>/.." is that user's folder, and a HOME past the longest path reaches nothing; each
// gives way to the stand-in, and the log says what each really is.
TEST(KRRunHome, aHomeIsJudgedByTheFolderItsOpensReach)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "a folder of another user is made by root";
    JudgedPlaces places;
    ASSERT_TRUE(places.make());
    const struct
    {
        const char* name;
        QString home;
        QString cause;
    } rows[] = {
        {"a link to another user's folder, then ..", places.throughLink,
         KRLocalizedString("run_home_variable_other_user")
             .arg("HOME", places.throughLink, places.other.path(), KRUsersFolder::userName(otherUser))},
        {"a HOME past the longest path", places.pastLongestPath,
         KRLocalizedString("run_home_variable_unreachable").arg("HOME", places.pastLongestPath, qt_error_string(ENAMETOOLONG))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir runtime;
        const EnvironmentScope environment({{"HOME", QFile::encodeName(row.home)},
                                            {"XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())},
                                            {"XDG_CONFIG_HOME", QByteArray()},
                                            {"XDG_CACHE_HOME", QByteArray()},
                                            {"XDG_DATA_HOME", QByteArray()},
                                            {"XDG_STATE_HOME", QByteArray()},
                                            {"LUMICRAFT_STAND_IN_HOME", QByteArray()}});
        const KRRunHome run = KRRunHome::settle();
        EXPECT_EQ(QDir::homePath(), runtime.filePath("varnel/home"));
        EXPECT_TRUE(KRRunHome::isStandIn());
        const QString logged = loggedChanges(run);
        EXPECT_TRUE(logged.contains(row.cause)) << logged.toStdString();
    }
}

// The XDG folders are judged as the home is, and the log names what each really is: another user's
// folder reached through a link and "..", a file of the user's own, a path past the longest one.
TEST(KRRunHome, anXdgFolderIsJudgedByTheFolderItsOpensReach)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "a folder of another user is made by root";
    JudgedPlaces places;
    ASSERT_TRUE(places.make());
    const EnvironmentScope environment({{"HOME", QFile::encodeName(places.own.path())},
                                        {"XDG_CONFIG_HOME", QFile::encodeName(places.throughLink)},
                                        {"XDG_CACHE_HOME", QFile::encodeName(places.file)},
                                        {"XDG_DATA_HOME", QFile::encodeName(places.pastLongestPath)},
                                        {"XDG_STATE_HOME", QByteArray()},
                                        {"LUMICRAFT_STAND_IN_HOME", QByteArray()}});
    const KRRunHome run = KRRunHome::settle();
    EXPECT_EQ(QDir::homePath(), places.own.path());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        EXPECT_FALSE(qEnvironmentVariableIsSet(name)) << name;
    const QString logged = loggedChanges(run);
    for (const QString& cause :
         {KRLocalizedString("run_home_variable_other_user")
              .arg("XDG_CONFIG_HOME", places.throughLink, places.other.path(), KRUsersFolder::userName(otherUser)),
          KRLocalizedString("run_home_variable_not_folder").arg("XDG_CACHE_HOME", places.file, places.file),
          KRLocalizedString("run_home_variable_unreachable")
              .arg("XDG_DATA_HOME", places.pastLongestPath, qt_error_string(ENAMETOOLONG))})
        EXPECT_TRUE(logged.contains(cause)) << logged.toStdString() << "\nlacks: " << cause.toStdString();
    EXPECT_FALSE(logged.contains("names a relative path or a folder of another user's")) << logged.toStdString();
}
