/*
 * Packs and unpacks real archives in temporary folders and checks what is left on disk after
 * success, refusal, failure and timeout. Ordinary archives come from KRArchiveTool itself, while
 * libzip writes those the tool would not produce: escaping names, odd modes, false sizes, too many
 * entries or extreme depth. Tests of refusal usually put a file into the destination first and
 * then compare the whole tree, so a partly unpacked entry shows up as well as a lost file. The
 * tests share only the helpers below, and each works in a QTemporaryDir of its own.
 */
#include "KRArchiveTool.h"
#include "WNZipArchive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QtEndian>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <zip.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <functional>

namespace {

// Makes the parent folders first, so tests can name deep paths directly. A failed ASSERT leaves
// only this helper; the calling test carries on with a recorded failure. The file is closed on
// return, so other processes see the whole content.
void writeArchiveInput(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that cannot be opened reads as empty, so comparing with empty content would not tell a
// missing file from an empty one.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists files and folders, hidden ones too, as sorted relative paths, since the iterator promises
// no order. A folder a holding x.txt gives "a" and "a/x.txt". A path that is missing or is not a
// folder gives an empty list, so an empty result does not prove that the folder exists.
QStringList treeOf(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

// An archive whose one entry carries the given name exactly, as an outside archive could.
void writeArchiveWithEntry(const QString& archive, const char* entryName)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    // libzip reads the buffer only when zip_close writes the archive, and the last argument of 0
    // tells it not to free it. The content therefore has to outlive the close. The size less one
    // leaves out the terminating zero, giving 7 bytes.
    static const char content[] = "payload";
    zip_source_t* source = zip_source_buffer(z, content, sizeof content - 1, 0);
    // An ordinary entry comes first, so an unpacker that stopped only on reaching the bad name
    // would leave good.txt behind and be noticed.
    ASSERT_GE(zip_file_add(z, "good.txt", zip_source_buffer(z, content, sizeof content - 1, 0), 0), 0);
    ASSERT_GE(zip_file_add(z, entryName, source, ZIP_FL_ENC_RAW), 0);
    ASSERT_EQ(zip_close(z), 0);
}

// An archive of size MiB of zeros under one name: a few hundred kilobytes that unpack far larger.
void writeArchiveOfZeros(const QString& archive, int mebibytes)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    // One block of 1048576 zeros serves as the source of each entry. It is not copied, so it must
    // live until zip_close.
    static const QByteArray zeros(1 << 20, '\0');
    for (int i = 0; i < mebibytes; ++i) {
        const std::string name = "zeros-" + std::to_string(i);
        ASSERT_GE(zip_file_add(z, name.c_str(), zip_source_buffer(z, zeros.constData(), zeros.size(), 0), 0), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// Sets the unpacked size every header of the archive declares, as a crafted archive may.
void declareUnpackedSize(const QString& archive, quint32 declared)
{
    // Only the unpacked size is changed; the compressed data and its checksum stay as they were.
    // The search goes by signature through the raw bytes and resumes four bytes after each match,
    // so it reaches each entry's header.
    QByteArray data = readFile(archive);
    const auto patch = [&](const QByteArray& signature, int offset) {
        for (qsizetype at = data.indexOf(signature); at >= 0; at = data.indexOf(signature, at + 4))
            qToLittleEndian(declared, data.data() + at + offset);
    };
    // In the ZIP format the unpacked size is a little-endian 32-bit field, 22 bytes into a local
    // header and 24 bytes into a central directory header. Both are patched so that the two
    // records agree.
    patch(QByteArray("PK\x03\x04", 4), 22);
    patch(QByteArray("PK\x01\x02", 4), 24);
    writeArchiveInput(archive, data);
}

}  // namespace

// The second packing goes onto an archive that already holds old.txt. If the tool merely updated
// the archive, that entry would survive and the unpacked tree would differ from the project, which
// no longer has it. The names also cover a space and a leading underscore.
TEST(KRArchiveTool, roundTripWithTheRealToolsDropsStaleEntries)
{
    QTemporaryDir dir;
    const QString project = dir.filePath("project");
    writeArchiveInput(project + "/projectinfo.json", "{}");
    writeArchiveInput(project + "/page/0F8FAD5B-D9CB-469F-A165-70867728950E/photo one.jpg", "jpeg");
    writeArchiveInput(project + "/page/_info.json", "{\"v\":3}");
    writeArchiveInput(project + "/old.txt", "stale");

    const KRArchiveTool tool;
    const QString archive = dir.filePath("design.lcpx");
    ASSERT_TRUE(tool.zip(archive, project));
    QFile::remove(project + "/old.txt");
    ASSERT_TRUE(tool.zip(archive, project));

    const QString out = dir.filePath("out");
    ASSERT_TRUE(tool.unzip(archive, out));
    EXPECT_EQ(treeOf(out), treeOf(project));
    EXPECT_EQ(readFile(out + "/page/0F8FAD5B-D9CB-469F-A165-70867728950E/photo one.jpg"), "jpeg");
    // No temporary archive or staging folder stays behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"design.lcpx", "out", "project"}));
}

// Whatever modes an archive stores, the unpacked copy is the user's own: folders of mode 000 and
// 0500 can be listed, written and removed, and a file of mode 000 read. Names come back byte for
// byte, control characters included.
TEST(KRArchiveTool, unpackedCopiesAreTheUsersOwnAndKeepTheirNamesByteForByte)
{
    QTemporaryDir dir;
    const QString archive = dir.filePath("modes.zip");
    // An entry with only the file type set, such as S_IFDIR alone, has permission bits 000. The
    // locked folders hold files, so the unpacker must be able to write below them despite the
    // stored mode.
    const struct
    {
        const char* name;  // a folder's ends in "/"
        mode_t mode;
    } entries[] = {
        {"locked/", S_IFDIR},
        {"locked/inside.txt", S_IFREG | 0644},
        {"readonly/", S_IFDIR | 0500},
        {"readonly/inside.txt", S_IFREG | 0644},
        {"unreadable.txt", S_IFREG},
        {"a\nb.png", S_IFREG | 0644},
        {"tab\tcr\r.txt", S_IFREG | 0644},
    };
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto& entry : entries) {
        const QByteArray name(entry.name);
        // zip_dir_add appends the slash itself, so it is cut off here. Each file has its own name
        // as content, which lets the check below tell which entry ended up at which path.
        const zip_int64_t index = name.endsWith('/')
            ? zip_dir_add(z, name.chopped(1).constData(), ZIP_FL_ENC_UTF_8)
            : zip_file_add(z, entry.name, zip_source_buffer(z, entry.name, name.size(), 0), ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << entry.name;
        // For entries marked as Unix, the mode sits in the upper 16 bits of the external
        // attributes, hence the shift.
        ASSERT_EQ(zip_file_set_external_attributes(z, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(entry.mode) << 16),
                  0);
    }
    ASSERT_EQ(zip_close(z), 0);

    const QString out = dir.filePath("out");
    ASSERT_TRUE(KRArchiveTool().unzip(archive, out));
    for (const auto& entry : entries) {
        // The path is built from bytes, not through QString, so the name looked up is exactly the
        // one put into the archive.
        const QByteArray path = QFile::encodeName(out) + '/' + QByteArray(entry.name);
        struct stat info
        {
        };
        ASSERT_EQ(::lstat(path.constData(), &info), 0) << entry.name;
        // The least the owner must have is 0700 on a folder and 0600 on a file. Masking with these
        // rights lets further bits differ without failing the test.
        const mode_t ownerRights = S_ISDIR(entry.mode) ? S_IRWXU : S_IRUSR | S_IWUSR;
        EXPECT_EQ(info.st_mode & ownerRights, ownerRights) << entry.name;
        if (!S_ISDIR(entry.mode)) {
            EXPECT_EQ(readFile(QFile::decodeName(path)), QByteArray(entry.name));
        }
    }
    // The name with a line break must not also appear with the break dropped.
    EXPECT_FALSE(QFileInfo::exists(out + "/ab.png"));
    // Removal needs to list and write each folder, so it would fail if the stored modes 000 or
    // 0500 had been kept.
    EXPECT_TRUE(QDir(out).removeRecursively());
}

// Three outcomes in one folder: x.txt exists on both sides and takes the archive's content,
// keep.txt exists only in the destination and stays, and the tree shows that nothing else was
// added.
TEST(KRArchiveTool, unpackingOverwritesAndMergesIntoAnExistingFolder)
{
    QTemporaryDir dir;
    writeArchiveInput(dir.filePath("src/a/x.txt"), "new");
    const KRArchiveTool tool;
    ASSERT_TRUE(tool.zip(dir.filePath("a.zip"), dir.filePath("src")));
    writeArchiveInput(dir.filePath("dst/a/x.txt"), "old");
    writeArchiveInput(dir.filePath("dst/a/keep.txt"), "kept");
    ASSERT_TRUE(tool.unzip(dir.filePath("a.zip"), dir.filePath("dst")));
    EXPECT_EQ(readFile(dir.filePath("dst/a/x.txt")), "new");
    EXPECT_EQ(readFile(dir.filePath("dst/a/keep.txt")), "kept");
    EXPECT_EQ(treeOf(dir.filePath("dst")), (QStringList{"a", "a/keep.txt", "a/x.txt"}));
}

// Five archives are refused for a link, a name climbing out at once, a name climbing out from a
// subfolder, an absolute name, and 100 MiB of zeros. Each gets its own destination with one file
// in it, which must be all that is there afterwards.
TEST(KRArchiveTool, refusesLinksAndEscapingNamesLeavingNothingBehind)
{
    QTemporaryDir dir;
    writeArchiveInput(dir.filePath("src/plain.txt"), "x");
    ASSERT_TRUE(QFile::link("/etc/passwd", dir.filePath("src/link")));
    QProcess zip;
    zip.setWorkingDirectory(dir.filePath("src"));
    // The -y option stores the link itself; without it zip would follow the link and pack the file
    // it points to.
    zip.start("/usr/bin/zip", {"-y", "-r", dir.filePath("link.zip"), "."});
    ASSERT_TRUE(zip.waitForFinished());
    ASSERT_EQ(zip.exitCode(), 0);

    writeArchiveWithEntry(dir.filePath("dotdot.zip"), "../evil.txt");
    writeArchiveWithEntry(dir.filePath("deep.zip"), "a/../../evil.txt");
    writeArchiveWithEntry(dir.filePath("absolute.zip"), "/tmp/evil.txt");
    writeArchiveOfZeros(dir.filePath("bomb.zip"), 100);

    const KRArchiveTool tool;
    for (const char* archive : {"link.zip", "dotdot.zip", "deep.zip", "absolute.zip", "bomb.zip"}) {
        const QString target = dir.filePath(QString("out-") + archive);
        writeArchiveInput(target + "/existing.txt", "mine");
        EXPECT_FALSE(tool.unzip(dir.filePath(archive), target)) << archive;
        EXPECT_EQ(treeOf(target), QStringList{"existing.txt"}) << archive;
    }
    // Both climbing names would resolve to this place: from out-dotdot.zip, "../evil.txt" is one
    // level up, and in "a/../../evil.txt" the first step up only cancels the a.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("evil.txt")));
}

// The declared sizes look harmless, so the refusal has to come from what the entries really
// inflate to. In many.zip the headers add up to 1048576 + 8 * 1000 = 1056576 bytes, while the data
// inflates to 9 * 1048576 = 9437184.
TEST(KRArchiveTool, entriesInflatingPastTheirDeclaredSizesAreRefused)
{
    QTemporaryDir dir;
    // One entry declaring a kilobyte that inflates to 1 MiB; then eight such entries after an honest
    // one of 1 MiB, so no single file outgrows the largest entry but the whole does.
    writeArchiveOfZeros(dir.filePath("one.zip"), 1);
    writeArchiveOfZeros(dir.filePath("many.zip"), 9);
    for (const char* archive : {"one.zip", "many.zip"})
        declareUnpackedSize(dir.filePath(archive), 1000);
    const QString manyPath = dir.filePath("many.zip");
    QByteArray many = readFile(manyPath);
    // Gives the first entry its true size back. Its local header starts at byte 0 of the file, so
    // the field is at 22, and the first central signature belongs to the same entry.
    qToLittleEndian(quint32(1) << 20, many.data() + 22);
    qToLittleEndian(quint32(1) << 20, many.data() + many.indexOf(QByteArray("PK\x01\x02", 4)) + 24);
    writeArchiveInput(manyPath, many);

    const KRArchiveTool tool;
    for (const char* archive : {"one.zip", "many.zip"}) {
        const QString target = dir.filePath(QString("out-") + archive);
        writeArchiveInput(target + "/existing.txt", "mine");
        EXPECT_FALSE(tool.unzip(dir.filePath(archive), target)) << archive;
        EXPECT_EQ(treeOf(target), QStringList{"existing.txt"}) << archive;
    }
}

// A tool that cannot start must leave an existing archive byte for byte as it was and no temporary
// file beside it. Input that is no archive, or does not exist, must unpack nothing.
TEST(KRArchiveTool, missingToolsAndBrokenArchivesAreFailures)
{
    QTemporaryDir dir;
    writeArchiveInput(dir.filePath("src/a.txt"), "a");
    writeArchiveInput(dir.filePath("old.zip"), "old archive");
    // The unzip program is the first argument and the zip program the second.
    const KRArchiveTool missing("/nonexistent/unzip", "/nonexistent/zip");
    EXPECT_FALSE(missing.zip(dir.filePath("old.zip"), dir.filePath("src")));
    EXPECT_EQ(readFile(dir.filePath("old.zip")), "old archive");
    EXPECT_EQ(treeOf(dir.path()), (QStringList{"old.zip", "src", "src/a.txt"}));

    const KRArchiveTool tool;
    ASSERT_TRUE(tool.zip(dir.filePath("good.zip"), dir.filePath("src")));
    EXPECT_FALSE(missing.unzip(dir.filePath("good.zip"), dir.filePath("out")));
    EXPECT_FALSE(tool.unzip(dir.filePath("old.zip"), dir.filePath("out")));  // not an archive
    EXPECT_FALSE(tool.unzip(dir.filePath("nothing.zip"), dir.filePath("out")));
    // Holds whether the folder was never made or is there but empty, since treeOf gives an empty
    // list for both. The packing below has nothing to take in either case.
    EXPECT_EQ(treeOf(dir.filePath("out")), QStringList());
    EXPECT_FALSE(tool.zip(dir.filePath("empty.zip"), dir.filePath("out")));  // nothing to pack
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("empty.zip")));
}

// The 4096 equal bytes in each file would deflate very well, so a picture found stored was left
// alone because of its name and not because compression gained nothing. The upper-case JPG shows
// that the case of the ending does not matter.
TEST(KRArchiveTool, packingStoresPicturesAsTheyAreWritesThroughALinkAndKeepsTheMode)
{
    QTemporaryDir dir;
    const QString project = dir.filePath("project");
    writeArchiveInput(project + "/photo.JPG", QByteArray(4096, 'a'));
    writeArchiveInput(project + "/photo.png", QByteArray(4096, 'b'));
    writeArchiveInput(project + "/page.json", QByteArray(4096, 'c'));
    const QString real = dir.filePath("real.lcpx");
    const QString link = dir.filePath("link.lcpx");
    writeArchiveInput(real, "old");
    ASSERT_TRUE(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QFile::link(real, link));

    ASSERT_TRUE(KRArchiveTool().zip(link, project));
    // The link must still be a link; replacing it with a new file would leave real.lcpx with its
    // old content.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // Qt reports the owner's rights a second time as the User flags when the current user owns the
    // file, so mode 0600 reads back as four flags.
    EXPECT_EQ(QFile::permissions(real), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QProcess listing;
    // The verbose listing has one compression line for each entry, so counting lines gives the
    // expected two stored pictures and one deflated JSON file.
    listing.start("/usr/bin/unzip", {"-Zv", real});
    ASSERT_TRUE(listing.waitForFinished());
    const QString text = QString::fromUtf8(listing.readAllStandardOutput());
    EXPECT_EQ(text.count("compression method:                             none (stored)"), 2) << text.toStdString();
    EXPECT_EQ(text.count("compression method:                             deflated"), 1) << text.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"link.lcpx", "project", "real.lcpx"}));
}

