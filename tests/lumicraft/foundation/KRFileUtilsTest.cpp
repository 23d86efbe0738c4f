#include "KRFileUtils.h"

#include "FullFileSystem.h"
#include "KRFileReplacement.h"
#include "KRLocalization.h"
#include "LinkedWriteCases.h"
#include "WNLog.h"
#include "WNPropertyListSerialization.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Each writer of a file a user keeps, answering whether it wrote and, when it has one, its message
// (the picture writer answers only false).
using Writer = std::function<bool(const QString& path, QString& message)>;
using NamedWriter = std::pair<const char*, Writer>;

std::vector<NamedWriter> fileWriters()
{
    return {
        {"JSON",
         [](const QString& path, QString& message) {
             KRFileUtils::Error error;
             const bool written = KRFileUtils::saveJsonWithDictionaryData({{"a", 1}}, path, &error);
             message = error.message;
             return written;
         }},
        {"PNG",
         [](const QString& path, QString&) {
             QImage image(2, 2, QImage::Format_ARGB32);
             image.fill(Qt::red);
             return KRFileUtils::writePNGImage(image, path);
         }},
        {"property list",
         [](const QString& path, QString& message) {
             WNError error;
             const bool written = WNPropertyListSerialization::writePropertyList(
                 QVariantMap{{"a", 1}}, path, WNPropertyListSerialization::Format::Xml, &error);
             message = error.message;
             return written;
         }},
        {"replacement",
         [](const QString& path, QString& message) {
             int errorNumber = 0;
             const bool written = KRFileReplacement::replace(
                 path, std::nullopt, [](int fd) { return KRFileReplacement::writeAll(fd, "x", 1); }, &errorNumber);
             message = KRFileReplacement::failureReason(errorNumber, path);
             return written;
         }},
    };
}

// Puts an old file for each writer on the disk, then makes the disk refuse writes (breakDisk): each
// writer then refuses, keeps its old file whole and, where it has a message, tells a cause that
// `tellsTheCause` accepts.
void expectEveryWriterRefuses(const FullFileSystem& disk, const std::function<bool()>& breakDisk,
                              const std::function<bool(const QString& message)>& tellsTheCause)
{
    const std::vector<NamedWriter> writers = fileWriters();
    for (const auto& [name, write] : writers)
        writeFile(disk.filePath(name), QByteArray("old ") + name);
    ASSERT_TRUE(breakDisk());
    for (const auto& [name, write] : writers) {
        QString message;
        EXPECT_FALSE(write(disk.filePath(name), message)) << name;
        QFile kept(disk.filePath(name));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(kept.readAll(), QByteArray("old ") + name);
        if (std::string_view(name) != "PNG") {
            EXPECT_TRUE(tellsTheCause(message)) << name << ": " << qPrintable(message);
        }
    }
}

}  // namespace

TEST(KRFileUtils, readsJsonIncludingFragments)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("number.json"), "12.5");
    writeFile(dir.filePath("text.json"), "\"abc\"");
    writeFile(dir.filePath("bad.json"), "{\"a\":");
    EXPECT_EQ(KRFileUtils::loadJsonContentsOfURL(QUrl::fromLocalFile(dir.filePath("number.json"))), QJsonValue(12.5));
    EXPECT_EQ(KRFileUtils::loadJsonContentsOfURL(QUrl::fromLocalFile(dir.filePath("text.json"))), QJsonValue("abc"));

    KRFileUtils::Error error;
    EXPECT_FALSE(KRFileUtils::loadJsonContentsOfURL(QUrl::fromLocalFile(dir.filePath("missing.json")), &error));
    EXPECT_EQ(error.domain, "com.varnel.error.filenotexists");
    EXPECT_EQ(error.code, -1);
    error = {};
    EXPECT_FALSE(KRFileUtils::loadJsonContentsOfURL(QUrl::fromLocalFile(dir.filePath("bad.json")), &error));
    EXPECT_NE(error.domain, "com.varnel.error.filenotexists");
}

