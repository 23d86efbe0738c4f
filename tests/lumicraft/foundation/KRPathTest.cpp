/*
 * Checks KRPath against real folders, by building a small tree, making the call and reading the
 * disk back. The tests of the private temporary root steer it through environment variables:
 * RuntimeDirScope sets XDG_RUNTIME_DIR, and two tests also set XDG_CACHE_HOME and put it back at
 * their end. These variables belong to the whole process, so such tests must not run side by side
 * in one process. Root passes permission checks that stop other users, so under root some checks
 * run in a child process that has given up its rights.
 */
#include "KRPath.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Leaves an empty file at path, emptying one that is already there. A failed ASSERT returns from
// this helper only, so the calling test goes on with the failure recorded.
void touchFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// lstat() reads a link itself, not what it points to. When it fails, info stays zeroed and the
// answer is 0, the same as for an entry of mode 000.
int modeOf(const QString& path)
{
    struct stat info
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &info);
    // The mask drops the setuid, setgid and sticky bits, so the result compares directly with
    // values such as 0700.
    return int(info.st_mode & 0777);
}

// Points XDG_RUNTIME_DIR at a fresh folder for one test.
class RuntimeDirScope
{
public:
    RuntimeDirScope()
        : mSaved(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", mDir.path().toUtf8());
    }
    // The body runs before the members are destroyed, so the variable no longer names the folder
    // by the time mDir removes it.
    ~RuntimeDirScope() { qputenv("XDG_RUNTIME_DIR", mSaved); }
    QString path() const { return mDir.path(); }

private:
    QTemporaryDir mDir;
    QByteArray mSaved;
};

}  // namespace

TEST(KRPath, freeNameIsOneAboveTheHighestNumberUsed)
{
    struct Case
    {
        QStringList entries;
        QString expected;
    };
    // The number is read from the digits right after the prefix, and what follows them is ignored:
    // "Design12abc" counts as 12 and gives Design13. Gaps are not filled, so 1 and 7 give 8. The
    // fifth row holds names that do not count: a different start, an extension in another case,
    // another extension and another prefix.
    const Case cases[] = {
        {{}, "Design1.lcpx"},
        {{"Design1.lcpx", "Design7.lcpx"}, "Design8.lcpx"},
        {{"Design.lcpx"}, "Design1.lcpx"},
        {{"Design-3.lcpx"}, "Design1.lcpx"},
        {{"._Design9.lcpx", "Design2.LCPX", "Design5.txt", "Other9.lcpx"}, "Design1.lcpx"},
        {{"Design12abc.lcpx", "Design 4.lcpx"}, "Design13.lcpx"},
        {{"Design3.old.lcpx"}, "Design4.lcpx"},
    };
    for (const Case& c : cases) {
        // A new folder for each row, so that the names of one row do not raise the number of the
        // next.
        QTemporaryDir dir;
        for (const QString& name : c.entries)
            touchFile(dir.filePath(name));
        EXPECT_EQ(KRPath::getSaveFileNameInDirectory(dir.path(), "Design", "lcpx"), c.expected)
            << c.entries.join(",").toStdString();
    }
    // A folder that does not exist is treated like an empty one, not as a failure.
    EXPECT_EQ(KRPath::getSaveFileNameInDirectory("/nonexistent/folder", "Design", "lcpx"), "Design1.lcpx");
}

TEST(KRPath, privateRootIsMadeForTheUserAlone)
{
    RuntimeDirScope runtime;
    const QString root = KRPath::privateTemporaryRoot();
    ASSERT_EQ(root, runtime.path() + "/varnel");
    // An ordinary mkdir under the usual umask of 022 would give 0755 and let other users look in.
    EXPECT_EQ(modeOf(root), 0700);

    const QString temporary = KRPath::temporaryPath();
    EXPECT_EQ(temporary, root + "/Varnel");
    EXPECT_TRUE(QFileInfo(temporary).isDir());
    // The second call finds the folder already made and has to answer the same path.
    EXPECT_EQ(KRPath::temporaryPath(), temporary);
    // Each program has its own image cache.
    const QString program = QCoreApplication::applicationName();
    // The cache path follows the application name at the time of the call, so the name is changed
    // for one call and put back before the checks.
    QCoreApplication::setApplicationName("LumicraftTool");
    const QString toolCache = KRPath::imageCacheDirectory();
    QCoreApplication::setApplicationName(program);
    EXPECT_EQ(KRPath::imageCacheDirectory(), temporary + "/ImageCache/" + program);
    EXPECT_EQ(toolCache, temporary + "/ImageCache/LumicraftTool");
    EXPECT_NE(toolCache, KRPath::imageCacheDirectory());
    EXPECT_EQ(KRPath::lcpUnzipDirectoryPath(), root + "/com.varnel.Lumicraft");
    // These two calls only name a path. Unlike temporaryPath(), they do not make the folder.
    EXPECT_FALSE(QFileInfo::exists(KRPath::imageCacheDirectory()));
    EXPECT_FALSE(QFileInfo::exists(KRPath::lcpUnzipDirectoryPath()));

    const QString unique = KRPath::makeUniqueTemporaryFolder("template-");
    EXPECT_TRUE(unique.startsWith(root + "/template-"));
    EXPECT_TRUE(QFileInfo(unique).isDir());
    EXPECT_NE(KRPath::makeUniqueTemporaryFolder("template-"), unique);
    // With "../" in the prefix the folder would land outside the private root, so the call answers
    // an empty string.
    EXPECT_TRUE(KRPath::makeUniqueTemporaryFolder("../x").isEmpty());
}