// Checks both sides of the limit: exactly kMaxEntries passes and one more is refused.
TEST(KRArchiveTool, archivesWithTooManyEntriesAreRefusedBeforeUnpacking)
{
    QTemporaryDir dir;
    // Empty entries: the count alone decides. They are stored, not deflated: a compressor set up and
    // torn down for each of ten thousand empty entries costs minutes under the address sanitizer.
    const auto writeEntries = [&](const QString& archive, quint64 count) {
        int error = 0;
        zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(z, nullptr);
        for (quint64 i = 0; i < count; ++i) {
            // The names e0, e1 and so on keep the entries distinct, because libzip refuses to add
            // a name that is already there.
            const zip_int64_t index = zip_file_add(z, ("e" + std::to_string(i)).c_str(), zip_source_buffer(z, "", 0, 0), 0);
            ASSERT_GE(index, 0);
            ASSERT_EQ(zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_STORE, 0), 0);
        }
        ASSERT_EQ(zip_close(z), 0);
    };
    struct Case
    {
        quint64 entries;
        bool accepted;
    };
    for (const Case c : {Case{WNZipArchive::kMaxEntries, true}, Case{WNZipArchive::kMaxEntries + 1, false}}) {
        const QString archive = dir.filePath(QStringLiteral("entries-%1.zip").arg(c.entries));
        writeEntries(archive, c.entries);
        // A value means the declared contents are acceptable. Only the refused archive goes on to
        // the tool, which shows that unzip applies the limit itself and writes nothing.
        EXPECT_EQ(WNZipArchive::acceptableDeclaredSizes(archive).has_value(), c.accepted) << c.entries;
        if (!c.accepted) {
            EXPECT_FALSE(KRArchiveTool().unzip(archive, dir.filePath("out")));
            EXPECT_EQ(treeOf(dir.filePath("out")), QStringList());
        }
    }
}

