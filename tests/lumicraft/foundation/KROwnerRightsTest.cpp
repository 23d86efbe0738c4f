#include "ConfinedChild.h"
#include "KRArchiveTool.h"
#include "KRPath.h"
#include "WNLog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <zip.h>

#include <cstdarg>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ConfinedChild::unprivilegedUser;

// A swap the test arms, as another process could make it: the moment an entry of this name is
// opened to be looked at before its mode changes (a descriptor that only names it, O_PATH), the
// entry is moved aside and a link to the target takes its place. The entry moved aside is held
// open, so that its mode can be read after the run, even where the run removes its folder.
struct ArmedSwap
{
    std::string entryName;  // empty when disarmed, and once the swap is made
    std::string target;
    int moved = -1;  // the entry moved aside, once the swap is made
} armedSwap;

void swapIfArmed(int at, const char* name)
{
    const std::string named(name);
    if (armedSwap.entryName.empty() || named.substr(named.rfind('/') + 1) != armedSwap.entryName)
        return;
    armedSwap.entryName.clear();
    const std::string moved = named + ".moved";
    if (::renameat(at, name, at, moved.c_str()) != 0 || ::symlinkat(armedSwap.target.c_str(), at, name) != 0)
        std::abort();
    armedSwap.moved = ::openat(at, moved.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
}

template<typename Function>
Function* realFunction(const char* name)
{
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

// Every opening of an entry by name in this program passes here.
extern "C" int openat(int at, const char* name, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    static const auto real = realFunction<int(int, const char*, int, ...)>("openat");
    const int opened = real(at, name, flags, mode);
    if (opened >= 0 && (flags & O_PATH) != 0)
        swapIfArmed(at, name);
    return opened;
}

namespace {

mode_t permissionBitsOf(const QString& path)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool writeArchiveWithReadOnlyFile(const QString& archive, const char* name)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (z == nullptr)
        return false;
    const zip_int64_t index = zip_file_add(z, name, zip_source_buffer(z, "page", 4, 0), 0);
    const bool added = index >= 0
        && zip_file_set_external_attributes(z, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFREG | 0400) << 16) == 0;
    return zip_close(z) == 0 && added;
}

// A chain of `depth` folders at path, every one of mode 000: the deepest is locked first, while
// the way to it is open.
bool makeLockedChain(const QString& path, int depth)
{
    QString deepest = path;
    for (int level = 1; level < depth; ++level)
        deepest += QStringLiteral("/d");
    if (!QDir().mkpath(deepest))
        return false;
    for (QString folder = deepest; folder.size() >= path.size(); folder.chop(2)) {
        if (::chmod(QFile::encodeName(folder).constData(), 0) != 0)
            return false;
    }
    return true;
}

}  // namespace

// Widening the modes of an unpacked copy, or of a folder on its way out, changes the entry looked
// at and never follows a link swapped in for it: the entry moved aside gets the rights, and the
// link's target keeps its mode. The superuser opens a folder of mode 000 without widening it, so
// there the cases run as another user.
TEST(KROwnerRights, aModeChangeNeverFollowsALinkSwappedInForTheEntry)
{
    QTemporaryDir dir;
    const QString folderTarget = dir.filePath("their-folder");
    const QString fileTarget = dir.filePath("their-file");
    struct Case
    {
        const char* name;
        const char* entry;
        QString target;
        mode_t rights;  // the rights the entry is to get
        std::function<bool()> arrange;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"a locked folder removed", "locked", folderTarget, S_IRWXU,
         [&] { return QDir().mkdir(dir.filePath("locked")) && ::chmod(QFile::encodeName(dir.filePath("locked")), 0) == 0; },
         [&] { KRPath::removeTreeUntil(dir.filePath("locked"), QDeadlineTimer(QDeadlineTimer::Forever)); }},
        {"a read-only file unpacked", "page.txt", fileTarget, S_IRUSR | S_IWUSR,
         [&] { return writeArchiveWithReadOnlyFile(dir.filePath("pages.zip"), "page.txt"); },
         [&] { KRArchiveTool().unzip(dir.filePath("pages.zip"), dir.filePath("out")); }},
    };
    // What went wrong in the first case that went wrong; nothing when none did.
    const auto firstFault = [&]() -> std::string {
        QFile(fileTarget).open(QIODevice::WriteOnly);
        if (!QDir().mkdir(folderTarget) || ::chmod(QFile::encodeName(folderTarget), 0500) != 0
            || ::chmod(QFile::encodeName(fileTarget), 0400) != 0)
            return "the targets could not be made";
        for (const Case& c : cases) {
            const std::string name(c.name);
            const mode_t before = permissionBitsOf(c.target);
            if (!c.arrange())
                return name + ": could not be arranged";
            armedSwap = {c.entry, QFile::encodeName(c.target).toStdString()};
            c.run();
            struct stat moved
            {
            };
            const bool swapped = armedSwap.entryName.empty() && armedSwap.moved >= 0 && ::fstat(armedSwap.moved, &moved) == 0;
            ::close(armedSwap.moved);
            if (!swapped)
                return name + ": the entry was never opened to have its mode changed, so no link was swapped in";
            if (permissionBitsOf(c.target) != before)
                return name + ": the mode change followed the link to the target";
            if ((moved.st_mode & c.rights) != c.rights)
                return name + ": the entry looked at did not get its rights";
        }
        return {};
    };
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), unprivilegedUser, unprivilegedUser), 0);
        EXPECT_EXIT(ConfinedChild::run([] { return true; }, firstFault), ::testing::ExitedWithCode(0), "");
    } else {
        EXPECT_EQ(firstFault(), "");
    }
}

// Without /proc (some containers), a tree whose folders lock their owner out (mode 000), deeper than
// the removal holds descriptors for, is still removed: the modes of the entries held are changed by
// fchmodat2, or through /proc, or, on an older kernel without /proc, by name in a folder no one else
// may write. In a folder others may write, that last system leaves the tree, and the log says why.
TEST(KROwnerRights, aLockedTreeIsRemovedWithoutProc)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a mount namespace without /proc needs root";
    struct Case
    {
        const char* name;
        bool proc;
        bool fchmodat2;
        mode_t folderMode;  // of the folder holding the tree
        bool removed;
        const char* told;  // on standard error
    };
    const Case cases[] = {
        {"without /proc", false, true, 0700, true, ""},
        {"without /proc, an older kernel", false, false, 0700, true, ""},
        {"an older kernel, in a folder others may write", true, false, 0777, true, ""},
        {"without /proc, an older kernel, in a folder others may write", false, false, 0777, false,
         "The mode of .*/tree cannot be changed without following a link put at its name: .*/proc is not mounted"},
    };
    // Deeper than the 32 levels a removal descends before moving folders up.
    constexpr int depth = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString tree = dir.filePath("tree");
        ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), unprivilegedUser, unprivilegedUser), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), c.folderMode), 0);
        const auto prepare
            = [&] { return (c.proc || ConfinedChild::withoutProc()) && (c.fchmodat2 || ConfinedChild::withoutFchmodat2()); };
        const auto removal = [&]() -> std::string {
            WNLog::sharedObject().setLogLevel(4);
            if (!makeLockedChain(tree, depth))
                return "the tree could not be made";
            const bool removed = KRPath::removeTreeUntil(tree, QDeadlineTimer(QDeadlineTimer::Forever));
            if (removed != c.removed || QFileInfo::exists(tree) == c.removed)
                return c.removed ? "the tree was left" : "the tree was removed";
            return {};
        };
        EXPECT_EXIT(ConfinedChild::run(prepare, removal), ::testing::ExitedWithCode(0), c.told);
    }
}
