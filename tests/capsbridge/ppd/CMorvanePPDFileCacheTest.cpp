#include "CMorvanePPDFileCache.h"
#include "CMorvanePPDFileType.h"
#include "CupsFixture.h"
#include "EnvironmentScope.h"
#include "FullFileSystem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <utime.h>

#include <cerrno>
#include <ctime>

namespace {

std::string markedPageSize(const CMorvanePPDFileType& file)
{
    const ppd_choice_t* marked = ppdFindMarkedChoice(file.ppdFileType(), "PageSize");
    return marked ? marked->choice : "";
}

}  // namespace

TEST(CMorvanePPDFileCache, reusesTheOpenedPPDUntilTheQueueChangesIt)
{
    const CupsFixture& fixture = CupsFixture::shared();
    ASSERT_TRUE(fixture.isRunning()) << fixture.errorString().toStdString();
    const std::string queue = fixture.photoQueue().toStdString();
    CMorvanePPDFileCache cache;

    auto first = cache.fileForQueue(queue);
    ASSERT_TRUE(first);
    // Still held by its first user: a second caller gets a record of its own.
    auto second = cache.fileForQueue(queue);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    const std::string openedPageSize = markedPageSize(*second);
    ppdMarkOption(second->ppdFileType(), "PageSize", "Letter");
    ASSERT_NE(markedPageSize(*second), openedPageSize);
    const std::weak_ptr<CMorvanePPDFileType> cached = second;
    first.reset();
    second.reset();

    // Released and unchanged: the same record again, with the marks it was opened with.
    auto again = cache.fileForQueue(queue);
    ASSERT_TRUE(again);
    EXPECT_EQ(again, cached.lock());
    EXPECT_EQ(markedPageSize(*again), openedPageSize);
    EXPECT_GT(again->pageSizeCount(), 0);
    again.reset();

    // A queue whose PPD changed is opened anew (the old record goes).
    const QByteArray ppd = fixture.ppdPath(fixture.photoQueue()).toLocal8Bit();
    const utimbuf later{std::time(nullptr) + 5, std::time(nullptr) + 5};
    ASSERT_EQ(::utime(ppd.constData(), &later), 0);
    const auto changed = cache.fileForQueue(queue);
    ASSERT_TRUE(changed);
    EXPECT_TRUE(cached.expired());
    EXPECT_GT(changed->pageSizeCount(), 0);

    EXPECT_FALSE(cache.fileForQueue("NoSuchQueue"));
}

// A PPD is fetched into the folder the cache is given, whatever the temporary folder is, and
// nothing of it stays there. Without a folder the temporary folder serves: one that is missing is
// told as the reason, with its name, and a later fetch that makes its file clears it.
TEST(CMorvanePPDFileCache, fetchesIntoItsFolderLeavingNothingAndTellsAFolderThatTakesNoFile)
{
    const CupsFixture& fixture = CupsFixture::shared();
    ASSERT_TRUE(fixture.isRunning()) << fixture.errorString().toStdString();
    const std::string queue = fixture.photoQueue().toStdString();
    QTemporaryDir folder;
    const std::string missing = folder.filePath("missing").toStdString();
    const EnvironmentScope noTemporaryFolder({{"TMPDIR", QByteArray::fromStdString(missing)}});
    CMorvanePPDFileCache cache;

    EXPECT_FALSE(cache.fileForQueue(queue));
    ASSERT_TRUE(cache.lastFetchFailure());
    EXPECT_EQ(cache.lastFetchFailure()->folder, missing);
    EXPECT_EQ(cache.lastFetchFailure()->error, ENOENT);

    cache.setFolder(folder.path().toStdString());
    const auto file = cache.fileForQueue(queue);
    ASSERT_TRUE(file);
    EXPECT_GT(file->pageSizeCount(), 0);
    EXPECT_FALSE(cache.lastFetchFailure());
    EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

// A folder on a full disc takes the PPD's file but not what the server sends: the fetch fails with
// the system's reason and the folder, instead of opening a PPD cut short, and nothing of it stays.
// Once there is room again the same cache fetches it.
TEST(CMorvanePPDFileCache, aFolderOnAFullDiscIsToldAsTheReasonAndLeftAsItWas)
{
    FullFileSystem full;
    if (!full.isMounted())
        GTEST_SKIP() << "only the superuser mounts a file system of its own";
    const CupsFixture& fixture = CupsFixture::shared();
    ASSERT_TRUE(fixture.isRunning()) << fixture.errorString().toStdString();
    const std::string queue = fixture.photoQueue().toStdString();
    const std::string folder = full.filePath(QString()).toStdString();
    ASSERT_TRUE(full.fill());
    CMorvanePPDFileCache cache;
    cache.setFolder(folder);

    EXPECT_FALSE(cache.fileForQueue(queue));
    ASSERT_TRUE(cache.lastFetchFailure());
    EXPECT_EQ(cache.lastFetchFailure()->folder, folder);
    EXPECT_EQ(cache.lastFetchFailure()->error, ENOSPC);
    const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    EXPECT_EQ(QDir(full.filePath(QString())).entryList(everything), QStringList{".filler"});

    ASSERT_TRUE(full.release());
    const auto file = cache.fileForQueue(queue);
    ASSERT_TRUE(file);
    EXPECT_GT(file->pageSizeCount(), 0);
    EXPECT_FALSE(cache.lastFetchFailure());
}