TEST(KRFileUtils, savingReplacesAtomicallyWithPlainSlashes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("info.json");
    writeFile(path, "old");
    ASSERT_TRUE(KRFileUtils::saveJsonWithDictionaryData({{"url", "https://example.invalid/a/b"}}, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("\"https://example.invalid/a/b\""));
    EXPECT_FALSE(text.contains("\\/"));

    // A failed write keeps the old file. Root may write anywhere: a child run as another user
    // (uid 65534, who owns the folder) tries it then.
    const QString locked = dir.filePath("locked");
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    writeFile(locked + "/keep.json", "{\"old\":true}");
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    const auto refusedAndKept = [&] {
        QFile kept(locked + "/keep.json");
        return !KRFileUtils::saveJsonWithDictionaryData({{"new", true}}, locked + "/keep.json")
            && kept.open(QIODevice::ReadOnly) && kept.readAll() == "{\"old\":true}";
    };
    if (::getuid() != 0) {
        if (QFile(locked + "/probe").open(QIODevice::WriteOnly))
            GTEST_SKIP() << "permissions are not enforced for this user";
        EXPECT_TRUE(refusedAndKept());
        return;
    }
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
    for (const QString& path : {locked, locked + "/keep.json"})
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    EXPECT_EXIT(std::_Exit(::setgid(65534) == 0 && ::setuid(65534) == 0 && refusedAndKept() ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
}

TEST(KRFileUtils, writesImages)
{
    QTemporaryDir dir;
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(KRFileUtils::writePNGImage(image, dir.filePath("thumb.png")));
    EXPECT_EQ(QImage(dir.filePath("thumb.png")).size(), QSize(3, 2));
    EXPECT_FALSE(KRFileUtils::writePNGImage(QImage(), dir.filePath("none.png")));
    EXPECT_FALSE(QFile::exists(dir.filePath("none.png")));
    EXPECT_FALSE(KRFileUtils::writePNGImage(image, dir.filePath("missing/thumb.png")));
}

// On a full disk every writer refuses, naming the cause, and the old file stays whole: a write that
// fits in a buffer and fails only when flushed is never reported as written.
TEST(KRFileUtils, writersOnAFullDiskRefuseWithTheCauseAndKeepTheOldFile)
{
    const FullFileSystem disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "no permission to mount a small file system (needs root)";
    const QStringList causes{qt_error_string(ENOSPC), KRLocalizedString("save_failed_disk_full")};
    expectEveryWriterRefuses(
        disk, [&] { return disk.fill(); },
        [&](const QString& message) { return message.contains(causes.at(0)) || message.contains(causes.at(1)); });
    QStringList expectedNames{".filler"};
    for (const auto& [name, write] : fileWriters())
        expectedNames << QString::fromLatin1(name);
    QStringList names = QDir(disk.filePath(".")).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    expectedNames.sort();
    EXPECT_EQ(names, expectedNames) << "nothing is left beside the files";
}

// On a read-only file system every writer refuses, naming the folder and that cause (not the access of
// the file it would replace), and the old file stays whole.
TEST(KRFileUtils, writersOnAReadOnlyFileSystemNameTheFolderAndTheCause)
{
    const FullFileSystem disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "no permission to mount a small file system (needs root)";
    const QString folder = QDir(disk.filePath(".")).canonicalPath();
    const QString localized = KRLocalizedString("save_failed_read_only_file_system").arg(folder);
    expectEveryWriterRefuses(
        disk, [&] { return disk.makeReadOnly(); },
        [&](const QString& message) {
            return message.contains(localized)
                || (message.contains(QStringLiteral("\"%1\"").arg(folder)) && message.contains(qt_error_string(EROFS)));
        });
}

// No writer of settings, lists, JSON or pictures deletes, moves or replaces what is not a file at the
// path it writes: the folder, the pipe and the link to a pipe stay, and the write is refused with a
// message naming the path (the picture writers answer only false).
TEST(KRFileUtils, writersLeaveWhatIsNotAFileAndRefuseNamingThePath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<NamedWriter> writers = fileWriters();
    int made = 0;
    for (const auto& [writerName, write] : writers) {
        const QString folder = dir.filePath(QString("folder%1").arg(++made));
        ASSERT_TRUE(QDir().mkpath(folder + "/inner"));
        const QString fifo = dir.filePath(QString("fifo%1").arg(made));
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString link = dir.filePath(QString("link%1").arg(made));
        ASSERT_TRUE(QFile::link(fifo, link));
        for (const QString& path : {folder, fifo, link}) {
            const std::string name = std::string(writerName) + " over " + QFileInfo(path).fileName().toStdString();
            QString message;
            EXPECT_FALSE(write(path, message)) << name;
            if (std::string_view(writerName) != "PNG") {
                EXPECT_TRUE(message.contains(path)) << name << ": " << message.toStdString();
            }
            EXPECT_FALSE(QFileInfo(path).isFile()) << name;
        }
        EXPECT_TRUE(QFileInfo(folder + "/inner").isDir()) << writerName;
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << writerName;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), made * 2)
            << writerName << ": nothing is left beside them";
    }
}

// Every writer follows links to the end of their chain and writes the file there, the links staying
// links; a chain whose end names nothing yet creates that file. A loop of links, and a file where a
// folder of the path should be, are refused with a message naming the path, and nothing changes.
TEST(KRFileUtils, writersFollowLinksToTheEndAndRefuseLoopsAndFilesTakenForFolders)
{
    struct Case
    {
        const char* name;
        // Lays out the case in the empty folder; answers the path written.
        std::function<QString(const QDir& folder)> lay;
        const char* written;    // the file that holds the new content; none for a refusal
        const char* named;      // what the refusal's message names besides the path
        QStringList linksKept;  // links left pointing where they did
    };
    const auto link = [](const QDir& folder, const char* from, const char* to) {
        EXPECT_EQ(::symlink(to, QFile::encodeName(folder.filePath(from)).constData()), 0);
    };
    const Case cases[] = {
        {"a chain of links",
         [&](const QDir& f) {
             writeFile(f.filePath("end"), "old");
             link(f, "middle", "end");
             link(f, "first", "middle");
             return f.filePath("first");
         },
         "end",
         nullptr,
         {"first", "middle"}},
        {"a chain whose end names nothing",
         [&](const QDir& f) {
             link(f, "middle", "end");
             link(f, "first", "middle");
             return f.filePath("first");
         },
         "end",
         nullptr,
         {"first", "middle"}},
        {"a loop of links",
         [&](const QDir& f) {
             link(f, "second", "first");
             link(f, "first", "second");
             return f.filePath("first");
         },
         nullptr,
         "loop",
         {"first", "second"}},
        {"a file taken for a folder",
         [&](const QDir& f) {
             writeFile(f.filePath("plain"), "old");
             return f.filePath("plain/inside");
         },
         nullptr,
         "plain\" is a file",
         {}},
    };
    for (const auto& [writerName, write] : fileWriters()) {
        for (const Case& c : cases) {
            const std::string name = std::string(writerName) + ", " + c.name;
            QTemporaryDir dir;
            const QDir folder(dir.path());
            const QString path = c.lay(folder);
            QHash<QString, QString> targets;
            for (const QString& kept : c.linksKept)
                targets.insert(kept, QFile::symLinkTarget(folder.filePath(kept)));
            const QStringList before = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);

            QString message;
            EXPECT_EQ(write(path, message), c.written != nullptr) << name;
            if (c.written != nullptr) {
                EXPECT_TRUE(QFileInfo(folder.filePath(c.written)).isFile()) << name;
                EXPECT_NE(QFileInfo(folder.filePath(c.written)).size(), 0) << name;
                if (std::string_view(writerName) != "PNG") {
                    QFile file(folder.filePath(c.written));
                    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
                    EXPECT_NE(file.readAll(), QByteArray("old")) << name;
                }
            } else {
                if (std::string_view(writerName) != "PNG") {
                    EXPECT_TRUE(message.contains(path)) << name << ": " << message.toStdString();
                    EXPECT_TRUE(message.contains(QString::fromUtf8(c.named))) << name << ": " << message.toStdString();
                }
                EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                              .join(' ')
                              .toStdString(),
                          before.join(' ').toStdString())
                    << name;
            }
            for (auto kept = targets.cbegin(); kept != targets.cend(); ++kept) {
                EXPECT_TRUE(QFileInfo(folder.filePath(kept.key())).isSymLink()) << name << ": " << kept.key().toStdString();
                EXPECT_EQ(QFile::symLinkTarget(folder.filePath(kept.key())).toStdString(), kept.value().toStdString()) << name;
            }
        }
    }
}

