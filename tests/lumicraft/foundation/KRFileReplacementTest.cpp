// Replacing files: what a user is told of a failure, and the sweep of the hidden files that killed
// replaces leave beside the projects.

#include "KRFileReplacement.h"

#include "KRLocalization.h"
#include "WNWriteTarget.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <cerrno>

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

}  // namespace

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
        {ENOENT, KRLocalizedString("save_failed_folder_missing")},
        {ENOTDIR, KRLocalizedString("save_failed_folder_missing")},
        {EIO, qt_error_string(EIO)},
        {KRFileReplacement::notRegularTarget, WNWriteTarget::refusalMessage(target)},
        {0, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KRFileReplacement::failureReason(c.errorNumber, target), c.reason) << c.errorNumber;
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