TEST(KRPath, startUpRemovesOnlyTheFoldersOfEndedProcesses)
{
    RuntimeDirScope runtime;
    const QString root = KRPath::privateTemporaryRoot();
    ASSERT_FALSE(root.isEmpty());
    QProcess ended;
    ended.start("/bin/sleep", {"0.1"});
    ASSERT_TRUE(ended.waitForStarted());
    // Has to be read while the process runs, because QProcess answers 0 once it has ended.
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    // The sweep finds the owner by the process id between the dots. This name copies the form that
    // makeUniqueTemporaryFolder() gives, which the check of "save" below confirms.
    const QString stale = root + QString("/project.%1.Ab3dE9").arg(endedPid);
    ASSERT_TRUE(QDir().mkpath(stale + "/page"));
    touchFile(stale + "/page/photo.jpg");
    const QString ours = KRPath::makeUniqueTemporaryFolder("save");
    EXPECT_TRUE(QFileInfo(ours).fileName().startsWith(QString("save.%1.").arg(QCoreApplication::applicationPid())));
    // Has no process id in its name, so nothing shows that its owner has ended, and the sweep must
    // leave it.
    const QString unowned = root + "/legacyAb3dE9";
    QDir().mkpath(unowned);
    QDir().mkpath(KRPath::temporaryPath());
    QTemporaryDir elsewhere;
    touchFile(elsewhere.filePath("kept.txt"));
    // The link's name carries the ended id, so the sweep may take it for a stale folder. Following
    // it would delete kept.txt in a folder outside the root.
    ASSERT_TRUE(QFile::link(elsewhere.path(), root + QString("/link.%1.Ab3dE9").arg(endedPid)));

    KRPath::removeStaleTemporaryFolders();
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo(ours).isDir());
    EXPECT_TRUE(QFileInfo(unowned).isDir());
    EXPECT_TRUE(QFileInfo(KRPath::temporaryPath()).isDir());
    EXPECT_TRUE(QFileInfo::exists(elsewhere.filePath("kept.txt")));
}

