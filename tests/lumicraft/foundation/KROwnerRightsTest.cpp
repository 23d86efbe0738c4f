#include "KRArchiveTool.h"
#include "KRPath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t unprivilegedUser = 65534;

// A swap the test arms, as another process could make it: the moment the mode of an entry of this
// name is about to change, the entry is moved aside and a link to the target takes its place.
struct ArmedSwap
{
    std::string entryName;  // empty when disarmed
    std::string target;
} armedSwap;

std::string linkedPath(const std::string& link)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, size_t(length)) : std::string();
}

void swapIfArmed(const std::string& path)
{
    if (armedSwap.entryName.empty() || path.substr(path.rfind('/') + 1) != armedSwap.entryName)
        return;
    armedSwap.entryName.clear();
    if (std::rename(path.c_str(), (path + ".moved").c_str()) != 0 || ::symlink(armedSwap.target.c_str(), path.c_str()) != 0)
        std::abort();
}

template<typename Function>
Function* realFunction(const char* name)
{
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

// Every change of a mode by name in this program passes here first.
extern "C" int chmod(const char* path, mode_t mode) noexcept
{
    const std::string named(path);
    swapIfArmed(named.rfind("/proc/self/fd/", 0) == 0 ? linkedPath(named) : named);
    static const auto real = realFunction<int(const char*, mode_t)>("chmod");
    return real(path, mode);
}

extern "C" int fchmodat(int at, const char* name, mode_t mode, int flags) noexcept
{
    const std::string folder = at == AT_FDCWD ? std::string() : linkedPath("/proc/self/fd/" + std::to_string(at)) + '/';
    swapIfArmed(name[0] == '/' ? std::string(name) : folder + name);
    static const auto real = realFunction<int(int, const char*, mode_t, int)>("fchmodat");
    return real(at, name, mode, flags);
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

}  // namespace

// Widening the modes of an unpacked copy, or of a folder on its way out, changes the entry looked
// at and never follows a link swapped in for it: the link's target keeps its mode. The superuser
// opens a folder of mode 000 without widening it by name, so there the cases run as another user.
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
        std::function<bool()> arrange;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"a locked folder removed", "locked", folderTarget,
         [&] { return QDir().mkdir(dir.filePath("locked")) && ::chmod(QFile::encodeName(dir.filePath("locked")), 0) == 0; },
         [&] { KRPath::removeTreeUntil(dir.filePath("locked"), QDeadlineTimer(QDeadlineTimer::Forever)); }},
        {"a read-only file unpacked", "page.txt", fileTarget,
         [&] { return writeArchiveWithReadOnlyFile(dir.filePath("pages.zip"), "page.txt"); },
         [&] { KRArchiveTool().unzip(dir.filePath("pages.zip"), dir.filePath("out")); }},
    };
    // Exits with the number of the first case whose target's mode changed, 0 when none did.
    const auto firstFollowingCase = [&] {
        QFile(fileTarget).open(QIODevice::WriteOnly);
        if (!QDir().mkdir(folderTarget) || ::chmod(QFile::encodeName(folderTarget), 0500) != 0
            || ::chmod(QFile::encodeName(fileTarget), 0400) != 0)
            return 100;
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const mode_t before = permissionBitsOf(cases[i].target);
            if (!cases[i].arrange())
                return 100 + i + 1;
            armedSwap = {cases[i].entry, QFile::encodeName(cases[i].target).toStdString()};
            cases[i].run();
            if (permissionBitsOf(cases[i].target) != before)
                return i + 1;
        }
        return 0;
    };
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), unprivilegedUser, unprivilegedUser), 0);
        EXPECT_EXIT(
            {
                const bool dropped = ::setgid(unprivilegedUser) == 0 && ::setuid(unprivilegedUser) == 0;
                std::_Exit(dropped ? firstFollowingCase() : 200);
            },
            ::testing::ExitedWithCode(0), "");
    } else {
        EXPECT_EQ(firstFollowingCase(), 0);
    }
}