// Every writer writes the file the links at its path lead to, as the kernel follows them, and
// nothing beside it: through a linked folder and a link up out of it, and to a file whose name is
// not UTF-8 (which the writers built on Qt's file classes cannot name, so they refuse it and keep it
// as it was, where they used to write a new file of a name made up of the replaced bytes beside it).
TEST(KRFileUtils, writersWriteWhereTheLinksLead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int made = 0;
    const auto makeFolder = [&] {
        const QString folder = dir.filePath(QString::number(++made));
        EXPECT_TRUE(QDir().mkpath(folder));
        return folder;
    };
    for (const auto& [writerName, write] : fileWriters()) {
        const std::string_view name(writerName);
        LinkedWriteCases::Outcome outcome;
        outcome.reportsMessage = name != "PNG";
        LinkedWriteCases::expectWritesWhereTheLinksLead(writerName, write, outcome, name == "replacement", makeFolder);
    }
    // The logger answers nothing and adds its lines only to a log file that exists, through a
    // descriptor of its own (so a name that is not UTF-8 is no obstacle).
    LinkedWriteCases::Outcome logger;
    logger.reportsResult = false;
    logger.reportsMessage = false;
    logger.makesNewFiles = false;
    LinkedWriteCases::expectWritesWhereTheLinksLead(
        "log",
        [](const QString& path, QString&) {
            WNLog log{QString()};
            log.setLogLevel(1);
            log.setLogPath(path);
            testing::internal::CaptureStderr();
            log.writeLog(QStringLiteral("a line"));
            testing::internal::GetCapturedStderr();
            return true;
        },
        logger, true, makeFolder);
}
