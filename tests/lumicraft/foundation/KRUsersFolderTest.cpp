// Folders made for the user at places the environment names, when the run is not that user's: root
// keeping a user's HOME makes nothing in that home.

#include "KRUsersFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
