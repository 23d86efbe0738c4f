// Folders made for the user at places the environment names, when the run is not that user's: root
// keeping a user's HOME makes nothing in that home, and the user who later meets a folder root left
// there is told whose it is.

#include "KRFileReplacement.h"
#include "KRLocalization.h"
#include "KRUsersFolder.h"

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