// Runs both operations against programs that would sleep for 60 seconds and expects each to fail
// soon after the limit, with no output left.
TEST(KRArchiveTool, aToolRunningPastItsTimeLimitIsEndedAndNothingStays)
{
    QTemporaryDir dir;
    writeArchiveInput(dir.filePath("src/a.txt"), "a");
    ASSERT_TRUE(KRArchiveTool().zip(dir.filePath("good.zip"), dir.filePath("src")));
    // Stand-ins that hang: the unzip one only once the listing has passed.
    const QString hangingUnzip = dir.filePath("hanging-unzip");
    // With -Z1 as first argument the script hands over to the real unzip, so the tool gets its
    // listing and hangs only afterwards. The exec makes sleep replace the shell, so ending the
    // started process ends the sleep as well.
    writeArchiveInput(hangingUnzip, "#!/bin/sh\n[ \"$1\" = -Z1 ] && exec /usr/bin/unzip \"$@\"\nexec sleep 60\n");
    const QString hangingZip = dir.filePath("hanging-zip");
    writeArchiveInput(hangingZip, "#!/bin/sh\nexec sleep 60\n");
    // The scripts are written as plain files and need the execute right before they can be
    // started.
    for (const QString& script : {hangingUnzip, hangingZip})
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    constexpr std::chrono::milliseconds limit{500};
    const KRArchiveTool hanging(hangingUnzip, hangingZip, limit);
    struct Case
    {
        const char* name;
        std::function<bool()> run;
        QString leftBehind;
    };
    const Case cases[] = {
        {"unzip", [&] { return hanging.unzip(dir.filePath("good.zip"), dir.filePath("out")); }, dir.filePath("out")},
        {"zip", [&] { return hanging.zip(dir.filePath("new.zip"), dir.filePath("src")); }, dir.filePath("new.zip")},
    };
    for (const Case& c : cases) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(c.run()) << c.name;
        // The bound is 500 + 1500 = 2000 ms: room for a slow machine, yet far below the 60 seconds
        // of the sleep.
        EXPECT_LT(clock.elapsed(), limit.count() + 1500) << c.name;
        EXPECT_TRUE(treeOf(c.leftBehind).isEmpty()) << c.name;
    }
    // treeOf lists only what is inside a folder and would be empty for an archive file too, so the
    // archive's absence is checked separately.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("new.zip")));
}

