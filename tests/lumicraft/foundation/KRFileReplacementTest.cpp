// Replacing files: where the system is pared down, what a user is told of a failure, and the sweep
// of the hidden files that killed replaces leave beside the projects.

#include "KRFileReplacement.h"

#include "ConfinedChild.h"
#include "FullFileSystem.h"
#include "KRConfig.h"
#include "KRLocalization.h"
#include "WNPropertyListSerialization.h"
#include "WNWriteTarget.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <cerrno>
#include <sys/stat.h>

namespace {

// A file at the path, last modified the given number of hours ago.
void writeAged(const QString& path, int hoursAgo)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("half a project");
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600LL * hoursAgo),
                                 QFileDevice::FileModificationTime));
}

QString uuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

mode_t permissionBitsOf(const QString& path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool replaceWith(const QString& target, std::optional<mode_t> newMode, const QByteArray& content, int* errorNumber)
{
    return KRFileReplacement::replace(
        target, newMode, [&](int fd) { return KRFileReplacement::writeAll(fd, content.constData(), content.size()); },
        errorNumber);
}

// What is in the folder, hidden entries among it.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Replaces a file and makes one in the folder (the user's own), stores a preference in a settings
// folder inside it, and replaces a file on the full disk: what went wrong first, or nothing.
std::string firstFaultOfReplaces(const QString& folder, const FullFileSystem& disk)
{
    const QString project = folder + QStringLiteral("/Trip.lcpx");
    const QString fresh = folder + QStringLiteral("/New.lcpx");
    int errorNumber = 0;
    if (!replaceWith(project, std::nullopt, "new trip", &errorNumber))
        return "an existing file was not replaced: " + KRFileReplacement::failureReason(errorNumber, project).toStdString();
    if (contentOf(project) != "new trip" || permissionBitsOf(project) != 0640)
        return "the replaced file lost its content or its mode";
    if (!replaceWith(fresh, mode_t(0600), "fresh", &errorNumber))
        return "a new file was not made: " + KRFileReplacement::failureReason(errorNumber, fresh).toStdString();
    if (contentOf(fresh) != "fresh" || permissionBitsOf(fresh) != 0600)
        return "the new file lacks its content or its mode";

    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder + QStringLiteral("/config")));
    WNError error;
    if (!QDir().mkdir(folder + QStringLiteral("/config"))
        || !KRConfig::setUserDefaultWithObject(QStringLiteral("/designs"), QStringLiteral("SavingLatestFolder"), &error))
        return "a preference was not stored: " + error.message.toStdString();
    const QVariant stored
        = WNPropertyListSerialization::propertyListWithContentsOfFile(KRUserDefaults::pathForSuite(KRConfig::suiteName));
    if (stored.toMap().value(QStringLiteral("SavingLatestFolder")) != QStringLiteral("/designs"))
        return "the preference is not in the settings file";
    if (entriesOf(folder) != QStringList{"New.lcpx", "Trip.lcpx", "config"})
        return "something was left beside the files: " + entriesOf(folder).join(u' ').toStdString();

    const QString kept = disk.filePath(QStringLiteral("Kept.lcpx"));
    if (replaceWith(kept, std::nullopt, QByteArray(64 * 1024, 'x'), &errorNumber))
        return "a file was replaced on a full disk";
    if (errorNumber != ENOSPC
        || KRFileReplacement::failureReason(errorNumber, kept) != KRLocalizedString("save_failed_disk_full"))
        return "a full disk was told as: " + KRFileReplacement::failureReason(errorNumber, kept).toStdString();
    if (contentOf(kept) != "kept whole" || entriesOf(disk.filePath(QStringLiteral("."))) != QStringList{".filler", "Kept.lcpx"})
        return "the old file on the full disk was not kept whole, or something was left beside it";
    return {};
}

}  // namespace