// An ended run's folder holding folders that lock their owner out (mode 000, and 0500 with a file in
// it, as an archive may store them, however deep) is swept whole. The superuser passes every mode, so there the
// sweep runs as another user, in a runtime folder of that user's.
TEST(KRPath, theSweepRemovesFoldersThatLockTheirOwnerOut)
{
    RuntimeDirScope runtime;
    QProcess ended;
    ended.start("/bin/sleep", {"0.1"});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    // Answers a bool and uses no EXPECT, because under root it runs in a child process and only
    // the exit code reaches the parent.
    const auto sweepsLockedFolders = [endedPid] {
        const QString stale = KRPath::privateTemporaryRoot() + QString("/project.%1.Ab3dE9").arg(endedPid);
        const QString locked = stale + "/page/locked";
        // 0500 folders nested deeper than a removal descends at once (a few dozen levels).
        constexpr qsizetype readOnlyLevels = 40;
        // Each entry is the path one level below the one before, so making the last one makes them
        // all.
        QStringList readOnly{stale + "/page/readonly"};
        while (readOnly.size() < readOnlyLevels)
            readOnly << readOnly.last() + "/readonly";
        for (const QString& folder : {locked, readOnly.last()}) {
            if (!QDir().mkpath(folder))
                return false;
            QFile(folder + "/photo.png").open(QIODevice::WriteOnly);
        }
        // Goes from the outermost folder inwards. That works because 0500 and 0700 both let the
        // owner pass through, so the deeper paths stay reachable.
        const auto setModes = [&](mode_t lockedMode, mode_t readOnlyMode) {
            ::chmod(QFile::encodeName(locked).constData(), lockedMode);
            for (const QString& folder : readOnly)
                ::chmod(QFile::encodeName(folder).constData(), readOnlyMode);
        };
        // Comes after the files are made, since a folder of mode 0500 accepts no new entries from
        // its owner.
        setModes(0, 0500);
        KRPath::removeStaleTemporaryFolders();
        const bool swept = !QFileInfo::exists(stale);
        setModes(0700, 0700);  // for the test's own clean-up
        return swept;
    };
    if (::geteuid() == 0) {
        // The child has to make its private root in this folder, so the folder must belong to the
        // user it becomes.
        ASSERT_EQ(::chown(QFile::encodeName(runtime.path()).constData(), 65534, 65534), 0);
        // The group is given up before the user, because after setuid() the process no longer has
        // the right to change its group. std::_Exit() skips destructors, so the child does not
        // delete the temporary folders that the parent still uses.
        EXPECT_EXIT(
            {
                const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
                std::_Exit(dropped && sweepsLockedFolders() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    } else {
        EXPECT_TRUE(sweepsLockedFolders());
    }
}

TEST(KRPath, privateRootPassesOverALinkOrFileAndTightensLooseModes)
{
    QTemporaryDir cache;
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    const QString inCache = cache.path() + "/Varnel/tmp";
    {
        RuntimeDirScope runtime;
        QTemporaryDir elsewhere;
        ASSERT_TRUE(QFile::link(elsewhere.path(), runtime.path() + "/varnel"));
        EXPECT_EQ(KRPath::privateTemporaryRoot(), inCache);
        EXPECT_TRUE(KRPath::makeUniqueTemporaryFolder("x").startsWith(inCache + "/"));
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty()) << "the link's folder was used";
    }
    {
        RuntimeDirScope runtime;
        ASSERT_TRUE(QDir(runtime.path()).mkdir("varnel"));
        ::chmod(QFile::encodeName(runtime.path() + "/varnel").constData(), 0777);
        // A folder of the user's own is kept and tightened to 0700, where a link or a file at the
        // same place sends the root to the cache.
        EXPECT_EQ(KRPath::privateTemporaryRoot(), runtime.path() + "/varnel");
        EXPECT_EQ(modeOf(runtime.path() + "/varnel"), 0700);
    }
    {
        RuntimeDirScope runtime;
        touchFile(runtime.path() + "/varnel");
        // The first block has already made this cache folder, so this also shows that an existing
        // one is used again.
        EXPECT_EQ(KRPath::privateTemporaryRoot(), inCache);
    }
    qputenv("XDG_CACHE_HOME", savedCache);
}

// After su or sudo keeping the environment, XDG_RUNTIME_DIR names another user's folder, which this
// user may not write (or, as root, may write but should not take): the private root is made in the
// user's cache then, as when the variable is unset, and the other user's folder stays as it was.
TEST(KRPath, privateRootIsMadeInTheCacheWhenTheRuntimeFolderIsNotTheUsersOwn)
{
    RuntimeDirScope runtime;
    QTemporaryDir cache;
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    const QString inCache = cache.path() + "/Varnel/tmp";
    const QByteArray runtimeFolder = QFile::encodeName(runtime.path());
    if (::getuid() == 0) {
        // The other user's runtime folder, holding that user's private root.
        ASSERT_TRUE(QDir(runtime.path()).mkdir("varnel"));
        // The inner folder is given away as well, so that neither it nor its parent belongs to the
        // user running the test.
        ASSERT_EQ(::chown((runtimeFolder + "/varnel").constData(), 65534, 65534), 0);
        ASSERT_EQ(::chown(runtimeFolder.constData(), 65534, 65534), 0);
        EXPECT_EQ(KRPath::privateTemporaryRoot(), inCache);
        EXPECT_FALSE(KRPath::makeUniqueTemporaryFolder("project").isEmpty());
        EXPECT_TRUE(QDir(runtime.path() + "/varnel").isEmpty()) << "the other user's folder was used";
        // A user who cannot write root's runtime folder (a child running as uid 65534, with a cache of its own).
        ASSERT_EQ(::chown(runtimeFolder.constData(), 0, 0), 0);
        // The parent, as root, has already made its private root in the first cache. The child
        // gets one that it owns and can write to.
        QTemporaryDir childCache;
        ASSERT_EQ(::chown(QFile::encodeName(childCache.path()).constData(), 65534, 65534), 0);
        qputenv("XDG_CACHE_HOME", childCache.path().toUtf8());
        EXPECT_EXIT(
            {
                const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
                std::_Exit(dropped && KRPath::privateTemporaryRoot() == childCache.path() + "/Varnel/tmp" ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    } else {
        // Only root can give a folder away, so here the user's own folder is made unwritable
        // instead. The mode is put back afterwards so that the folder can be cleaned up.
        ASSERT_EQ(::chmod(runtimeFolder.constData(), 0500), 0);
        EXPECT_EQ(KRPath::privateTemporaryRoot(), inCache);
        ::chmod(runtimeFolder.constData(), 0700);
    }
    qputenv("XDG_CACHE_HOME", savedCache);
}

TEST(KRPath, fileOperationsFollowTheirExistenceRules)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("plain");
    touchFile(file);
    EXPECT_TRUE(KRPath::createDirectoryWithPath(file));  // something already stands there
    EXPECT_TRUE(KRPath::createDirectoryWithPath(dir.filePath("a/b/c")));
    EXPECT_TRUE(QFileInfo(dir.filePath("a/b/c")).isDir());

    // Moving a missing source still clears the destination.
    EXPECT_TRUE(KRPath::moveItemAtPath(dir.filePath("missing"), file));
    EXPECT_FALSE(QFileInfo::exists(file));

    touchFile(dir.filePath("a/b/c/photo.jpg"));
    EXPECT_TRUE(KRPath::copyDirectoryWithPath(dir.filePath("a"), dir.filePath("copy")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("copy/b/c/photo.jpg")));
    // The target is already there from the folder copy above, and a copy does not replace it.
    EXPECT_FALSE(KRPath::copyFileWithPath(dir.filePath("a/b/c/photo.jpg"), dir.filePath("copy/b/c/photo.jpg")));
    EXPECT_FALSE(KRPath::copyFileWithPath(dir.filePath("missing"), dir.filePath("x")));

    EXPECT_TRUE(KRPath::moveItemAtPath(dir.filePath("copy"), dir.filePath("moved")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("copy")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("moved/b/c/photo.jpg")));

    EXPECT_TRUE(KRPath::removeDirectoryWithPath(dir.filePath("moved")));
    // Removing a folder that is already gone succeeds too: the answer means that nothing is left
    // at the path.
    EXPECT_TRUE(KRPath::removeDirectoryWithPath(dir.filePath("moved")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("moved")));
}

TEST(KRPath, listsByExtensionRegardlessOfCase)
{
    QTemporaryDir dir;
    EXPECT_FALSE(KRPath::directoryFileListWithPath(dir.path(), {"jpg"}));  // empty folder
    EXPECT_FALSE(KRPath::directoryFileListWithPath(dir.filePath("missing"), {"jpg"}));
    for (const char* name : {"a.JPG", "b.jpg", "c.png", "d.tiff", ".hidden"})
        touchFile(dir.filePath(name));
    const auto names = KRPath::directoryFileListWithPath(dir.path(), {"jpg", "TIFF"});
    ASSERT_TRUE(names);
    // Compared as sets, so the test does not depend on the order in which the folder is listed.
    EXPECT_EQ(QSet<QString>(names->begin(), names->end()), (QSet<QString>{"a.JPG", "b.jpg", "d.tiff"}));
    // An empty list means that the folder has files but none with this extension. An empty or
    // missing folder gives no value at all, as checked above, so callers have to tell the two
    // apart.
    EXPECT_EQ(KRPath::directoryFileListWithPath(dir.path(), {"gif"}), QStringList());

    const auto urls = KRPath::directoryListOfPaths(dir.path());
    ASSERT_TRUE(urls);
    EXPECT_EQ(urls->size(), 4);  // the hidden file is left out
    EXPECT_FALSE(KRPath::directoryListOfPaths(dir.filePath("missing")));
}

TEST(KRPath, writesTiffAt72Dpi)
{
    QTemporaryDir dir;
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(KRPath::writeContext(image, dir.filePath("page.tiff")));
    const QImage read(dir.filePath("page.tiff"));
    EXPECT_EQ(read.size(), QSize(20, 10));
    // Qt keeps the resolution as whole dots per metre: 72 / 0.0254 is 2834.6, and a stored 2835
    // reads back as 72.01, hence the tolerance.
    EXPECT_NEAR(read.dotsPerMeterX() * 0.0254, 72.0, 0.1);
    // A null image is refused, and no empty file may be left behind.
    EXPECT_FALSE(KRPath::writeContext(QImage(), dir.filePath("none.tiff")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("none.tiff")));
}