// An archive nested deeper than the descriptors the process may hold leaves nothing of it in the
// destination, whether it is unpacked or refused: its unpacking folder is removed whatever its depth.
TEST(KRArchiveTool, anArchiveNestedDeeperThanTheDescriptorLimitLeavesNoUnpackingFolder)
{
    // With 1500 levels against 1024 descriptors, a removal that kept one folder open for each
    // level would run out before reaching the bottom.
    constexpr int levels = 1500;
    constexpr rlim_t descriptors = 1024;
    QTemporaryDir dir;
    const QString archive = dir.filePath("deep.zip");
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    const QByteArray name = QByteArray("d/").repeated(levels) + "page.json";
    ASSERT_GE(zip_file_add(z, name.constData(), zip_source_buffer(z, "{}", 2, 0), 0), 0);
    ASSERT_EQ(zip_close(z), 0);
    const QString out = dir.filePath("out");
    writeArchiveInput(out + "/existing.txt", "mine");

    // Meant for a child process, because a lowered hard limit cannot be raised again by an
    // ordinary user and would hold for the tests after this one.
    const auto leavesOnlyWhatItUnpacked = [&] {
        const rlimit limit{descriptors, descriptors};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            return false;
        const bool unpacked = KRArchiveTool().unzip(archive, out);
        // Either outcome is accepted. What counts is that the top of the destination has no
        // further entry, hidden ones included.
        const QStringList expected = unpacked ? QStringList{"d", "existing.txt"} : QStringList{"existing.txt"};
        return QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) == expected;
    };
    // EXPECT_EXIT runs the statement in a child and turns the result into its exit code. _Exit
    // skips the exit handlers there, and the temporary folder is left for the parent to remove.
    EXPECT_EXIT(std::_Exit(leavesOnlyWhatItUnpacked() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}