// Without /proc (some containers) files are still replaced in one step, over an existing file and as
// a new one, a preference is stored, and a full disk is told as such, keeping the old file: as the
// superuser and as another user, on a kernel that links a file by its descriptor, and on an older
// one that does not let another user (a hidden named file serves then, and nothing is left of it).
TEST(KRFileReplacement, filesAreReplacedWithoutProc)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a mount namespace without /proc, and a full disk, need root";
    struct Case
    {
        const char* name;
        uid_t user;
        bool proc;
        bool linkByDescriptor;
    };
    const Case cases[] = {
        {"the superuser, without /proc", 0, false, true},
        {"another user, without /proc", ConfinedChild::unprivilegedUser, false, true},
        {"another user, without /proc, an older kernel", ConfinedChild::unprivilegedUser, false, false},
        {"another user, an older kernel", ConfinedChild::unprivilegedUser, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const FullFileSystem disk;
        ASSERT_TRUE(disk.isMounted());
        QFile project(folder.filePath("Trip.lcpx"));
        QFile kept(disk.filePath("Kept.lcpx"));
        ASSERT_TRUE(project.open(QIODevice::WriteOnly) && project.write("old trip") == 8);
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly) && kept.write("kept whole") == 10);
        project.close();
        kept.close();
        ASSERT_TRUE(disk.fill());
        for (const QString& path : {folder.path(), project.fileName(), disk.filePath("."), kept.fileName()})
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), c.user, c.user), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(project.fileName()).constData(), 0640), 0);
        const auto prepare = [&] {
            return (c.proc || ConfinedChild::withoutProc()) && (c.linkByDescriptor || ConfinedChild::withoutLinkByDescriptor());
        };
        const auto check = [&] { return firstFaultOfReplaces(folder.path(), disk); };
        EXPECT_EXIT(ConfinedChild::run(prepare, check, c.user), ::testing::ExitedWithCode(0), "");
    }
}

TEST(KRFileReplacement, failureReasonsNameTheCause)
{
    QTemporaryDir folder;
    const QString target = folder.filePath("Trip.lcpx");
    const struct
    {
        int errorNumber;
        QString reason;
    } cases[] = {
        {ENOSPC, KRLocalizedString("save_failed_disk_full")},
        {EDQUOT, KRLocalizedString("save_failed_disk_full")},
        {EROFS, KRLocalizedString("save_failed_read_only_file_system").arg(folder.path())},
        {EACCES, KRLocalizedString("save_failed_folder_not_writable").arg(folder.path())},
        {EPERM, KRLocalizedString("save_failed_folder_not_writable").arg(folder.path())},
        {ENOENT, qt_error_string(ENOENT)},  // the folder is there: something else is missing
        {ENOTDIR, KRLocalizedString("save_failed_folder_missing")},
        {EIO, qt_error_string(EIO)},
        {KRFileReplacement::notRegularTarget, WNWriteTarget::refusalMessage(target)},
        {0, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KRFileReplacement::failureReason(c.errorNumber, target), c.reason) << c.errorNumber;
    EXPECT_EQ(KRFileReplacement::failureReason(ENOENT, folder.filePath("gone/Trip.lcpx")),
              KRLocalizedString("save_failed_folder_missing"));
}

TEST(KRFileReplacement, onlyOurOwnLeftoversOlderThanADayAreSwept)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString id = uuid();
    const struct
    {
        QString name;
        int hoursAgo;
        bool removed;
    } cases[] = {
        {".Trip.lcpx." + id, 48, true},
        {".My trip 2.lcpx." + uuid(), 25, true},
        {".Trip.lcpx." + uuid(), 23, false},  // a save may still be writing it
        {".Trip.lcpx.not-a-uuid-at-all-but-thirty-six", 48, false},
        {".Trip.lcpx.{" + id + "}", 48, false},
        {"Trip.lcpx." + uuid(), 48, false},  // not hidden: not a name a save makes
        {".Trip.plist." + uuid(), 48, false},  // a replace of some other file
        {".lcpx." + uuid(), 48, false},  // no project name
        {"Trip.lcpx", 48, false},
        {".Trip.lcpx", 48, false},
    };
    for (const auto& c : cases)
        writeAged(folder.filePath(c.name), c.hoursAgo);
    // A link of our name, and a folder of our name, are never ours.
    const QString linkTarget = folder.filePath("kept.txt");
    writeAged(linkTarget, 48);
    const QString link = folder.filePath(".Link.lcpx." + uuid());
    ASSERT_TRUE(QFile::link(linkTarget, link));
    const QString subfolder = folder.filePath(".Folder.lcpx." + uuid());
    ASSERT_TRUE(QDir().mkdir(subfolder));

    KRFileReplacement::removeStaleLeftovers(folder.path(), QStringLiteral(".lcpx"));

    for (const auto& c : cases)
        EXPECT_EQ(QFileInfo::exists(folder.filePath(c.name)), !c.removed) << qPrintable(c.name);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(linkTarget));
    EXPECT_TRUE(QFileInfo(subfolder).isDir());
}
